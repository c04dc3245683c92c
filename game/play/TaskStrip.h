#pragma once
// The one-line task strip over the play: what to do now and, for a task of several steps, where the
// player is in it ("Piles left: 4", "Form 2 of 3"). The line comes from the level's vehicle kind
// (its taskLine hook); without one, or where the kind leaves it open, the strip says the objective's
// first sentence. It shows while the countdown runs and nothing covers the play, unless the player
// has hidden it in the settings ("ShowTaskStrip" 0).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace gw {

class Text;
template <class T> class TypeBuilder;

class TaskStrip : public Component {
public:
    static void reflect(TypeBuilder<TaskStrip>& t);
    static constexpr const char* kKey = "ShowTaskStrip";

    /// The strip itself, shown and hidden (this component sits on an object that stays active).
    Ref<GameObject> strip;
    Ref<Text> nowText;
    Ref<Text> stepText;
    /// Characters the strip has room for beside the step; a longer line is cut at a word, with "…".
    int maxCharacters = 54;

    void update() override;

    /// The objective's first sentence (up to its first full stop), without the stop.
    static std::string firstSentence(const std::string& objective);
    /// `text` cut to at most `max` characters at a space, with "…" at the end; whole if it fits.
    static std::string fitted(const std::string& text, int max);

private:
    static constexpr double kRefreshSeconds = 0.2;
    double nextRefresh_ = 0.0;
};

} // namespace gw
