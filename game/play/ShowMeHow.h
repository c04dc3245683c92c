#pragma once
// Help that shows instead of tells: once a level has failed twice in a row, its fail panel (and its
// pause panel from then on) offers SHOW ME HOW, which starts the level again with the player bot
// playing it on screen under a caption. Any key, button, click, touch or push of a stick hands the
// level back to the player at once, to finish as their own. A level the bot finishes pays no coins,
// unlocks nothing and records no best; it ends on a panel that offers the level again.
//
// The failures in a row are kept per level in the preferences beside its best result
// ("CityLevel5Fails", "OffRoadLevel12Fails"); a finish by the player clears them. The restart
// reaches the new scene as the one-shot flag "ShowMeHow", cleared as the scene starts.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace gw {

class GameManager;
class PrefsStore;
class Text;
template <class T> class TypeBuilder;

class ShowMeHow : public Component {
public:
    static void reflect(TypeBuilder<ShowMeHow>& t);

    /// 1 while a restarted level waits to be played by the bot; cleared as the scene starts.
    static constexpr const char* kPendingKey = "ShowMeHow";
    /// Failures in a row from which the offer stands.
    static constexpr int kOfferAfterFails = 2;

    /// The SHOW ME HOW buttons of the fail and the pause panels (hidden until the offer stands).
    Ref<GameObject> failOffer, pauseOffer;
    /// "Watching: the bot plays this level", with how to take over.
    Ref<GameObject> caption;
    Ref<Text> captionText;
    /// The end of a level the bot finished: no coins, and the level offered again.
    Ref<GameObject> donePanel;

    /// Run-time: this run was started for the bot to play; the bot has the controls (until the
    /// player takes over); the player took over.
    bool watching = false;
    bool botPlaying = false;
    bool takenOver = false;

    /// "CityLevel5Fails" for level index 4 of the city; empty for a mode without levels.
    static std::string failsKey(int mode, int index);
    static int failsInARow(const PrefsStore& prefs, int mode, int index);

    /// GameManager's creation: takes a pending watched run from the preferences.
    void takeRequest();
    /// GameManager's first frame: the offer on the pause panel, or the caption of a watched run.
    void levelStarted(GameManager& gm);
    /// The level failed: one more failure in a row (not when the bot played it), and the offer.
    void levelFailed(GameManager& gm);
    /// The level's completion started. True when the bot finished it: no coins, no unlock, no best.
    bool levelCompleted(GameManager& gm);
    /// Whether the level's end shows the done panel instead of the result (the bot finished it).
    bool finishedByBot() const { return finishedByBot_; }

    /// Bound to the SHOW ME HOW buttons: the level starts again with the bot playing it.
    void Watch();

    void update() override;

private:
    Routine takeOverNote();
    void logEvent(const std::string& what);

    std::uint64_t actionsAtStart_ = 0;
    bool finishedByBot_ = false;
    bool asked_ = false;
};

} // namespace gw
