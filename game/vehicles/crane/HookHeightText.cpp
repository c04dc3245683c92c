/*
 * Writes the hanging object's clearance into the Text on the same object. Each update finds the
 * crane through its shared instance, picks the load or hook to measure from, and subtracts the
 * height GroundMarker finds below it.
 */
#include "game/vehicles/crane/HookHeightText.h"

#include <cmath>
#include <cstdio>

#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/vehicles/crane/CraneController.h"
#include "game/vehicles/crane/CraneLoad.h"
#include "game/vehicles/crane/GroundMarker.h"

namespace gw {

namespace {
// The lowest thing on the hook: a load hanging from it (its origin is its underside), else the
// hook's load point.
GameObject* lowestHanging(Transform& hook, bool& isLoad) {
    Transform* point = hook.find("HookBlock/LoadPoint");
    if (!point) point = &hook;
    // A child counts as the load just while its CraneLoad is attached; the first such child wins.
    for (Transform* child : point->children())
        if (auto* load = child->gameObject().getComponent<CraneLoad>(); load && load->attached()) {
            isLoad = true;
            return &child->gameObject();
        }
    isLoad = false;
    return &point->gameObject();
}
} // namespace

std::string HookHeightText::readout(CraneController& crane) {
    GameObject* hook = crane.hook.get();
    if (!hook) return "HOOK --";
    bool isLoad = false;
    GameObject* low = lowestHanging(hook->transform(), isLoad);
    const char* what = isLoad ? "LOAD" : "HOOK";
    const Vec3 at = low->transform().position();
    auto ground = GroundMarker::groundBelow(crane.world(), at);
    if (!ground) return std::string(what) + " --";
    char buf[32];
    // Rounded to tenths first, then floored at zero: 7.44 gives 74.4, 74 and "7.4", while -0.04
    // rounds to minus zero and max turns it into a plain "0.0".
    std::snprintf(buf, sizeof buf, "%s %.1f m", what,
                  std::max(0.0, std::round((at.y - ground->y) * 10.0) / 10.0));
    return buf;
}

void HookHeightText::update() {
    CraneController* crane = CraneController::instance.get();
    auto* text = gameObject().getComponent<Text>();
    if (!crane || !text) return;
    std::string shown = readout(*crane);
    // The text is set when the string differs, so a still hook causes no needless updates.
    if (shown != text->text()) text->setText(shown);
}

void HookHeightText::reflect(TypeBuilder<HookHeightText>& t) {
    t.name("HookHeightText");
}

} // namespace gw
