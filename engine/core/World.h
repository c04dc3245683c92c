#pragma once
// One running game (or one test): clocks, objects, types, log, input and the engine services that
// modules register. There is no global engine state; everything hangs off a World.
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/DelayedCalls.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"

namespace gw {

/// Where a module's per-frame work runs within a frame.
enum class Phase {
    Input,          // 1. events collected, pointer events reach the UI
    FixedStep,      // 2. once per fixed step, after the components' fixedUpdate (physics steps here)
    AfterFixedStep, // 2. after the physics step of each fixed step (trigger callbacks)
    Update,         // 3. after the components' update
    LateUpdate,     // 5. after the components' lateUpdate
    Render,         // 6. window mode only
    EndOfFrame,     // 6. after destroyed objects are removed (scene loads happen here)
};

/// Who a hook works for, which orders the hooks of one phase: what writes the input state runs
/// before what reads it, so a key that a device, a script or the bot presses in a frame reaches the
/// UI in that same frame. Hooks of one order run in the order they were added.
enum class HookOrder {
    Devices,    // the window's keyboard, mouse, touch and gamepads write the input state
    Automation, // scripts, the player bot and the soak run press what a person presses
    Services,   // the engine's services: physics, audio, ads, analytics, scene loads, rendering
    Ui,         // the UI: reads what everything above wrote in this frame
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Scene& scene() { return *scene_; }
    TypeRegistry& types() { return types_; }
    const TypeRegistry& types() const { return types_; }
    Log& log() { return log_; }
    Input& input() { return input_; }
    RoutineScheduler& routines() { return routines_; }
    DelayedCalls& delayedCalls() { return delayedCalls_; }

    /// Engine services by type (the physics world, the renderer, the preferences store...).
    template <class T> void setService(std::shared_ptr<T> service) {
        services_[std::type_index(typeid(T))] = std::static_pointer_cast<void>(std::move(service));
    }
    template <class T> T* service() const {
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    using Hook = std::function<void()>;
    /// Within its phase a hook runs by its order, then in the order hooks were added. A hook added
    /// while its phase runs runs in that frame when its order has not yet passed. Returns an id for
    /// removeHook.
    int addHook(Phase phase, HookOrder order, Hook hook);
    void removeHook(int id);
    /// True when the world runs without a window (no Render phase).
    bool headless() const { return headless_; }
    void setHeadless(bool h) { headless_ = h; }

    /// Runs one frame of `realSeconds` in the engine's frame order.
    void step(float realSeconds);

    /// The trace: JSON lines for scripted scenarios. Events get frame, t and rt added.
    void setTraceSink(std::function<void(const nlohmann::json&)> sink);
    bool tracing() const { return static_cast<bool>(traceSink_); }
    void trace(nlohmann::json event);

    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

private:
    struct HookEntry {
        int id;
        Phase phase;
        HookOrder order;
        Hook hook;
    };
    void runHooks(Phase phase);

    TypeRegistry types_;
    Log log_;
    Time time_;
    Input input_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
    RoutineScheduler routines_;
    DelayedCalls delayedCalls_;
    std::unique_ptr<Scene> scene_;
    std::vector<HookEntry> hooks_;
    std::function<void(const nlohmann::json&)> traceSink_;
    int nextHook_ = 1;
    bool headless_ = true;
    bool quitRequested_ = false;
};

} // namespace gw
