#pragma once
// A text that says what the player uses: "CLICK HERE" after the mouse, "TAP HERE" after a finger,
// "PRESS RETURN" after a key, "PRESS A" after the gamepad. The label's text is `text` with "{how}"
// replaced by the phrase for the device last used (Input::lastDevice); a phrase may name a key map
// action's first key as "{key:Submit}" and its first pad button as "{pad:Submit}", so a remapped key
// is the one the text says. The label follows whenever the player changes device.
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Input.h"

namespace gw {

class KeyMap;
class Text;
template <class T> class TypeBuilder;

class InputWording : public Component {
public:
    static void reflect(TypeBuilder<InputWording>& t);

    /// The label's text, "{how}" standing for the device's phrase.
    std::string text;
    std::string mouse, touch, keys, pad;
    bool upperCase = false;
    /// The label written; this object's own Text when not set.
    Ref<Text> label;

    void start() override;
    void update() override;

    /// The text for `device`, the key map filling in the keys it names.
    std::string wording(InputDevice device, const KeyMap& map) const;

private:
    void show(InputDevice device);
    std::optional<InputDevice> shown_;
    int shownVersion_ = -1;
};

} // namespace gw
