#pragma once
// One row of the controls screen: an action of the key map, or one direction of an axis, with its
// two key slots and two pad-button slots (buttons the screen presses to ask for a new binding), the
// axis's stick beside them, and a button that gives the row its defaults back. The row only shows;
// ControlsScreen does the asking and the storing.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/input/KeyMap.h"

namespace gw {

class Button;
class Text;
template <class T> class TypeBuilder;

class KeyBindingRow : public Component {
public:
    static void reflect(TypeBuilder<KeyBindingRow>& t);

    /// Slots 0 and 1 hold keys, 2 and 3 pad buttons.
    static constexpr int kSlots = 4;
    static bool isPadSlot(int slot) { return slot >= 2; }

    /// What the player reads ("Steer left").
    std::string title;
    /// An action's name, or (with `axis`) empty.
    std::string action;
    /// An axis's name and the direction this row binds.
    std::string axis;
    bool positive = true;

    Ref<Text> label;
    /// The stick or trigger of an axis (not bound here: shown).
    Ref<Text> stick;
    /// The four slot buttons, each with a "Label" text child.
    std::vector<Ref<GameObject>> slots;
    Ref<Button> reset;

    KeyMapEntry entry() const { return {axis.empty() ? action : axis, !axis.empty(), positive}; }

    /// How a slot is drawn.
    enum class SlotLook { Plain, Asking, Conflict };
    /// Writes the row from `map`; `looks` has one entry per slot.
    void show(const KeyMap& map, const SlotLook (&looks)[kSlots]);
    /// The key or pad button a slot holds, or empty.
    static std::string slotValue(const KeyMap& map, const KeyMapEntry& entry, int slot);
    /// A slot's text as the screen shows it.
    std::string slotText(int slot) const;
};

} // namespace gw
