/*
 * Writes a label whose words suit the device the player last used. start() writes it once;
 * update() then compares the device and the key map's version with those remembered by show(), and
 * calls show() again when one has changed. wording() picks the device's phrase, fills in the key
 * and button names, puts the phrase into the text and sets the case last.
 */
#include "game/frontend/InputWording.h"

#include <algorithm>
#include <cctype>

#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/input/KeyMap.h"
#include "engine/input/KeyMapStore.h"
#include "engine/ui/Text.h"

namespace gw {

namespace {

// The search goes on after the inserted text, so a replacement that contains the pattern itself
// does not loop for ever.
void replaceAll(std::string& s, const std::string& from, const std::string& to) {
    for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
}

// The unsigned char matters: std::toupper is undefined for the negative values a plain char can
// hold.
std::string upper(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}

// "{key:Action}" and "{pad:Action}": the action's first key, its first pad button ("a" reads "A").
std::string fillKeys(std::string s, const KeyMap& map) {
    for (const char* kind : {"key", "pad"}) {
        const std::string open = std::string("{") + kind + ":";
        for (std::size_t at = s.find(open); at != std::string::npos; at = s.find(open, at)) {
            const std::size_t end = s.find('}', at);
            if (end == std::string::npos) break;
            // In "PRESS {key:Submit}" at is 6, open is 5 long and end is 17, so the name is the 6
            // characters from 11: "Submit". An unknown action, or one with nothing bound, leaves
            // the name empty and the field vanishes from the text.
            const ActionBinding* b = map.action(s.substr(at + open.size(), end - at - open.size()));
            std::string name;
            if (b && kind[0] == 'k' && !b->keys.empty()) name = b->keys.front();
            if (b && kind[0] == 'p' && !b->gamepadButtons.empty()) name = upper(b->gamepadButtons.front());
            s.replace(at, end - at + 1, name);
            at += name.size();
        }
    }
    return s;
}

} // namespace

void InputWording::reflect(TypeBuilder<InputWording>& t) {
    t.name("InputWording");
    t.field("text", &InputWording::text);
    t.field("mouse", &InputWording::mouse);
    t.field("touch", &InputWording::touch);
    t.field("keys", &InputWording::keys);
    t.field("pad", &InputWording::pad);
    t.field("upperCase", &InputWording::upperCase);
    t.field("label", &InputWording::label);
}

std::string InputWording::wording(InputDevice device, const KeyMap& map) const {
    // The mouse phrase also serves a device that none of the tests below matches.
    const std::string* how = &mouse;
    if (device == InputDevice::Touch) how = &touch;
    if (device == InputDevice::Keyboard) how = &keys;
    if (device == InputDevice::Gamepad) how = &pad;
    std::string out = text;
    // Fields are filled in the phrase alone; a "{key:...}" written directly in the text stays as
    // it is.
    replaceAll(out, "{how}", fillKeys(*how, map));
    return upperCase ? upper(out) : out;
}

// The device and version are noted before the label is looked up, so a missing label is not tried
// again on each update.
void InputWording::show(InputDevice device) {
    shown_ = device;
    const KeyMapStore* store = KeyMapStore::of(world());
    shownVersion_ = store ? store->version() : 0;
    Text* target = label ? label.get() : getComponent<Text>();
    if (!target) return;
    target->setText(wording(device, KeyMapStore::mapOf(world())));
}

void InputWording::start() {
    show(world().input().lastDevice());
}

void InputWording::update() {
    const KeyMapStore* store = KeyMapStore::of(world());
    const InputDevice now = world().input().lastDevice();
    // A binding changed on the controls screen is said at once.
    if (now != shown_ || (store && store->version() != shownVersion_)) show(now);
}

} // namespace gw
