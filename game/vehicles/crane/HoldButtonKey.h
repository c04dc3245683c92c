#pragma once
// Keyboard and gamepad hands for an on-screen hold button: while a key or pad button of the key
// map's `action` is held, the button's object hears a press as if a finger were on it, and the
// release when it lets go. The binding is written on the button's `label`, so the panel always shows
// the keys the player's key map really has.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace gw {

class KeyMap;
class Text;

class HoldButtonKey : public Component {
public:
    /// The key map's action name ("RotateRight").
    std::string action;
    Ref<Text> label;

    /// "D / Right  pad Right": the action's first two keys and its first pad button.
    static std::string describe(const KeyMap& map, const std::string& action);

    void start() override;
    void update() override;
    void onDisable() override;
    static void reflect(TypeBuilder<HoldButtonKey>& t);

private:
    void send(bool down);
    void showKeys();
    bool held_ = false;
    int shownVersion_ = -1;
};

} // namespace gw
