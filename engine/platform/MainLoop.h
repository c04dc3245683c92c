#pragma once

namespace gw {

class World;

/// Runs frames until the world asks to quit or `quitAfter` seconds of real time have passed
/// (negative: no limit). Headless worlds run fixed 1/60 s frames as fast as the machine allows;
/// windowed worlds run on the wall clock (the renderer's buffer swap paces them). While tracing, a
/// windowed world writes a "frame" event after each frame: its duration in ms and the wall clock.
class MainLoop {
public:
    static constexpr float kHeadlessFrame = 1.0f / 60.0f;
    static void run(World& world, double quitAfter);
};

} // namespace gw
