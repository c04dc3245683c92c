#include "engine/platform/MainLoop.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>

#include "engine/core/World.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace gw {

namespace {

using Clock = std::chrono::steady_clock;

/// One windowed frame of `dt` seconds, started at `now`.
void windowedFrame(World& world, Clock::time_point now, float dt) {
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

#ifdef __EMSCRIPTEN__
// A page draws, and hears its input, only between the script's turns: the browser calls each frame
// (at its display's pace) instead of a loop that never returns.
struct PageLoop {
    World& world;
    double quitAfter;
    Clock::time_point last;
};

void pageFrame(void* arg) {
    auto& loop = *static_cast<PageLoop*>(arg);
    const bool limit =
        loop.quitAfter >= 0 && loop.world.time().realtimeSinceStartup() >= loop.quitAfter - 1e-9;
    if (loop.world.quitRequested() || limit) {
        emscripten_cancel_main_loop();
        delete &loop;
        return;
    }
    auto now = Clock::now();
    float dt = std::chrono::duration<float>(now - loop.last).count();
    loop.last = now;
    try {
        windowedFrame(loop.world, now, dt);
    } catch (const std::exception& e) {
        // Off the page's own stack there is no caller left to report to: say it and stop.
        std::fprintf(stderr, "groundwork: %s\n", e.what());
        emscripten_cancel_main_loop();
        delete &loop;
    }
}
#endif

} // namespace

void MainLoop::run(World& world, double quitAfter) {
    auto reachedLimit = [&] {
        return quitAfter >= 0 && world.time().realtimeSinceStartup() >= quitAfter - 1e-9;
    };
    if (world.headless()) {
        while (!world.quitRequested() && !reachedLimit())
            world.step(kHeadlessFrame);
        return;
    }
#ifdef __EMSCRIPTEN__
    // Does not return: the caller's frame (and what it holds on the stack) stays for the frames to use.
    emscripten_set_main_loop_arg(&pageFrame, new PageLoop{world, quitAfter, Clock::now()}, 0, 1);
#else
    auto last = Clock::now();
    while (!world.quitRequested() && !reachedLimit()) {
        auto now = Clock::now();
        float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        windowedFrame(world, now, dt);
    }
#endif
}

} // namespace gw
