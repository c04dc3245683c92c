#include <cmath>

#include "engine/core/TypeRegistry.h"
#include "game/play/LevelContext.h"
#include "game/vehicles/KindRows.h"
#include "game/vehicles/camera/CameraOrbit.h"
#include "game/vehicles/crane/CraneController.h"
#include "game/vehicles/crane/CraneHookEvents.h"
#include "game/vehicles/crane/CraneHookJoint.h"
#include "game/vehicles/crane/CraneLoad.h"
#include "game/vehicles/crane/CraneMobileDrag.h"
#include "game/vehicles/crane/CraneSkill.h"
#include "game/vehicles/crane/CraneTutorial.h"
#include "game/vehicles/crane/Crane_UI.h"
#include "game/vehicles/crane/GroundMarker.h"
#include "game/vehicles/crane/HoldButtonKey.h"
#include "game/vehicles/crane/HookHeightText.h"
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
    registry.add<GroundMarker>();
    registry.add<HookHeightText>();
}

Transform* findNamed(Transform& t, const std::string& name) {
    for (Transform* child : t.children()) {
        if (child->gameObject().name() == name) return child;
        if (Transform* found = findNamed(*child, name)) return found;
    }
    return nullptr;
}

// The first view looks at the site from this heading in the crane's own frame (clear of the
// buildings round it), this far down.
constexpr float kHeading = -136.5f;
constexpr float kElevation = 22.0f;
// Half the task camera's vertical field of view, and the room kept round what is framed.
constexpr float kHalfView = 27.5f;
constexpr float kFrameMargin = 6.0f;
constexpr float kNearest = 20.0f, kFarthest = 50.0f;

float yawOf(Vec3 d) {
    return glm::degrees(std::atan2(d.x, d.z));
}

// Where the hook is to go first: the level's hook sensor on show (above the load).
GameObject* firstHookTarget(Transform& level) {
    if (!level.gameObject().activeInHierarchy()) return nullptr;
    if (level.gameObject().getComponent<CraneHookEvents>()) return &level.gameObject();
    for (Transform* child : level.children())
        if (GameObject* found = firstHookTarget(*child)) return found;
    return nullptr;
}

// Frames the hook and the place of the load, with the jib above them: the orbit centres between
// the two, just far enough back to hold both.
void frameTheWork(LevelContext& level, GameObject& player, CraneController& crane, CameraOrbit& orbit,
                  Transform& aim) {
    GameObject* hook = crane.hook.get();
    if (!hook) return;
    const Vec3 hookAt = hook->transform().position();
    GameObject* root = level.levelRoot();
    GameObject* pick = root ? firstHookTarget(root->transform()) : nullptr;
    Vec3 loadAt = pick ? pick->transform().position() : hookAt;
    loadAt.y = player.transform().position().y; // the load stands on the site's ground
    aim.setPosition((hookAt + loadAt) * 0.5f);
    const float radius = glm::length(hookAt - loadAt) * 0.5f + kFrameMargin;
    orbit.distance = glm::clamp(radius / std::sin(glm::radians(kHalfView)), kNearest, kFarthest);
    orbit.y = kElevation;
    orbit.x = yawOf(player.transform().rotation() * fromEuler({0.0f, kHeading, 0.0f}) * Vec3(0, 0, 1));
    // Something may stand in the way: take the nearest heading that sees the hook.
    for (int k = 0; k < 36 && orbit.sightBlocked(orbit.x); ++k)
        orbit.x += (k % 2 == 0 ? 1.0f : -1.0f) * 5.0f * static_cast<float>(k + 1);
}

void craneLevelStarted(LevelContext& level) {
    // The crane is worked by ear as much as by eye: the music steps back for the slewing, trolley
    // and hoist sounds.
    level.SetVolumeForCrane();
    GameObject* player = level.playerObject();
    if (!player) return;
    GameObject* panel = level.panelFor(PlayerType::crane);
    // The crane and its panel are built apart; the crane learns its buttons here, each panel button
    // named after the tag it carries.
    if (auto* crane = player->getComponent<CraneController>(); crane && panel) {
        crane->craneButtons.clear();
        for (const auto& tag : crane->buttonTags)
            if (Transform* b = findNamed(panel->transform(), tag))
                crane->craneButtons.push_back(b->gameObject().ref());
    }
    // The task camera takes over from the chase camera, which has nothing to follow here. It starts
    // behind the crane's work area, far enough back to see the jib's whole sweep.
    GameObject* camera = level.camera(LevelCamera::task);
    auto* orbit = camera ? camera->getComponent<CameraOrbit>() : nullptr;
    if (!orbit) return;
    Transform* aim = player->transform().find("OrbitTarget");
    orbit->target = aim ? aim->gameObject().ref() : player->ref();
    // The hook is what the player works: the view keeps it clear of the mast, and the hook view
    // closes in on it.
    if (auto* crane = player->getComponent<CraneController>(); crane && crane->hook) {
        orbit->keepInSight = crane->hook;
        orbit->hookTarget = crane->hook;
        if (aim) frameTheWork(level, *player, *crane, *orbit, *aim);
    }
    camera->transform().setRotation(fromEuler({orbit->y, orbit->x, 0.0f}));
    camera->setActive(true);
    if (GameObject* chase = level.camera(LevelCamera::chase)) chase->setActive(false);
}

constexpr KindControl kCraneControls[] = {
    {"TURN LEFT", "", "RotateLeft"}, {"TURN RIGHT", "", "RotateRight"}, {"TROLLEY OUT", "", "ShifterF"},
    {"TROLLEY IN", "", "ShifterB"},  {"HOOK UP", "", "RopeUp"},         {"HOOK DOWN", "", "RopeDown"},
};

TaskLine craneTask(const LevelContext&) {
    return {"Hook the load, lift it and set it down on its place", ""};
}

// A hook move a hook zone: take the load here, set it down there.
int craneSteps(const LevelContext& level) {
    const GameObject* root = level.levelRoot();
    return root ? static_cast<int>(root->getComponentsInChildren<CraneHookEvents>(true).size()) : 0;
}
} // namespace

VehicleKind craneKind() {
    return {
        .type = PlayerType::crane,
        .dataName = "crane",
        .title = "TOWER CRANE",
        .vehicleField = "crane",
        .ownPanel = true,
        .panelField = "craneUIPanel",
        .registerTypes = registerCraneTypes,
        .levelStarted = craneLevelStarted,
        .driven = false,
        .controls = kCraneControls,
        .taskLine = craneTask,
        .taskSteps = craneSteps,
        .makeSkill = makeCraneSkill,
    };
}

} // namespace gw
