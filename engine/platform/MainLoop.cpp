#include "engine/platform/MainLoop.h"

#include <algorithm>
#include <chrono>

#include "engine/core/World.h"

namespace gw {

void MainLoop::run(World& world, double quitAfter) {
    auto reachedLimit = [&] {
        return quitAfter >= 0 && world.time().realtimeSinceStartup() >= quitAfter - 1e-9;
    };
    if (world.headless()) {
        while (!world.quitRequested() && !reachedLimit())
            world.step(kHeadlessFrame);
        return;
    }
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    while (!world.quitRequested() && !reachedLimit()) {
        auto now = Clock::now();
        float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        // A stalled frame (window dragged, debugger) is not replayed as one huge step.
        world.step(std::clamp(dt, 0.0f, 0.25f));
        if (world.tracing()) {
            // How long the frame took, and when it ended on the wall clock (for start-up times).
            auto end = Clock::now();
            auto wall = std::chrono::system_clock::now().time_since_epoch();
            world.trace({{"ev", "frame"},
                         {"ms", std::chrono::duration<double, std::milli>(end - now).count()},
                         {"epoch_ms", std::chrono::duration<double, std::milli>(wall).count()}});
        }
    }
}

} // namespace gw
