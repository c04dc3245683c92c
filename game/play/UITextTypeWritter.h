#pragma once
// Reveals a label's text one character at a time with a typing click, then shows a follow-up
// object (a continue button). The reveal starts by itself when the component is created and runs
// once: 0.5 s of quiet, then one character every 0.08 s of game time, each due at its own time from
// the start so that frame lengths never add up to a slower reveal. A press on `finishControl`
// (shown while the text is being typed) calls Finish and shows the whole text at once.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace gw {

class AudioSource;
class Text;
template <class T> class TypeBuilder;

class UITextTypeWritter : public Component {
public:
    static void reflect(TypeBuilder<UITextTypeWritter>& t);

    static constexpr double kStartDelay = 0.5;
    static constexpr double kCharacterDelay = 0.08;
    /// Seconds from creation until the whole of `text` is shown (and `skip` with it).
    static double revealSeconds(const std::string& text) {
        return kStartDelay + kCharacterDelay * static_cast<double>(revealUnits(text).size());
    }

    Ref<Text> txt;
    /// The full text; taken from `txt` when the reveal starts.
    std::string story;
    Ref<AudioSource> audioSource;
    std::string typeWritterClip = "typing_click";
    Ref<GameObject> skip;
    /// Shown while the text is being typed (a press there finishes it), hidden once it is whole.
    Ref<GameObject> finishControl;

    void awake() override;
    Routine PlayText();
    /// Shows the whole text at once and the follow-up object; nothing once the text is whole.
    void Finish();
    bool typing() const { return typing_; }

    /// The text split into the units the reveal appends one by one (UTF-16 code units, so a
    /// character outside the basic plane takes two steps; never half a UTF-8 sequence).
    static std::vector<std::string> revealUnits(const std::string& utf8);

private:
    void complete();
    bool typing_ = false;
};

} // namespace gw
