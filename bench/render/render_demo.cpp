// Opens the render demo in a window. Options: --seconds S (0 runs until closed), --quality 0..3,
// --size WxH, --screenshot FILE [--screenshot-at SECONDS], --hidden, --inspector (the F1 overlay).
#include "RenderDemoScene.h"

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Inspector.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <epoxy/gl.h>
#include <string>

using namespace gw;

namespace {

[[noreturn]] void usage(const std::string& problem) {
    std::fprintf(stderr,
                 "render_demo: %s\nusage: render_demo [--seconds S] [--quality 0..3] [--size WxH] "
                 "[--screenshot FILE [--screenshot-at SECONDS]] [--hidden] [--inspector]\n",
                 problem.c_str());
    std::exit(2);
}

double number(int& i, int argc, char** argv) {
    if (i + 1 >= argc) usage(std::string(argv[i]) + " needs a value");
    char* end = nullptr;
    double v = std::strtod(argv[++i], &end);
    if (!end || *end) usage(std::string(argv[i - 1]) + " expects a number, got '" + argv[i] + "'");
    return v;
}

} // namespace

int main(int argc, char** argv) {
    RendererOptions options;
    double seconds = 3, shotAt = -1;
    bool inspector = false;
    std::string shot;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--seconds")
            seconds = number(i, argc, argv);
        else if (a == "--quality")
            options.quality = int(number(i, argc, argv));
        else if (a == "--hidden")
            options.window.hidden = true;
        else if (a == "--inspector")
            inspector = true;
        else if (a == "--screenshot") {
            if (i + 1 >= argc) usage("--screenshot needs a file");
            shot = argv[++i];
        } else if (a == "--screenshot-at")
            shotAt = number(i, argc, argv);
        else if (a == "--size") {
            if (i + 1 >= argc ||
                std::sscanf(argv[i + 1], "%dx%d", &options.window.width, &options.window.height) != 2)
                usage("--size expects WxH");
            ++i;
        } else
            usage("unknown option '" + a + "'");
    }
    options.window.title = "Groundwork render demo";
    options.window.vsync = false;

    World world;
    RenderDemo demo = buildRenderDemo(world);
    std::string error;
    auto renderer = Renderer::create(world, options, &error);
    if (!renderer) {
        std::fprintf(stderr, "render_demo: %s\n", error.c_str());
        return 1;
    }
    std::printf("render_demo: %s, quality %d\n", renderer->window().glRendererName().c_str(),
                renderer->quality());
    renderer->setInspectorVisible(inspector);
    if (inspector) renderer->inspector()->select(world.scene().find("/Road"));
    if (!shot.empty())
        renderer->scheduleScreenshot(shot, shotAt >= 0 ? shotAt : std::max(seconds - 0.1, 0.0));

    // The map camera's picture in the top right corner, as the game's map panel would show it.
    Ref<Camera> map = demo.mapCamera->ref<Camera>();
    renderer->addOverlay([&renderer, map](int w, int h) {
        if (!map) return;
        const RenderTarget* t = renderer->cameraTarget(*map);
        if (!t) return;
        int size = std::min(w, h) / 4, margin = 12;
        glEnable(GL_SCISSOR_TEST);
        glScissor(w - size - margin - 3, h - size - margin - 3, size + 6, size + 6);
        glClearColor(1, 1, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
        t->blitTo(0, w - size - margin, h - size - margin, size, size);
    });

    auto start = std::chrono::steady_clock::now();
    int frames = 0;
    while (renderer->pollEvents()) {
        world.step(1.0f / 60.0f);
        ++frames;
        double elapsed = world.time().realtimeSinceStartup();
        if (seconds > 0 && elapsed >= seconds && !renderer->screenshotPending()) break;
    }
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("render_demo: %d frames in %.2f s (%.1f fps), last frame %.2f ms, %d draw calls\n", frames,
                wall, frames / wall, renderer->lastFrameMilliseconds(), renderer->stats().drawCalls);
    if (!shot.empty()) {
        if (!renderer->lastScreenshotError().empty() || renderer->lastScreenshotPath().empty()) {
            std::fprintf(stderr, "render_demo: screenshot failed: %s\n",
                         renderer->lastScreenshotError().c_str());
            return 1;
        }
        std::printf("render_demo: screenshot %s\n", renderer->lastScreenshotPath().c_str());
    }
    return 0;
}
