// Frame time of the render demo at 1280 x 720 for each quality preset, through whatever GL the machine
// has (Mesa's llvmpipe under xvfb-run on CI machines). Target: quality 1 at 30 fps or better.
#include "RenderDemoScene.h"

#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiRenderer.h"

#include <benchmark/benchmark.h>

using namespace gw;

static void BM_RenderDemoFrame(benchmark::State& state) {
    World world;
    buildRenderDemo(world);
    RendererOptions options;
    options.window.width = 1280;
    options.window.height = 720;
    options.window.hidden = true;
    options.window.vsync = false;
    options.window.resizable = false;
    options.quality = int(state.range(0));
    std::string error;
    auto renderer = Renderer::create(world, options, &error);
    if (!renderer) {
        state.SkipWithError(("no GL window: " + error).c_str());
        return;
    }
    UiRenderer::install(world); // the demo's panel is part of the frame
    for (int i = 0; i < 10; ++i)
        world.step(1.0f / 60.0f); // shaders, meshes and textures built
    for (auto _ : state) {
        renderer->pollEvents();
        world.step(1.0f / 60.0f); // scene update plus the Render phase, which waits for the GPU
    }
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draws"] = renderer->stats().drawCalls;
    state.SetLabel(renderer->window().glRendererName());
}
BENCHMARK(BM_RenderDemoFrame)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

BENCHMARK_MAIN();
