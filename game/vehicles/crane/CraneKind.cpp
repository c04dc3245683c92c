#include "game/vehicles/crane/CraneKind.h"

#include "engine/core/TypeRegistry.h"
#include "game/play/GameManager.h"
#include "game/vehicles/camera/CameraOrbit.h"
#include "game/vehicles/crane/CraneController.h"
#include "game/vehicles/crane/CraneHookEvents.h"
#include "game/vehicles/crane/CraneHookJoint.h"
#include "game/vehicles/crane/CraneLoad.h"
#include "game/vehicles/crane/CraneMobileDrag.h"
#include "game/vehicles/crane/CraneSkill.h"
#include "game/vehicles/crane/CraneTutorial.h"
#include "game/vehicles/crane/Crane_UI.h"
#include "game/vehicles/crane/HoldButtonKey.h"
#include "game/vehicles/crane/HookSwing.h"
#include "game/vehicles/crane/StopCrane.h"

namespace gw {

namespace {
void registerCraneTypes(TypeRegistry& registry) {
    registry.add<Crane_UI>();
    registry.add<HoldButtonKey>();
    registry.add<CraneController>();
    registry.add<CraneHookEvents>();
    registry.add<CraneHookJoint>();
    registry.add<StopCrane>();
    registry.add<CraneTutorial>();
    registry.add<HookSwing>();
    registry.add<CraneLoad>();
    registry.add<CraneMobileDrag>();
}

Transform* findNamed(Transform& t, const std::string& name) {
    for (Transform* child : t.children()) {
        if (child->gameObject().name() == name) return child;
        if (Transform* found = findNamed(*child, name)) return found;
    }
    return nullptr;
}

constexpr float kOrbitDistance = 50.0f;
// Pitch and heading of the first view, in the crane's own frame.
constexpr Vec3 kOrbitStart{14.0f, -136.5f, 0.0f};

void craneLevelStarted(GameManager& gm) {
    // The crane is worked by ear as much as by eye: the music steps back for the slewing, trolley
    // and hoist sounds.
    gm.SetVolumeForCrane();
    if (!gm.player) return;
    // The crane and its panel are built apart; the crane learns its buttons here, each panel button
    // named after the tag it carries.
    if (auto* crane = gm.player->getComponent<CraneController>(); crane && gm.craneUIPanel) {
        crane->craneButtons.clear();
        for (const auto& tag : crane->buttonTags)
            if (Transform* b = findNamed(gm.craneUIPanel->transform(), tag))
                crane->craneButtons.push_back(b->gameObject().ref());
    }
    // The task camera takes over from the chase camera, which has nothing to follow here. It starts
    // behind the crane's work area, far enough back to see the jib's whole sweep.
    GameObject* camera = gm.craneCamera.get();
    auto* orbit = camera ? camera->getComponent<CameraOrbit>() : nullptr;
    if (!orbit) return;
    Transform* aim = gm.player->transform().find("OrbitTarget");
    orbit->target = aim ? aim->gameObject().ref() : gm.player;
    orbit->distance = kOrbitDistance;
    camera->transform().setRotation(gm.player->transform().rotation() * fromEuler(kOrbitStart));
    camera->setActive(true);
    if (gm.mainCameraObj) gm.mainCameraObj->setActive(false);
}
} // namespace

VehicleKind craneKind() {
    VehicleKind kind;
    kind.type = PlayerType::crane;
    kind.dataName = "crane";
    kind.vehicleSlot = &GameManager::crane;
    kind.panelSlot = &GameManager::craneUIPanel;
    kind.registerTypes = registerCraneTypes;
    kind.levelStarted = craneLevelStarted;
    kind.makeSkill = makeCraneSkill;
    return kind;
}

} // namespace gw
