#pragma once
// The render demo: a small road works site built from procedural parts, used by the demo program and
// the frame-time benchmark.
namespace gw {
class World;
class Camera;

struct RenderDemo {
    Camera* mapCamera = nullptr;
};

// Registers the render types if needed and builds the scene into the world.
RenderDemo buildRenderDemo(World& world);
} // namespace gw
