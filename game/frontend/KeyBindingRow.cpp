/*
 * Draws one row of key and pad-button slots from a KeyMap. show() takes the map and a look for
 * each slot from its caller, reads what is bound through slotValue(), and sets the captions and
 * colours. slotText() reads a caption back from the label, so it gives what is displayed, not what
 * is bound.
 */
#include "game/frontend/KeyBindingRow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

namespace gw {

namespace {
const Color kPlain{0.165f, 0.231f, 0.322f, 1.0f};    // #2a3b52
const Color kAsking{1.0f, 0.784f, 0.239f, 1.0f};     // #ffc83d
const Color kConflict{0.906f, 0.298f, 0.235f, 1.0f}; // #e74c3c
const Color kLight{1.0f}, kDark{0.043f, 0.071f, 0.106f, 1.0f};

// Gives null when the slot, its "Label" child or the Text on it is missing; callers must check.
Text* slotLabel(GameObject* slot) {
    if (!slot) return nullptr;
    Transform* t = slot->transform().find("Label");
    return t ? t->gameObject().getComponent<Text>() : nullptr;
}
} // namespace

void KeyBindingRow::reflect(TypeBuilder<KeyBindingRow>& t) {
    t.name("KeyBindingRow");
    t.field("title", &KeyBindingRow::title);
    t.field("action", &KeyBindingRow::action);
    t.field("axis", &KeyBindingRow::axis);
    t.field("positive", &KeyBindingRow::positive);
    t.field("label", &KeyBindingRow::label);
    t.field("stick", &KeyBindingRow::stick);
    t.field("slots", &KeyBindingRow::slots);
    t.field("reset", &KeyBindingRow::reset);
}

std::string KeyBindingRow::slotValue(const KeyMap& map, const KeyMapEntry& entry, int slot) {
    const auto names = isPadSlot(slot) ? map.padButtonsOf(entry) : map.keysOf(entry);
    // The remainder is the place within the slot's own pair: slot 1 is the second key, slot 3 (3 %
    // 2 = 1) the second pad button. A place with no binding gives an empty string.
    const std::size_t index = static_cast<std::size_t>(slot % 2);
    return index < names.size() ? names[index] : std::string();
}

void KeyBindingRow::show(const KeyMap& map, const SlotLook (&looks)[kSlots]) {
    if (Text* t = label.get()) t->setText(title);
    if (Text* t = stick.get()) {
        // An entry without a pad axis blanks the text, so nothing from an earlier show() stays
        // behind.
        const std::string pad = map.padAxisOf(entry());
        t->setText(pad.empty() ? std::string() : KeyMap::padAxisName(pad));
    }
    // Data may list fewer slots than kSlots, or leave one unset; those are skipped, and extra ones
    // are not touched.
    for (int i = 0; i < kSlots && i < static_cast<int>(slots.size()); ++i) {
        GameObject* slot = slots[static_cast<std::size_t>(i)].get();
        if (!slot) continue;
        std::string value = slotValue(map, entry(), i);
        if (isPadSlot(i) && !value.empty()) value = KeyMap::padButtonName(value);
        // The prompt comes last because it replaces whatever the slot holds while it waits for a
        // press.
        if (looks[i] == SlotLook::Asking) value = isPadSlot(i) ? "PRESS A BUTTON" : "PRESS A KEY";
        if (Text* t = slotLabel(slot)) {
            // An empty slot shows a dash, so slotText() returns the dash for it and not an empty
            // string.
            t->setText(value.empty() ? "\u2014" : value);
            t->color = looks[i] == SlotLook::Asking ? kDark : kLight;
        }
        // The picture is tinted separately from the label, so a slot lacking one of them still
        // shows its state through the other.
        if (auto* image = slot->getComponent<UiImage>())
            image->color = looks[i] == SlotLook::Asking     ? kAsking
                           : looks[i] == SlotLook::Conflict ? kConflict
                                                            : kPlain;
    }
}

std::string KeyBindingRow::slotText(int slot) const {
    if (slot < 0 || slot >= static_cast<int>(slots.size())) return {};
    const Text* t = slotLabel(slots[static_cast<std::size_t>(slot)].get());
    return t ? t->text() : std::string();
}

} // namespace gw
