#pragma once
// The one-line task strip over the play: what to do now and, for a task of several steps, where the
// player is in it ("Piles left: 4", "Form 2 of 3"). The line comes from the level's vehicle kind
// (its taskLine hook); without one, or where the kind leaves it open, the strip says the objective's
// first sentence. It shows while the countdown runs and nothing covers the play, unless the player
// has hidden it in the settings ("ShowTaskStrip" 0).
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace gw {

class Text;
struct TaskLine;
template <class T> class TypeBuilder;

class TaskStrip : public Component {
public:
    static void reflect(TypeBuilder<TaskStrip>& t);
    static constexpr const char* kKey = "ShowTaskStrip";

    /// The strip itself, shown and hidden (this component sits on an object that stays active).
    Ref<GameObject> strip;
    Ref<Text> nowText;
    Ref<Text> stepText;
    /// Canvas units the line has along the strip, and what the step takes off them when one is
    /// shown: a line is cut at a word, with "…", only where it would run into the step or off the strip.
    float lineWidth = 780;
    float stepWidth = 196;
    /// Characters the line has room for beside a step, where no font is at hand to measure it by.
    int maxCharacters = 54;

    void update() override;

    /// The objective's first sentence (up to its first full stop), without the stop.
    static std::string firstSentence(const std::string& objective);
    /// `text` cut at a space so that it measures at most `room` with "…" at its end; whole if it fits.
    static std::string fitted(const std::string& text, float room,
                              const std::function<float(const std::string&)>& measure);
    /// The same with characters as the measure.
    static std::string fitted(const std::string& text, int max);

private:
    /// The kind's line for now, fitted to the room the strip leaves it (measured in its own font).
    std::string fittedLine(const TaskLine& line) const;
    static constexpr double kRefreshSeconds = 0.2;
    double nextRefresh_ = 0.0;
};

} // namespace gw
