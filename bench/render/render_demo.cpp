// Opens the render demo in a window. Options: --seconds S (0 runs until closed), --quality 0..3,
// --size WxH, --screenshot FILE [--screenshot-at SECONDS], --hidden, --inspector (the F1 overlay),
// --driving-controls MODE (the game's on-screen driving controls of that mode over the scene, read
// from --assets DIR, default "assets"; a finger holds the accelerator and, in mode 2, turns the wheel).
#include "RenderDemoScene.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetError.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/Camera.h"
#include "engine/render/Inspector.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/UiSystem.h"
#include "engine/vehicle/DrivingControls.h"
#include "engine/vehicle/VehicleTypes.h"

#include <cmath>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <epoxy/gl.h>
#include <string>

using namespace gw;

namespace {

// Exits with 2 for a bad command line, while failures at run time make main return 1. Since it
// never returns, callers need no fallback after it.
[[noreturn]] void usage(const std::string& problem) {
    std::fprintf(stderr,
                 "render_demo: %s\nusage: render_demo [--seconds S] [--quality 0..3] [--size WxH] "
                 "[--screenshot FILE [--screenshot-at SECONDS]] [--hidden] [--inspector]\n"
                 "       [--driving-controls 0|1|2] [--assets DIR]\n",
                 problem.c_str());
    std::exit(2);
}

// Reads the value after option `i` and moves `i` onto it, so the loop in main carries on behind
// the value. Ends the program through usage() when the value is absent or malformed.
double number(int& i, int argc, char** argv) {
    if (i + 1 >= argc) usage(std::string(argv[i]) + " needs a value");
    char* end = nullptr;
    double v = std::strtod(argv[++i], &end);
    // The whole argument must be consumed, so "3x" is refused instead of being read as 3. By now
    // `i` is on the value, hence i - 1 for the option's name.
    if (!end || *end) usage(std::string(argv[i - 1]) + " expects a number, got '" + argv[i] + "'");
    return v;
}

// The game's driving controls over the demo, held as a player would hold them.
bool showDrivingControls(World& world, const std::string& assetRoot, int mode) {
    // The prefab can hold physics and vehicle components, so their types are registered before it
    // is instantiated.
    registerPhysicsTypes(world.types());
    registerVehicleTypes(world.types());
    DrivingControls::of(world).setMode(mode);
    auto assets = std::make_shared<AssetDatabase>(assetRoot);
    try {
        assets->instantiate(world, "prefabs/ui/driving_controls.json");
    } catch (const AssetError& e) {
        std::fprintf(stderr, "render_demo: %s\n", e.what());
        return false;
    }
    // One frame runs first, so that the new controls are laid out before their screen rectangles
    // are asked for.
    world.step(1.0f / 60.0f);
    // Dereferenced without a check: buildRenderDemo() must have installed the UI system in this
    // world already.
    UiSystem& ui = *UiSystem::of(world);
    if (GameObject* gas = world.scene().find("//Accelerate")) ui.press(*gas);
    GameObject* wheel = world.scene().find("//SteeringWheel");
    // A layout without a steering wheel, or a wheel without a screen rectangle, skips the turn and
    // still counts as success.
    if (auto rect = wheel ? ui.screenRectOf(*wheel) : std::nullopt) {
        // A second finger takes the wheel at the top and turns it 50 degrees to the right.
        const Vec2 c = rect->center();
        // 0.4 of the width is inside the rim, which is at 0.5, so the finger stays on the wheel
        // throughout.
        const float radius = rect->size().x * 0.4f;
        const int finger = 77;
        ui.injectPointer(finger, PointerPhase::Down, c + Vec2(0, radius));
        for (int i = 1; i <= 10; ++i) {
            // Ten moves of 5 degrees each. The angle is measured from the top, so sine gives x and
            // cosine y; the last one ends at about (0.77, 0.64) times the radius. No Up follows,
            // which keeps the wheel held.
            const float a = 50.0f * float(i) / 10.0f * kPi / 180.0f;
            ui.injectPointer(finger, PointerPhase::Move, c + radius * Vec2(std::sin(a), std::cos(a)));
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    RendererOptions options;
    // A negative shotAt means no time was given; one is then derived from `seconds`.
    double seconds = 3, shotAt = -1;
    bool inspector = false;
    // -1 means no controls, because 0 is a valid mode.
    int drivingControls = -1;
    std::string shot, assetRoot = "assets";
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
        else if (a == "--driving-controls") {
            const double m = number(i, argc, argv);
            // Compared before the cast, so 1.5 is refused rather than cut down to mode 1.
            if (m != 0 && m != 1 && m != 2) usage("--driving-controls expects 0, 1 or 2");
            drivingControls = int(m);
        } else if (a == "--assets") {
            if (i + 1 >= argc) usage("--assets needs a folder");
            assetRoot = argv[++i];
        } else if (a == "--screenshot") {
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

    // Declared before the renderer, so it is destroyed after it and the renderer's reference to
    // the world stays valid to the end.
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
    if (!UiRenderer::install(world, assetRoot)) {
        std::fprintf(stderr, "render_demo: the UI could not be drawn\n");
        return 1;
    }
    // Comes after the UI renderer is installed and the demo is built, since it steps the world and
    // feeds pointers to its UI.
    if (drivingControls >= 0 && !showDrivingControls(world, assetRoot, drivingControls)) return 1;
    renderer->setInspectorVisible(inspector);
    if (inspector) renderer->inspector()->select(world.scene().find("/Road"));
    if (!shot.empty())
        renderer->scheduleScreenshot(shot, shotAt >= 0 ? shotAt : std::max(seconds - 0.1, 0.0));

    // The map camera's picture in the top right corner, as the game's map panel would show it.
    Ref<Camera> map = demo.mapCamera->ref<Camera>();
    // The renderer is captured by reference, so the variable must stay in place while overlays can
    // run. The camera is a handle, checked on each frame along with its target before drawing.
    renderer->addOverlay([&renderer, map](int w, int h) {
        if (!map) return;
        const RenderTarget* t = renderer->cameraTarget(*map);
        if (!t) return;
        // At 1280 x 720 the picture is 180 pixels square with its lower left corner at (1088,
        // 528), as GL counts y from the bottom.
        int size = std::min(w, h) / 4, margin = 12;
        glEnable(GL_SCISSOR_TEST);
        // Clearing inside a scissor box 3 pixels larger on each side leaves a white frame around
        // the picture. The test is switched off again so it does not clip what is drawn later.
        glScissor(w - size - margin - 3, h - size - margin - 3, size + 6, size + 6);
        glClearColor(1, 1, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
        t->blitTo(0, w - size - margin, h - size - margin, size, size);
    });

    // Started after all setup, so the average frame rate covers the loop alone.
    auto start = std::chrono::steady_clock::now();
    int frames = 0;
    while (renderer->pollEvents()) {
        // The scene advances by a fixed step while the exit below uses real time, so its apparent
        // speed follows the frame rate.
        world.step(1.0f / 60.0f);
        ++frames;
        double elapsed = world.time().realtimeSinceStartup();
        // A screenshot still waiting keeps the loop going: with --seconds 3 --screenshot-at 5 the
        // program runs past 3 seconds. Closing the window ends it regardless.
        if (seconds > 0 && elapsed >= seconds && !renderer->screenshotPending()) break;
    }
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("render_demo: %d frames in %.2f s (%.1f fps), last frame %.2f ms, %d draw calls\n", frames,
                wall, frames / wall, renderer->lastFrameMilliseconds(), renderer->stats().drawCalls);
    if (!shot.empty()) {
        // An empty path also counts as failure; that covers a window closed before the picture was
        // taken, and scripts see exit code 1.
        if (!renderer->lastScreenshotError().empty() || renderer->lastScreenshotPath().empty()) {
            std::fprintf(stderr, "render_demo: screenshot failed: %s\n",
                         renderer->lastScreenshotError().c_str());
            return 1;
        }
        std::printf("render_demo: screenshot %s\n", renderer->lastScreenshotPath().c_str());
    }
    return 0;
}
