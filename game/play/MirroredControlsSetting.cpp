/*
 * Keeps one on/off choice in step in three places: the preferences entry, the world's driving
 * controls, and the switch's label and box. applyStored carries the choice from the preferences to
 * the controls and is static, so a scene can call it without the switch. A press goes the other
 * way, from the controls through SetMirrored to the preferences and the screen.
 */
#include "game/play/MirroredControlsSetting.h"

#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/vehicle/DrivingControls.h"

namespace gw {

void MirroredControlsSetting::reflect(TypeBuilder<MirroredControlsSetting>& t) {
    t.name("MirroredControlsSetting");
    t.field("label", &MirroredControlsSetting::label);
    t.field("onText", &MirroredControlsSetting::onText);
    t.field("offText", &MirroredControlsSetting::offText);
    t.field("box", &MirroredControlsSetting::box);
    t.field("selectedBox", &MirroredControlsSetting::selectedBox);
    t.field("unselectedBox", &MirroredControlsSetting::unselectedBox);
    t.op("ToggleMirroredControls", &MirroredControlsSetting::ToggleMirroredControls);
    t.op("SetMirrored", &MirroredControlsSetting::SetMirrored);
}

bool MirroredControlsSetting::applyStored(World& world) {
    auto* prefs = world.service<PrefsStore>();
    // With no preferences service the controls go back to the designed layout.
    const bool on = prefs && prefs->getInt(kKey) == 1;
    DrivingControls::of(world).setMirrored(on);
    return on;
}

void MirroredControlsSetting::start() {
    showState(applyStored(world()));
}

void MirroredControlsSetting::ToggleMirroredControls() {
    // Flips what the controls hold now rather than the stored entry, so a press works without a
    // preferences service too.
    SetMirrored(DrivingControls::of(world()).mirrored() ? 0 : 1);
}

void MirroredControlsSetting::SetMirrored(int on) {
    const bool mirrored = on == 1;
    DrivingControls::of(world()).setMirrored(mirrored);
    if (auto* prefs = world().service<PrefsStore>()) prefs->setInt(kKey, mirrored ? 1 : 0);
    showState(mirrored);
}

void MirroredControlsSetting::showState(bool on) {
    if (Text* t = label.get()) t->setText(on ? onText : offText);
    const std::string& sprite = on ? selectedBox : unselectedBox;
    // An empty sprite name leaves the box's picture as it is.
    if (UiImage* image = box.get(); image && !sprite.empty()) image->setSprite(sprite);
}

} // namespace gw
