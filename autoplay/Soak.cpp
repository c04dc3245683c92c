#include "autoplay/Soak.h"

#include <cstdio>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/BotFinger.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiSystem.h"

namespace gw {

namespace {

// Drags use pointer 43 and taps 44, apart from the bot's 41 and 42, so two presses do not share
// one pointer.
constexpr int kSoakPointer = 43;
constexpr double kMemoryEvery = 10.0;
const char* const kKeys[] = {"up", "down", "left", "right", "space"};

/// Resident memory of this process in MB, or -1 where /proc is not there.
long residentMB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    if (!(statm >> pages >> resident)) return -1;
    // statm counts pages, taken as 4096 bytes each: 25600 resident pages give 100 MB.
    return resident * 4096 / (1024 * 1024);
}

class Soak {
public:
    Soak(World& world, unsigned seed) : world_(world), rng_(seed) {}

    void tick() {
        if (finger_.lift(world_)) return;
        double now = world_.time().realtimeSinceStartup();
        if (now >= memoryAt_) {
            world_.log().info("soak: resident memory " + std::to_string(residentMB()) + " MB");
            memoryAt_ = now + kMemoryEvery;
        }
        if (!heldKey_.empty() && now >= keyUpAt_) {
            world_.input().setKey(heldKey_, false);
            heldKey_.clear();
        }
        if (dragStep_ > 0) return dragOn();
        if (now < nextAt_ || !finger_.ready(world_)) return;
        nextAt_ = now + std::uniform_real_distribution<double>(0.8, 2.5)(rng_);
        const int what = std::uniform_int_distribution<int>(0, 5)(rng_);
        // The tower crane is worked through its hold buttons alone: a stray tap, drag or arrow key
        // there swings a load the bot has lined up, and the level is lost to the soak rather than to
        // the game. On a crane level the second player only pauses and resumes.
        if (shown("craneUIPanel")) {
            if (what == 3) tapNamed(shown("levelPausePanel") ? "GameResume" : "GamePause");
            return;
        }
        switch (what) {
        case 0:
        case 1:
            return tapSomething();
        case 2:
            return tapNamed("SetVehicleControlsOnIcon");
        case 3:
            // A pause, then the resume a little later, as a player checks a message.
            return tapNamed(shown("levelPausePanel") ? "GameResume" : "GamePause");
        case 4:
            return startDrag();
        default:
            return holdKey(now);
        }
    }

private:
    GameObject* shown(const std::string& name) {
        GameObject* o = world_.scene().findByName(name, false);
        return o && o->activeInHierarchy() ? o : nullptr;
    }

    void tapNamed(const std::string& name) {
        if (GameObject* o = shown(name)) finger_.tap(world_, *o);
    }

    // Any button or slider a finger could reach now, except the one that quits the game.
    void tapSomething() {
        auto* ui = UiSystem::of(world_);
        if (!ui) return;
        std::vector<GameObject*> controls;
        world_.scene().forEachObject(
            [&](GameObject& o) {
                if (!o.activeInHierarchy() || o.name() == "Quit") return;
                if (!o.getComponent<Button>() && !o.getComponent<Slider>()) return;
                if (ui->reachable(o)) controls.push_back(&o);
            },
            false);
        if (controls.empty()) return;
        // The early return above matters here: with no controls, size() - 1 would wrap round to a
        // huge index.
        GameObject* pick = controls[std::uniform_int_distribution<std::size_t>(0, controls.size() - 1)(rng_)];
        finger_.tap(world_, *pick);
    }

    // A free drag across the screen, ten frames long: on the task panels it orbits the camera.
    void startDrag() {
        std::uniform_real_distribution<float> x(100.0f, 1180.0f), y(150.0f, 600.0f);
        dragAt_ = {x(rng_), y(rng_)};
        dragBy_ = {std::uniform_real_distribution<float>(-30.0f, 30.0f)(rng_), 0.0f};
        world_.input().pushPointer({kSoakPointer, PointerPhase::Down, dragAt_});
        dragStep_ = 10;
    }
    void dragOn() {
        dragAt_ += dragBy_;
        // dragStep_ starts at 10, so the Down is followed by nine Moves and, on the tenth tick,
        // the Up, which leaves dragStep_ at 0 and frees tick() for the next action.
        if (--dragStep_ > 0)
            world_.input().pushPointer({kSoakPointer, PointerPhase::Move, dragAt_});
        else
            world_.input().pushPointer({kSoakPointer, PointerPhase::Up, dragAt_});
    }

    void holdKey(double now) {
        if (!heldKey_.empty()) return;
        heldKey_ = kKeys[std::uniform_int_distribution<int>(0, 4)(rng_)];
        world_.input().setKey(heldKey_, true);
        keyUpAt_ = now + std::uniform_real_distribution<double>(0.2, 0.8)(rng_);
    }

    World& world_;
    std::mt19937 rng_;
    BotFinger finger_{kSoakPointer + 1, 0.2};
    double nextAt_ = 0.0;
    double memoryAt_ = 0.0;
    std::string heldKey_;
    double keyUpAt_ = 0.0;
    int dragStep_ = 0;
    Vec2 dragAt_{0.0f};
    Vec2 dragBy_{0.0f};
};

} // namespace

void installSoak(World& world, unsigned seed) {
    auto soak = std::make_shared<Soak>(world, seed);
    world.setService(soak);
    world.addHook(Phase::Input, HookOrder::Automation, [raw = soak.get()] { raw->tick(); });
}

} // namespace gw
