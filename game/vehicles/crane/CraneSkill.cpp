/*
 * Plays the crane by itself by pressing its on-screen buttons with a simulated pointer, so its
 * input takes the same way as a player's finger. Each play() call sends at most one pointer event:
 * it ends a timed lesson hold, follows a tutorial hint, or compares the button that nextButton()
 * wants with the one held. A change of button is a release, a short pause and then a press. The
 * held button, its press point and the two times carry this from call to call.
 */
#include "game/vehicles/crane/CraneSkill.h"

#include <cmath>
#include <optional>

#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/input/AutomationTarget.h"
#include "engine/physics/Collider.h"
#include "game/play/LevelContext.h"
#include "game/vehicles/crane/CraneController.h"
#include "game/vehicles/crane/CraneHookEvents.h"
#include "game/vehicles/crane/CraneTutorial.h"
#include "game/vehicles/crane/Crane_UI.h"
#include "game/vehicles/crane/HookSwing.h"

namespace gw {

namespace {

// The press and the release must carry the same pointer id to count as one hold.
constexpr int kHoldPointer = 43;
// How long a lesson's button is held, and the pause between two holds.
constexpr double kLessonHold = 0.6;
constexpr double kGap = 0.1;
// Close enough over the target: the hook's sideways miss in metres.
constexpr float kAcross = 0.35f;
constexpr float kAlong = 0.25f;
// The swing must have died down this far (metres off the rope's end) before the hook goes down.
constexpr float kSettled = 0.35f;
// The hook is wound up to this rope length before the jib turns or the trolley runs, so the load
// clears whatever stands in the way.
constexpr float kTravelRope = 1.6f;

// Zero is along +z and 90 along +x, so a growing yaw is a turn to the right.
float yawOf(Vec3 d) {
    return std::atan2(d.x, d.z) * 180.0f / kPi;
}
// Two yaws can differ by up to 360, so this picks the short way round: 170 minus -170 gives 340,
// which becomes -20, a small turn to the left.
float wrap180(float a) {
    while (a > 180.0f)
        a -= 360.0f;
    while (a < -180.0f)
        a += 360.0f;
    return a;
}
Vec3 flat(Vec3 v) {
    return {v.x, 0.0f, v.z};
}
bool shown(const GameObject* o) {
    return o && o->activeInHierarchy();
}

class CraneSkill : public VehicleSkill {
public:
    void play(World& world, LevelContext& context) override {
        CraneController* crane = CraneController::instance.get();
        // The buttons can be pressed only while their panel shows; when it goes, a held one is let
        // go.
        if (!crane || !shown(context.panel(LevelPanel::machine))) return letGo(world);
        double now = world.time().realtimeSinceStartup();
        if (now < nextAt_) return;

        // A lesson's hold runs its full time before anything else is looked at: pressed at 10.0 s,
        // it is released at about 10.6 and the next press waits until 10.7.
        if (holdUntil_ > 0.0) {
            if (now < holdUntil_) return;
            holdUntil_ = 0.0;
            return release(world, now);
        }
        if (GameObject* lesson = lessonButton(context)) return holdFor(world, *lesson, kLessonHold, now);

        GameObject* target = hookTarget(world);
        const char* want = target ? nextButton(*crane, target->transform().position()) : nullptr;
        GameObject* button = want ? buttonTagged(*crane, want) : nullptr;
        // The same button stays down without new events. A different one, or none, first releases
        // the old; the new press comes in a later call, once the pause is over.
        if (button != held_.get()) {
            if (held_) return release(world, now);
            if (button) press(world, *button);
        }
    }

    void letGo(World& world) override {
        if (held_) release(world, world.time().realtimeSinceStartup());
    }

    void reset(World& world) override {
        // Letting go sets nextAt_, so the times are cleared after it.
        letGo(world);
        holdUntil_ = nextAt_ = 0.0;
    }

private:
    // A lesson is on while the tutorial's panel shows: the button it shows with its hint is the one
    // to press.
    static GameObject* lessonButton(LevelContext& context) {
        if (!shown(context.panel(LevelPanel::machine))) return nullptr;
        CraneTutorial* tutorial = findTutorial(context.panel(LevelPanel::machine)->transform());
        if (!tutorial) return nullptr;
        Transform* overlay = tutorial->transform().getChild(0);
        if (!overlay || !overlay->gameObject().activeInHierarchy()) return nullptr;
        // A button counts only if it is visible, its first child (the hint) is visible and its
        // hold component is enabled; the first such button wins.
        for (auto* b : {&tutorial->right, &tutorial->left, &tutorial->forward, &tutorial->backward,
                        &tutorial->down, &tutorial->up}) {
            GameObject* button = b->get();
            if (!button || !button->activeInHierarchy()) continue;
            Transform* hint = button->transform().getChild(0);
            auto* hold = button->getComponent<Crane_UI>();
            if (hint && hint->gameObject().activeInHierarchy() && hold && hold->enabled()) return button;
        }
        return nullptr;
    }

    static CraneTutorial* findTutorial(Transform& t) {
        // Hidden branches are skipped whole, so a tutorial on a hidden object counts as none.
        if (!t.gameObject().activeInHierarchy()) return nullptr;
        if (auto* c = t.gameObject().getComponent<CraneTutorial>()) return c;
        for (Transform* child : t.children())
            if (CraneTutorial* c = findTutorial(*child)) return c;
        return nullptr;
    }

