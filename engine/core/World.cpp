/*
 * Drives one game world frame by frame. A frame advances the clocks and input, runs the fixed
 * steps that are due, updates the scene, resumes routines and delayed calls, renders unless
 * headless, then removes destroyed objects. Modules join in through hooks, which run between these
 * stages by phase and order. When a trace sink is set, events reach it stamped with the clocks.
 */
#include "engine/core/World.h"

#include <algorithm>

namespace gw {

// Members are built in the order the class declares them, so time_ and log_ exist before routines_
// and delayedCalls_ take them. hooks_ comes after scene_, so the Scene constructor must not add
// hooks.
World::World() : routines_(time_, log_), delayedCalls_(time_, log_), scene_(std::make_unique<Scene>(*this)) {}

World::~World() {
    // Objects go first, through their whole life cycle (disable, destroy), while the services they
    // talk to are still there; survivors of scene loads go too.
    scene_->destroyAll();
    scene_->flushDestroyed();
    scene_.reset();
    hooks_.clear();
    services_.clear();
}

int World::addHook(Phase phase, HookOrder order, Hook hook) {
    int id = nextHook_++;
    hooks_.push_back({id, phase, order, std::move(hook)});
    return id;
}

void World::removeHook(int id) {
    hooks_.erase(std::remove_if(hooks_.begin(), hooks_.end(), [&](const HookEntry& h) { return h.id == id; }),
                 hooks_.end());
}

void World::runHooks(Phase phase) {
    // One pass an order over the few hooks there are (a dozen), by index: a hook may add hooks.
    for (int order = int(HookOrder::Devices); order <= int(HookOrder::Ui); ++order)
        for (std::size_t i = 0; i < hooks_.size(); ++i)
            if (hooks_[i].phase == phase && int(hooks_[i].order) == order) {
                // Called through a copy: a hook that adds another may make hooks_ reallocate,
                // which would destroy the function while it runs.
                Hook h = hooks_[i].hook;
                h();
            }
}

void World::step(float realSeconds) {
    time_.beginFrame(realSeconds);
    input_.beginFrame();
    runHooks(Phase::Input);
    input_.advanceAxes(time_.deltaTime());

    int steps = time_.takeFixedSteps();
    for (int i = 0; i < steps; ++i) {
        // While this is set, deltaTime() returns the fixed 0.02 s instead of the frame's own
        // delta.
        time_.setInFixedStep(true);
        time_.advanceFixed();
        scene_->runFixedUpdate();
        runHooks(Phase::FixedStep);
        runHooks(Phase::AfterFixedStep);
        time_.setInFixedStep(false);
    }

    scene_->runUpdate();
    runHooks(Phase::Update);
    routines_.resumeDue();
    delayedCalls_.runDue();
    scene_->runLateUpdate();
    runHooks(Phase::LateUpdate);
    if (!headless_) runHooks(Phase::Render);
    scene_->flushDestroyed();
    runHooks(Phase::EndOfFrame);
}

void World::setTraceSink(std::function<void(const nlohmann::json&)> sink) {
    traceSink_ = std::move(sink);
    if (traceSink_) {
        time_.onTimeScaleChanged([this](float v) { trace({{"ev", "timescale"}, {"value", v}}); });
        log_.setObserver([this](LogLevel level, std::string_view text) {
            trace({{"ev", "log"}, {"level", toString(level)}, {"text", std::string(text)}});
        });
    } else {
        time_.onTimeScaleChanged({});
        log_.setObserver({});
    }
}

void World::trace(nlohmann::json event) {
    if (!traceSink_) return;
    nlohmann::json line;
    line["frame"] = time_.frameCount();
    line["t"] = time_.time();
    line["rt"] = time_.realtimeSinceStartup();
    // Copied after the stamps, so an event with its own "t" replaces the clock's value.
    for (auto it = event.begin(); it != event.end(); ++it)
        line[it.key()] = it.value();
    traceSink_(line);
}

} // namespace gw
