#pragma once
// Reveals a label's text one character at a time with a typing click, then shows a follow-up
// object (a continue button). The reveal starts by itself when the component is created and runs
// once: 0.5 s of quiet, then one character every 0.08 s of game time.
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

    Ref<Text> txt;
    /// The full text; taken from `txt` when the reveal starts.
    std::string story;
    Ref<AudioSource> audioSource;
    std::string typeWritterClip = "typing_click";
    Ref<GameObject> skip;

    void awake() override;
    Routine PlayText();

    /// The text split into the units the reveal appends one by one (UTF-16 code units, so a
    /// character outside the basic plane takes two steps; never half a UTF-8 sequence).
    static std::vector<std::string> revealUnits(const std::string& utf8);
};

} // namespace gw
