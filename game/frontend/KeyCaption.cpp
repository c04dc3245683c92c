/*
 * Fills a caption's "{kind:name}" fields with the keys, pad buttons or sticks bound in the key
 * map. start() writes the label, and update() writes it again when the store's version differs
 * from the one shown. fill() walks through the pattern and asks field() for each replacement; an
 * empty answer means the braces were not a field.
 */
#include "game/frontend/KeyCaption.h"

#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/input/KeyMap.h"
#include "engine/input/KeyMapStore.h"
#include "engine/ui/Text.h"

namespace gw {

namespace {

// Stands for a field with nothing bound. It must not be empty, since fill() takes an empty result
// for an unknown kind.
constexpr const char* kNothing = "\u2014";

std::string first(const std::vector<std::string>& names) {
    return names.empty() ? kNothing : names.front();
}

std::string field(const std::string& kind, const std::string& name, const KeyMap& map) {
    // One name is tried as an action and as both directions of an axis; the kind decides which
    // entry is looked up.
    const KeyMapEntry action{name, false, true}, negative{name, true, false}, positive{name, true, true};
    if (kind == "key") return first(map.keysOf(action));
    if (kind == "neg") return first(map.keysOf(negative));
    if (kind == "pos") return first(map.keysOf(positive));
    auto pad = [&](const KeyMapEntry& e) {
        const auto buttons = map.padButtonsOf(e);
        return buttons.empty() ? std::string(kNothing) : KeyMap::padButtonName(buttons.front());
    };
    if (kind == "pad") return pad(action);
    if (kind == "padneg") return pad(negative);
    if (kind == "padpos") return pad(positive);
    if (kind == "stick") {
        // The stick is looked up through the positive direction, as a "stick" field names an axis
        // without a direction.
        const std::string axis = map.padAxisOf(positive);
        return axis.empty() ? kNothing : KeyMap::padAxisName(axis);
    }
    return {};
}

} // namespace

void KeyCaption::reflect(TypeBuilder<KeyCaption>& t) {
    t.name("KeyCaption");
    t.field("text", &KeyCaption::text);
    t.field("label", &KeyCaption::label);
}

std::string KeyCaption::fill(const std::string& pattern, const KeyMap& map) {
    std::string out;
    std::size_t at = 0;
    while (at < pattern.size()) {
        const std::size_t open = pattern.find('{', at);
        const std::size_t colon = open == std::string::npos ? open : pattern.find(':', open);
        const std::size_t close = colon == std::string::npos ? colon : pattern.find('}', colon);
        // A failed search is passed along the three lines above, so this one test covers a missing
        // brace, colon or closing brace. The rest of the pattern is then copied as it stands.
        if (close == std::string::npos) {
            out += pattern.substr(at);
            break;
        }
        // For "{key:Jump}" open is 0, colon 4 and close 9: the kind is the 3 characters from 1,
        // "key", and the name the 4 from 5, "Jump".
        const std::string kind = pattern.substr(open + 1, colon - open - 1);
        const std::string filled = field(kind, pattern.substr(colon + 1, close - colon - 1), map);
        // Anything that is not a field (a brace in the caption's own words) stays as written.
        const bool known = !filled.empty();
        out += pattern.substr(at, open - at) + (known ? filled : pattern.substr(open, close - open + 1));
        at = close + 1;
    }
    return out;
}

void KeyCaption::show() {
    Text* target = label ? label.get() : getComponent<Text>();
    const KeyMapStore* store = KeyMapStore::of(world());
    // Noted even when there is no label, so update() does not call show() again until the next
    // change.
    shownVersion_ = store ? store->version() : 0;
    if (target) target->setText(fill(text, KeyMapStore::mapOf(world())));
}

void KeyCaption::start() {
    show();
}

void KeyCaption::update() {
    const KeyMapStore* store = KeyMapStore::of(world());
    // Without a store there is no version to compare, and the caption stays as start() wrote it.
    if (store && store->version() != shownVersion_) show();
}

} // namespace gw
