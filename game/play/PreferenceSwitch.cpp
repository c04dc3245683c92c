/*
 * Draws and flips a yes/no preference whose key comes from data. isOn is the shared way to read
 * it: start, Toggle and the task strip go through it and so treat odd values alike. The component
 * keeps no copy of the state, so a press works from what is stored at that moment.
 */
#include "game/play/PreferenceSwitch.h"

#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

namespace gw {

void PreferenceSwitch::reflect(TypeBuilder<PreferenceSwitch>& t) {
    t.name("PreferenceSwitch");
    t.field("key", &PreferenceSwitch::key);
    t.field("defaultOn", &PreferenceSwitch::defaultOn);
    t.field("label", &PreferenceSwitch::label);
    t.field("onText", &PreferenceSwitch::onText);
    t.field("offText", &PreferenceSwitch::offText);
    t.field("box", &PreferenceSwitch::box);
    t.field("selectedBox", &PreferenceSwitch::selectedBox);
    t.field("unselectedBox", &PreferenceSwitch::unselectedBox);
    t.op("Toggle", &PreferenceSwitch::Toggle);
}

bool PreferenceSwitch::isOn(World& world, const std::string& key, bool defaultOn) {
    auto* prefs = world.service<PrefsStore>();
    if (!prefs || !prefs->hasKey(key)) return defaultOn;
    const int value = prefs->getInt(key);
    // A stored 7, say, is neither state and gives the default.
    return value == 1 ? true : value == 0 ? false : defaultOn;
}

void PreferenceSwitch::start() {
    showState(isOn(world(), key, defaultOn));
}

void PreferenceSwitch::Toggle() {
    if (key.empty()) return;
    // With defaultOn true and nothing stored yet, the first press stores 0.
    const bool on = !isOn(world(), key, defaultOn);
    if (auto* prefs = world().service<PrefsStore>()) prefs->setInt(key, on ? 1 : 0);
    showState(on);
}

void PreferenceSwitch::showState(bool on) {
    if (Text* t = label.get()) t->setText(on ? onText : offText);
    const std::string& sprite = on ? selectedBox : unselectedBox;
    if (UiImage* image = box.get(); image && !sprite.empty()) image->setSprite(sprite);
}

} // namespace gw
