/*
 * Follows a run of a level from its start to its failure or finish and tracks whether the bot or
 * the player has it. Watch stores a one-shot flag and restarts; takeRequest turns the flag into
 * watching, and levelStarted, which must come after it, sets botPlaying. update clears botPlaying
 * at the first player action. levelFailed and levelCompleted test it to keep the bot's runs out of
 * the player's failure count, on which the offers depend.
 */
#include "game/play/ShowMeHow.h"

#include <algorithm>

#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/ui/Text.h"
#include "game/play/GameManager.h"
#include "game/play/LevelCatalogue.h"
#include "game/play/ServiceCalls.h"

namespace gw {

namespace {
constexpr float kYourTurnSeconds = 3.0f;
constexpr const char* kWatchingText = "Watching: the bot plays this level";
constexpr const char* kYourTurnText = "Your turn: the level is yours to finish";

void setActive(const Ref<GameObject>& o, bool on) {
    if (o) o->setActive(on);
}
// Any mode but off-road gets currentLevel, even one without levels; failsKey then returns an empty
// key for it.
int levelIndex(const GameManager& gm) {
    return gm.currentMode == LevelCatalogue::kOffRoadMode ? gm.currentOffRoadLevel : gm.currentLevel;
}
} // namespace

std::string ShowMeHow::failsKey(int mode, int index) {
    const LevelCatalogue::Mode* info = LevelCatalogue::modeInfo(mode);
    if (!info || index < 0) return {};
    return info->resultStem + std::to_string(index + 1) + "Fails";
}

int ShowMeHow::failsInARow(const PrefsStore& prefs, int mode, int index) {
    const std::string key = failsKey(mode, index);
    // A hand-edited negative count reads as none.
    return key.empty() ? 0 : std::max(0, prefs.getInt(key));
}

void ShowMeHow::takeRequest() {
    auto* prefs = world().service<PrefsStore>();
    if (!prefs || prefs->getInt(kPendingKey) != 1) return;
    // Cleared as soon as it is read, so the next start is an ordinary run unless Watch asks again.
    prefs->setInt(kPendingKey, 0);
    watching = true;
}

void ShowMeHow::levelStarted(GameManager& gm) {
    auto* prefs = world().service<PrefsStore>();
    const bool offer = prefs && failsInARow(*prefs, gm.currentMode, levelIndex(gm)) >= kOfferAfterFails;
    if (!watching) {
        setActive(pauseOffer, offer);
        return;
    }
    botPlaying = true;
    // The baseline update compares with: input from before this moment does not count as a
    // takeover.
    actionsAtStart_ = world().input().playerActions();
    setActive(pauseOffer, false);
    if (captionText) captionText->setText(kWatchingText);
    setActive(caption, true);
    logEvent("ShowMeHow");
}

void ShowMeHow::update() {
    // Once the bot has finished, a click on the end panel must not pass for a takeover.
    if (!botPlaying || finishedByBot_) return;
    if (world().input().playerActions() == actionsAtStart_) return;
    // Any input at all is the player wanting the controls back.
    botPlaying = false;
    takenOver = true;
    logEvent("ShowMeHowTakeOver");
    // levelStarted hid the pause offer for the watched run; now that the player has the level, it
    // returns if the count calls for it.
    if (GameManager* gm = GameManager::Instance.get())
        if (auto* prefs = world().service<PrefsStore>())
            setActive(pauseOffer, failsInARow(*prefs, gm->currentMode, levelIndex(*gm)) >= kOfferAfterFails);
    startRoutine(takeOverNote());
}

Routine ShowMeHow::takeOverNote() {
    if (captionText) captionText->setText(kYourTurnText);
    // If the level ends within these seconds, the caption is hidden already and hiding it again
    // changes nothing.
    co_await seconds(kYourTurnSeconds);
    setActive(caption, false);
}

void ShowMeHow::levelFailed(GameManager& gm) {
    auto* prefs = world().service<PrefsStore>();
    if (!prefs) return;
    const int index = levelIndex(gm);
    const std::string key = failsKey(gm.currentMode, index);
    if (key.empty()) return;
    setActive(caption, false);
    // A run the bot had the controls of is not the player's failure.
    if (!botPlaying) prefs->setInt(key, failsInARow(*prefs, gm.currentMode, index) + 1);
    // Read again after the write: a stored 1 has just become 2, so the offer appears. After a bot
    // run the old count decides.
    setActive(failOffer, failsInARow(*prefs, gm.currentMode, index) >= kOfferAfterFails);
}

bool ShowMeHow::levelCompleted(GameManager& gm) {
    setActive(caption, false);
    // After a takeover botPlaying is false, so the level counts as the player's own finish.
    if (botPlaying) {
        finishedByBot_ = true;
        logEvent("ShowMeHowDone");
        return true;
    }
    // The player's own finish ends the run of failures.
    if (auto* prefs = world().service<PrefsStore>()) {
        const std::string key = failsKey(gm.currentMode, levelIndex(gm));
        if (!key.empty() && prefs->getInt(key) != 0) prefs->setInt(key, 0);
    }
    return false;
}

void ShowMeHow::Watch() {
    GameManager* gm = GameManager::Instance.get();
    auto* prefs = world().service<PrefsStore>();
    if (!gm || !prefs || asked_) return;
    // Stays set for the life of this component, so further presses before the new scene do
    // nothing.
    asked_ = true;
    // Must be stored before Restart, because the new scene learns of the request from this flag
    // alone.
    prefs->setInt(kPendingKey, 1);
    setActive(failOffer, false);
    gm->Restart();
}

void ShowMeHow::logEvent(const std::string& what) {
    if (GameManager* gm = GameManager::Instance.get())
        if (gm->currentMode == LevelCatalogue::kCityMode || gm->currentMode == LevelCatalogue::kOffRoadMode)
            ServiceCalls::logEvent(world(), gm->levelEventStem() + what);
}

void ShowMeHow::reflect(TypeBuilder<ShowMeHow>& t) {
    t.name("ShowMeHow");
    t.field("failOffer", &ShowMeHow::failOffer);
    t.field("pauseOffer", &ShowMeHow::pauseOffer);
    t.field("caption", &ShowMeHow::caption);
    t.field("captionText", &ShowMeHow::captionText);
    t.field("donePanel", &ShowMeHow::donePanel);
    t.field("watching", &ShowMeHow::watching);
    t.field("botPlaying", &ShowMeHow::botPlaying);
    t.field("takenOver", &ShowMeHow::takenOver);
    t.op("Watch", &ShowMeHow::Watch);
}

} // namespace gw