    // The hook targets on show: the level's sensors that are switched on.
    static GameObject* hookTarget(World& world) {
        GameObject* found = nullptr;
        world.scene().forEachObject(
            [&](GameObject& o) {
                // The callback cannot end the walk, so later sensors are passed over here and the
                // first one found stays the target.
                if (found) return;
                auto* sensor = o.getComponent<CraneHookEvents>();
                if (sensor && sensor->isActiveAndEnabled()) found = &o;
            },
            false);
        return found;
    }

    static GameObject* buttonTagged(CraneController& crane, const char* tag) {
        // The two lists are paired by index, up to the end of the shorter one. A hidden button
        // gives null, so nothing is pressed.
        for (std::size_t i = 0; i < crane.craneButtons.size() && i < crane.buttonTags.size(); ++i)
            if (crane.buttonTags[i] == tag) {
                GameObject* b = crane.craneButtons[i].get();
                return b && b->activeInHierarchy() ? b : nullptr;
            }
        return nullptr;
    }

    // What a crane driver does next: up to travelling height, swing round, run the trolley out or in,
    // wait for the hook to hang still, then lower it into the target.
    const char* nextButton(CraneController& crane, Vec3 target) {
        GameObject* rotator = crane.rotator.get();
        GameObject* trolley = crane.shifter.get();
        GameObject* hook = crane.hook.get();
        if (!rotator || !trolley || !hook) return nullptr;
        Vec3 mast = rotator->transform().position();
        // Work is done in angle and distance from the mast, heights left out. A target 20 m away
        // at yaw 100 with the trolley 15 m out at yaw 90 gives turn 10, across about 3.5 and along
        // 5: the rope goes up to 1.6 first, then the jib turns right, then the trolley runs out.
        Vec3 toTarget = flat(target - mast);
        Vec3 toTrolley = flat(trolley->transform().position() - mast);
        float reach = glm::length(toTarget);
        float turn = wrap180(yawOf(toTarget) - yawOf(toTrolley));
        // The sideways miss grows with reach: at 20 m one degree is about 0.349 m, just inside
        // kAcross. The sine is small again near 180 degrees, hence the tests for less than 90
        // beside it.
        float across = reach * std::sin(std::fabs(turn) * kPi / 180.0f);
        float along = reach - glm::length(toTrolley);
        bool over = across < kAcross && std::fabs(along) < kAlong && std::fabs(turn) < 90.0f;
        // Half the tolerance, so that while the trolley is still far off the jib turns on to
        // within 0.175 m and keeps some room for later drift.
        bool turnDone = across < kAcross * 0.5f && std::fabs(turn) < 90.0f;
        bool runDone = std::fabs(along) < kAlong * 0.5f;
        if (!over) {
            // Travel high, unless already close above the target.
            bool near = across < 2.0f && std::fabs(along) < 2.0f;
            // The minimum is tested as Crane() does it, so a button that would no longer move the
            // rope is not held.
            if (!near && crane.ropeValue > kTravelRope && crane.ropeValue >= crane.ropeMinLimit)
                return "RopeUp";
            if (!turnDone || across >= kAcross) return turn > 0.0f ? "RotateRight" : "RotateLeft";
            if (!runDone || std::fabs(along) >= kAlong)
                return along > 0.0f
                           ? (crane.shifterValue >= CraneController::shifterMinLimit ? "ShifterF" : nullptr)
                           : (crane.shifterValue <= CraneController::shifterMaxLimit ? "ShifterB" : nullptr);
        }
        // Returning null makes play() release the button, and the crane stands still until the
        // swing dies down.
        if (!settled(crane)) return nullptr;
        // No depth is checked: lowering goes on until the target changes, the hook drifts off it
        // or the rope passes its limit.
        if (crane.ropeValue <= crane.ropeMaxLimit) return "RopeDown";
        return nullptr;
    }

    static bool settled(CraneController& crane) {
        GameObject* hook = crane.hook.get();
        auto* swing = hook ? hook->getComponent<HookSwing>() : nullptr;
        GameObject* bob = swing ? swing->bob.get() : nullptr;
        // A hook without a bob has no swing to wait for. Otherwise only the sideways distance
        // counts, not how far the bob hangs below.
        if (!bob) return true;
        return glm::length(flat(bob->transform().position() - hook->transform().position())) < kSettled;
    }

    void press(World& world, GameObject& button) {
        auto* target = world.service<AutomationTarget>();
        if (!target) return;
        auto point = target->screenPointOf(button);
        // With no screen point held_ stays empty, and the next play() call tries again.
        if (!point) return;
        world.input().pushPointer({kHoldPointer, PointerPhase::Down, *point});
        held_ = button.ref();
        at_ = *point;
    }

    void holdFor(World& world, GameObject& button, double seconds, double now) {
        if (held_.get() == &button) return;
        // Another button still down is released first; the lesson's own press follows after the
        // pause.
        if (held_) return release(world, now);
        press(world, button);
        // The time starts only if the press went through.
        if (held_) holdUntil_ = now + seconds;
    }

    void release(World& world, double now) {
        // The release goes to the point of the press, even if the button has moved since.
        world.input().pushPointer({kHoldPointer, PointerPhase::Up, at_});
        held_.reset();
        nextAt_ = now + kGap;
    }

    Ref<GameObject> held_;
    Vec2 at_{0.0f};
    double holdUntil_ = 0.0;
    double nextAt_ = 0.0;
};

} // namespace

// Each call gives the caller a new driver of its own, with nothing held.
std::unique_ptr<VehicleSkill> makeCraneSkill() {
    return std::make_unique<CraneSkill>();
}

} // namespace gw
