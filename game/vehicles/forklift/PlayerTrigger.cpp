/*
 * Runs the forklift's handling sequence as a small state machine, with stopFor as the step and
 * moveAhead as the signal that the forklift rolls by itself. Entering a zone parks the vehicle,
 * sets the roll's target and swaps driving controls for the lever. ForkController then works the
 * forks and calls back when a height is reached; MoveFork() makes the roll, counts a task step and
 * chooses the next stopFor. The camera blend runs alongside, through EnableCam() and LerpCamera().
 */
#include "game/vehicles/forklift/PlayerTrigger.h"

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/ChaseCamera.h"
#include "engine/vehicle/VehicleController.h"
#include "game/play/LevelContext.h"
#include "game/play/Level_Handler.h"
#include "game/world/AutoRotate.h"

namespace gw {

namespace {
void show(const Ref<GameObject>& o, bool on) {
    if (o) o->setActive(on);
}
void show(GameObject* o, bool on) {
    if (o) o->setActive(on);
}
GameObject* childOf(GameObject& o, int index) {
    Transform* t = o.transform().getChild(index);
    return t ? &t->gameObject() : nullptr;
}
} // namespace

Level_Handler* PlayerTrigger::level() {
    LevelContext* context = LevelContext::current();
    return context ? context->levelModel() : nullptr;
}

// False without a level, which turns the onboarding methods below into no-ops.
bool PlayerTrigger::tutorial() {
    Level_Handler* l = level();
    return l && l->showForkTutorial;
}

void PlayerTrigger::awake() {
    // Fills an empty Instance only, so a second component does not displace the first.
    if (!Instance) Instance = ref<PlayerTrigger>();
    rb = refTo(gameObject().getComponent<Rigidbody>());
}

void PlayerTrigger::update() {
    if (moveAhead) MoveFork();
    if (lerpCam) LerpCamera();
}

void PlayerTrigger::setDrag(float drag) {
    if (rb) rb->drag = drag;
}

void PlayerTrigger::spinTyres(bool on) {
    for (auto& tyre : moveTyres)
        if (tyre) tyre->setEnabled(on);
}

// Having a pickedobject is not enough: it is set on entering the pick zone and kept after the
// drop. What counts is that the load hangs under the forks, which MoveFork() arranges and
// DropObject() undoes.
bool PlayerTrigger::carriesLoad() const {
    return pickedobject && forkLifter && pickedobject->transform().isChildOf(forkLifter->transform());
}

void PlayerTrigger::onTriggerEnter(Collider& other) {
    GameObject& zone = other.gameObject();
    LevelContext* context = LevelContext::current();
    Vec3 own = transform().position();
    if (zone.compareTag("Pick")) {
        if (context) show(context->panel(LevelPanel::driving), false);
        if (Level_Handler* l = level()) l->ReachToPick();
        triggeredobject = zone.ref();
        // A pick zone's children have fixed places: 0 is the load, 1 the parking pose and 2 the
        // marker.
        GameObject* load = childOf(zone, 0);
        pickedobject = load ? load->ref() : Ref<GameObject>();
        Level_Handler* l = level();
        // A load on the ground needs the forks lowered first; one on a truck is met by raising
        // them.
        if (l && l->pickFromGround) {
            stopFor = STOPFOR::pick;
            DownSlideOnBoarding();
        } else {
            UpSlideOnBoarding();
            stopFor = STOPFOR::pickFromTruck;
        }
        if (load) {
            Vec3 at = load->transform().position();
            Vec3 f = load->transform().forward();
            // Aims two units behind the load along its own forward direction, based on the
            // forklift's height. A load at x 10, z 5 facing +z gives x 10, z 3.
            targetPos = {at.x - 2.0f * f.x, own.y - 2.0f * f.y, at.z - 2.0f * f.z};
        }
        GameObject* pose = childOf(zone, 1);
        // Without a parking pose the zone's own position and rotation are used.
        startRoutine(StopFolker(pose ? pose->ref() : zone.ref()));
        if (GameObject* marker = childOf(zone, 2)) marker->setActive(false);
        // The zone acts once.
        other.setEnabled(false);
    } else if (zone.compareTag("Drop")) {
        // A drop zone is for a load. Driven over with empty forks (it may lie on the way to the
        // pick-up) it would park the forklift, count a step and hand back no controls, leaving the
        // machine stuck; it stays armed for the loaded visit instead.
        if (!carriesLoad()) return;
        Vec3 at = zone.transform().position();
        Vec3 f = zone.transform().forward();
        // Stops four units short here: a zone at z 20 facing +z gives z 16.
        targetPos = {at.x - 4.0f * f.x, own.y - 4.0f * f.y, at.z - 4.0f * f.z};
        stopFor = STOPFOR::drop;
        DownSlideOnBoarding();
        Ref<GameObject> self = zone.ref();
        zone.setActive(false);
        // The routine runs on the forklift, not on the zone, so switching the zone off does not
        // end it, and the zone's transform still serves as the parking pose.
        startRoutine(StopFolker(self));
    }
}

// Parks the forklift on the given pose, keeping its own height, then hands over to the lever after
// half a second. The camera change starts at once.
Routine PlayerTrigger::StopFolker(Ref<GameObject> pickTransform) {
    ShowChaseCamera(false);
    // The strong drag and the zeroed velocity hold the vehicle during the half second before
    // driving control is taken away.
    setDrag(10.0f);
    if (pickTransform) {
        Transform& pose = pickTransform->transform();
        Vec3 at = pose.position();
        transform().setPositionAndRotation({at.x, transform().position().y, at.z}, pose.rotation());
        if (rb) rb->setVelocity(Vec3(0.0f));
    }
    co_await seconds(0.5);
    ShowMobileControl(false);
}

void PlayerTrigger::ShowChaseCamera(bool isChaseCamera) {
    startRoutine(EnableCam(isChaseCamera));
}

// Going to the fork view, the cameras are swapped on the next frame and the blend is seen
// afterwards. Going back, the fork camera glides towards the chase camera for two seconds before
// the swap.
Routine PlayerTrigger::EnableCam(bool isChaseCamera) {
    double wait = 0.0;
    if (isChaseCamera) {
        camTargetTransform = chaseCamera ? chaseCamera->gameObject().ref() : Ref<GameObject>();
        wait = 2.0;
    } else {
        camTargetTransform = forkTargetCam;
        if (forkCamera && chaseCamera) {
            Transform& from = chaseCamera->transform();
            // Starting from the chase camera's pose keeps the picture from jumping at the swap.
            forkCamera->transform().setPositionAndRotation(from.position(), from.rotation());
        }
    }
    lerpCam = true;
    // Gives the body back to physics after MoveFork() has made it kinematic for a roll.
    if (rb) rb->setKinematic(false);
    if (wait > 0.0)
        co_await seconds(wait);
    else
        co_await nextFrame();
    show(forkCamera, !isChaseCamera);
    if (chaseCamera) chaseCamera->gameObject().setActive(isChaseCamera);
}

void PlayerTrigger::LerpCamera() {
    if (!forkCamera || !camTargetTransform) {
        lerpCam = false;
        return;
    }
    Transform& cam = forkCamera->transform();
    Transform& target = camTargetTransform->transform();
    // Ends the blend within 0.15 units; this frame's step is still taken.
    if (glm::length(cam.position() - target.position()) < 0.15f) lerpCam = false;
    float dt = world().time().deltaTime();
    cam.setRotation(lerp(cam.rotation(), target.rotation(), 2.0f * dt));
    // At 60 frames per second the position closes 1/60 of the remaining gap per frame, while the
    // rotation turns at twice that rate.
    cam.setPosition(lerp(cam.position(), target.position(), clamp01(dt)));
}

// Eases the forklift to targetPos, and on arrival does the follow-up work of the current step
// once.
void PlayerTrigger::MoveFork() {
    Vec3 at = transform().position();
    // The easing covers a fraction of the rest each time and so slows near the target; the 0.1
    // tolerance decides that it has arrived.
    if (glm::length(at - targetPos) >= 0.1f) {
        transform().setPosition(lerp(at, targetPos, clamp01(lerpSpeed * world().time().deltaTime())));
        // Kinematic during the roll, so that physics does not work against the positions set here.
        if (rb) rb->setKinematic(true);
        spinTyres(true);
        return;
    }
    TaskCompleted();
    // Clearing this ends the roll and lets ForkController act on the lever again.
    moveAhead = false;
    spinTyres(false);
    switch (stopFor) {
    case STOPFOR::pick:
        // Re-arms EnableMoving() for the lift that follows.
        upOnce = false;
        stopFor = STOPFOR::up;
        if (pickedobject && forkLifter) pickedobject->transform().setParent(&forkLifter->transform(), true);
        UpSlideOnBoarding();
        break;
    case STOPFOR::pickFromTruck:
        upOnce = false;
        UpSlideOnBoarding();
        stopFor = STOPFOR::up;
        if (pickedobject && forkLifter) pickedobject->transform().setParent(&forkLifter->transform(), true);
        break;
    // Follows the roll backwards that EnableMoving() starts for a load not taken from the ground;
    // driving resumes here.
    case STOPFOR::up:
        stopFor = STOPFOR::none;
        ShowChaseCamera(true);
        ShowMobileControl(true);
        break;
    case STOPFOR::drop:
        stopFor = STOPFOR::none;
        // With three or more tasks the first drop re-arms EnableMoving(), so the forklift is
        // released for the next load. On the second drop the counter reaches 2 and upOnce stays
        // set.
        if (Level_Handler* l = level(); l && l->tasks.size() >= 3) {
            upOnceCounter += 1;
            if (upOnceCounter <= 1) upOnce = false;
        }
        pick2ndObject = true;
        break;
    default:
        break;
    }
}

// Called once per finished roll. A ground load takes two, at the pick and at the drop; a truck
// load takes three, as it is also backed out.
void PlayerTrigger::TaskCompleted() {
    setDrag(0.01f);
    Level_Handler* l = level();
    if (!l) return;
    l->taskCounter += 1;
    if (l->taskCounter < l->requiredNuOfTasks) return;
    // Reached when the required count is met: the load is made solid before the level's status is
    // shown.
    if (pickedobject)
        if (auto* box = pickedobject->getComponent<BoxCollider>()) box->setIsTrigger(false);
    if (LevelContext* context = LevelContext::current()) context->ShowLevelStatus(true);
}

// Releases the forklift after a lift. ForkController calls this on each frame above the height
// limit, so upOnce lets the first call through and blocks the rest.
void PlayerTrigger::EnableMoving() {
    if (upOnce) return;
    upOnce = true;
    Level_Handler* l = level();
    if (l && l->pickFromGround) {
        ShowMobileControl(true);
        startRoutine(EnableCam(true));
        // The load has been moved under the forks by now, so hiding its zone does not hide it.
        show(triggeredobject, false);
        setDrag(0.01f);
    } else {
        // Backs straight out by four units. stopFor stays at up, so MoveFork() gives the controls
        // back on arrival.
        targetPos = transform().position() - 4.0f * transform().forward();
        moveAhead = true;
    }
}

void PlayerTrigger::DropObject() {
    // Set before the checks, so the roll and its task step go ahead even when there is nothing to
    // release.
    moveAhead = true;
    if (stopFor != STOPFOR::drop || !pickedobject) return;
    pickedobject->transform().setParent(nullptr, true);
    // The load rode on the forks as a trigger; set down under physics it must be solid, or it would
    // sink through the ground before the level's last step makes it so.
    if (auto* box = pickedobject->getComponent<BoxCollider>()) box->setIsTrigger(false);
    // A load that already has a body keeps it; otherwise it gets one, so that it rests under
    // physics.
    if (!pickedobject->getComponent<Rigidbody>()) pickedobject->addComponent<Rigidbody>();
}

void PlayerTrigger::pickObject() {
    moveAhead = true;
}

// True means driving, false means working the lever: the two panels are switched in opposite
// senses, so the player has one set of controls at a time.
void PlayerTrigger::ShowMobileControl(bool isMobileControl) {
    if (LevelContext* context = LevelContext::current()) {
        if (context->playerController()) context->playerController()->canControl = isMobileControl;
        show(context->panel(LevelPanel::driving), isMobileControl);
        show(context->panelFor(PlayerType::fork), !isMobileControl);
    }
    EnableOnBoarding();
}

void PlayerTrigger::UpSlideOnBoarding() {
    if (!tutorial()) return;
    show(upSlidingOnBoarding, true);
    show(downSlidingOnBoarding, false);
}

void PlayerTrigger::DownSlideOnBoarding() {
    if (!tutorial()) return;
    show(upSlidingOnBoarding, false);
    show(downSlidingOnBoarding, true);
}

// Hides the hints' parent rather than the hints, so the choice of up or down survives while the
// lever is held and returns with EnableOnBoarding().
void PlayerTrigger::DisableOnBoarding() {
    if (!tutorial() || !upSlidingOnBoarding) return;
    if (Transform* group = upSlidingOnBoarding->transform().parent()) group->gameObject().setActive(false);
}

void PlayerTrigger::EnableOnBoarding() {
    if (!tutorial() || !upSlidingOnBoarding) return;
    if (Transform* group = upSlidingOnBoarding->transform().parent()) group->gameObject().setActive(true);
}

// The routines StopFolker and EnableCam are not registered; ShowChaseCamera is the plain entry to
// the camera change.
void PlayerTrigger::reflect(TypeBuilder<PlayerTrigger>& t) {
    t.name("PlayerTrigger");
    t.field("upSlidingOnBoarding", &PlayerTrigger::upSlidingOnBoarding);
    t.field("downSlidingOnBoarding", &PlayerTrigger::downSlidingOnBoarding);
    t.field("chaseCamera", &PlayerTrigger::chaseCamera);
    t.field("forkCamera", &PlayerTrigger::forkCamera);
    t.field("forkLifter", &PlayerTrigger::forkLifter);
    t.field("forkTargetCam", &PlayerTrigger::forkTargetCam);
    t.field("stopFor", &PlayerTrigger::stopFor);
    t.field("moveAhead", &PlayerTrigger::moveAhead);
    t.field("moveTyres", &PlayerTrigger::moveTyres);
    t.field("camTargetTransform", &PlayerTrigger::camTargetTransform);
    t.field("pickedobject", &PlayerTrigger::pickedobject);
    t.field("triggeredobject", &PlayerTrigger::triggeredobject);
    t.field("lerpSpeed", &PlayerTrigger::lerpSpeed);
    t.field("upOnceCounter", &PlayerTrigger::upOnceCounter);
    t.field("targetPos", &PlayerTrigger::targetPos);
    t.field("rb", &PlayerTrigger::rb);
    t.field("upOnce", &PlayerTrigger::upOnce);
    t.field("lerpCam", &PlayerTrigger::lerpCam);
    t.field("pick2ndObject", &PlayerTrigger::pick2ndObject);
    t.op("MoveFork", &PlayerTrigger::MoveFork);
    t.op("LerpCamera", &PlayerTrigger::LerpCamera);
    t.op("TaskCompleted", &PlayerTrigger::TaskCompleted);
    t.op("EnableMoving", &PlayerTrigger::EnableMoving);
    t.op("DropObject", &PlayerTrigger::DropObject);
    t.op("pickObject", &PlayerTrigger::pickObject);
    t.op("ShowMobileControl", &PlayerTrigger::ShowMobileControl);
    t.op("ShowChaseCamera", &PlayerTrigger::ShowChaseCamera);
    t.op("UpSlideOnBoarding", &PlayerTrigger::UpSlideOnBoarding);
    t.op("DownSlideOnBoarding", &PlayerTrigger::DownSlideOnBoarding);
    t.op("DisableOnBoarding", &PlayerTrigger::DisableOnBoarding);
    t.op("EnableOnBoarding", &PlayerTrigger::EnableOnBoarding);
}

} // namespace gw
