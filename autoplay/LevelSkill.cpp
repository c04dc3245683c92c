// The bot in a gameplay scene: it closes the objective, starts the engine, drives to the finish zone
// along the navigation-mesh route, and takes the rewarded minute when the time runs out. It reads
// only what a player sees (which panels are up, where the vehicle and the finish zone are) and acts
// through taps and the driving axes, like a finger on the screen and a thumb on a stick.
#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "autoplay/AutoplaySkill.h"
#include "autoplay/BotFinger.h"
#include "engine/core/World.h"
#include "engine/nav/NavPath.h"
#include "engine/nav/Navigation.h"
#include "engine/vehicle/VehicleController.h"
#include "game/play/FinishLevel.h"
#include "game/play/GameManager.h"

namespace gw {

namespace {

constexpr int kBotPointer = 42;
constexpr double kReplanSeconds = 2.0;
// How far ahead on the route the bot aims, and the pace it keeps.
constexpr float kLookAhead = 8.0f;
constexpr float kCruiseKmh = 32.0f;
constexpr float kCornerKmh = 14.0f;
constexpr double kStuckSeconds = 1.5;
constexpr double kReverseSeconds = 1.6;

bool shown(const Ref<GameObject>& o) {
    return o && o->activeInHierarchy();
}
GameObject* shownChild(const Ref<GameObject>& panel, const char* path) {
    if (!shown(panel)) return nullptr;
    Transform* t = panel->transform().find(path);
    return t && t->gameObject().activeInHierarchy() ? &t->gameObject() : nullptr;
}

class LevelSkill : public AutoplaySkill {
public:
    void tick(World& world) override {
        if (finger_.lift(world)) return;
        GameManager* gm = GameManager::Instance.get();
        if (!gm) return;
        if (shown(gm->raceUIPanel) && !shown(gm->levelPausePanel)) {
            drive(world, *gm);
        } else {
            letGo(world);
        }
        // The route's mesh bakes while the objective is read.
        if (shown(gm->objectivePanel)) Navigation::of(world).prepare();
        if (!finger_.ready(world)) return;
        if (auto* ok = shownChild(gm->objectivePanel, "Card/ShowGameplayPanel")) return tap(world, *ok);
        if (auto* start = shownChild(gm->engineStartPanel, "StartEngine")) return tap(world, *start);
        if (auto* go = shownChild(gm->infoPanel, "Card/ExtraTimeInfoPanel")) return tap(world, *go);
        // A finished level leads on to the next one, as a player keeps playing; a failed one is retried.
        if (auto* next = shownChild(gm->levelCompletePanel, "Card/NextLevel")) return tap(world, *next);
        if (auto* again = shownChild(gm->levelFailPanel, "Card/Restart")) return tap(world, *again);
        if (shown(gm->watchADPanel)) {
            // One try per offer: with no video the message shows and the spinner runs out.
            if (!askedForVideo_)
                if (auto* watch = shownChild(gm->watchADPanel, "Card/ExtraTimeOnAD")) {
                    askedForVideo_ = true;
                    return tap(world, *watch);
                }
        } else {
            askedForVideo_ = false;
        }
    }

    void sceneLoaded(World& world, int) override {
        route_.reset();
        askedForVideo_ = false;
        movingAt_ = reverseUntil_ = 0.0;
        finger_.reset(world);
        letGo(world);
    }

private:
    void tap(World& world, GameObject& control) { finger_.tap(world, control); }

    void letGo(World& world) {
        world.input().setAxisSource("Vertical", "bot", 0.0f);
        world.input().setAxisSource("Horizontal", "bot", 0.0f);
    }

    GameObject* finishZone(World& world) {
        GameObject* found = nullptr;
        world.scene().forEachObject(
            [&](GameObject& o) {
                if (!found && o.getComponent<FinishLevel>()) found = &o;
            },
            false);
        return found;
    }

    void drive(World& world, GameManager& gm) {
        GameObject* vehicle = gm.player.get();
        GameObject* goal = finishZone(world);
        if (!vehicle || !goal) return letGo(world);
        Vec3 at = vehicle->transform().position();
        Vec3 target = goal->transform().position();
        double now = world.time().realtimeSinceStartup();
        if (!route_ || now >= replanAt_) {
            Navigation& nav = Navigation::of(world);
            NavPath path;
            if (nav.calculatePath(at, target, path) && !path.corners.empty())
                route_ = path.corners;
            else
                route_ = std::vector<Vec3>{target};
            // Heading straight for the goal while the mesh still bakes, and asking again next frame.
            replanAt_ = nav.baking() ? now : now + kReplanSeconds;
        }
        // Aim at the first route point far enough ahead; the goal itself at the end.
        Vec3 aim = target;
        for (const Vec3& c : *route_) {
            Vec3 d = c - at;
            d.y = 0;
            if (glm::length(d) >= kLookAhead) {
                aim = c;
                break;
            }
        }
        Vec3 forward = vehicle->transform().forward();
        forward.y = 0;
        Vec3 toAim = aim - at;
        toAim.y = 0;
        if (glm::length(toAim) < 0.01f || glm::length(forward) < 0.01f) return letGo(world);
        float angle = signedAngle(glm::normalize(forward), glm::normalize(toAim), {0, 1, 0});
        float steer = glm::clamp(angle / 30.0f, -1.0f, 1.0f);
        float kmh = gm.playerVehicle ? gm.playerVehicle->forwardSpeed() : 0.0f;
        float wanted = std::fabs(angle) > 35.0f ? kCornerKmh : kCruiseKmh;
        float pedal = kmh < wanted ? 1.0f : (kmh > wanted + 8.0f ? -0.4f : 0.0f);
        // Wedged against something: back off with the wheel turned the other way, then try again.
        bool engineOn = gm.playerVehicle && gm.playerVehicle->engineRunning && gm.playerVehicle->canControl;
        if (now < reverseUntil_) {
            pedal = -1.0f;
            steer = -steer;
        } else if (engineOn && std::fabs(kmh) < 2.0f) {
            if (now - movingAt_ > kStuckSeconds) {
                reverseUntil_ = now + kReverseSeconds;
                movingAt_ = reverseUntil_;
                route_.reset();
            }
        } else {
            movingAt_ = now;
        }
        world.input().setAxisSource("Vertical", "bot", pedal);
        world.input().setAxisSource("Horizontal", "bot", steer);
    }

    BotFinger finger_{kBotPointer};
    std::optional<std::vector<Vec3>> route_;
    double replanAt_ = 0.0;
    double movingAt_ = 0.0;
    double reverseUntil_ = 0.0;
    bool askedForVideo_ = false;
};

} // namespace

std::unique_ptr<AutoplaySkill> makeLevelSkill() {
    return std::make_unique<LevelSkill>();
}

} // namespace gw
