// The renderer service on a hidden window: scene components to pixels, overlays, screenshots, window
// keys and the inspector. Skips without a display.
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Renderer.h"

#include <array>
#include <epoxy/gl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <stb_image.h>

using namespace gw;
namespace fs = std::filesystem;

namespace {

// Builds a world with a hidden 128 x 96 window and a camera looking at the origin over a blue
// background, so a box shows up as a change of colour in the middle pixel. Drawing happens inside
// world.step: a test changes the scene or queues a screenshot, steps, and then reads the result
// back.
class GlRenderer : public ::testing::Test {
protected:
    void SetUp() override {
        registerRenderTypes(world.types());
        RendererOptions o;
        o.window.width = 128;
        o.window.height = 96;
        o.window.hidden = true;
        o.window.vsync = false;
        o.window.resizable = false;
        o.screenshotDirectory = dir.string();
        fs::create_directories(dir);
        std::string error;
        renderer = Renderer::create(world, o, &error);
        // Skipping here leaves the test body unrun and camera null, but TearDown still runs, which
        // is why it checks renderer before calling GL.
        if (!renderer) GTEST_SKIP() << "no GL window: " << error;
        GameObject& cam = world.scene().createObject("Camera");
        cam.transform().setPosition({0, 0, -5});
        camera = &cam.addComponent<Camera>();
        camera->clearFlags = CameraClear::SolidColor;
        camera->backgroundColor = {0, 0, 1, 1};
    }
    void TearDown() override {
        if (renderer) {
            EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        }
        fs::remove_all(dir);
    }
    // A camera 10 m above the box looking down, drawing into a square texture of `size` pixels.
    Camera& mapCamera(int size) {
        GameObject& o = world.scene().createObject("Map");
        o.transform().setPosition({0, 10, 0});
        o.transform().setLocalEulerAngles({90, 0, 0});
        auto& map = o.addComponent<Camera>();
        map.targetTextureWidth = size;
        map.targetTextureHeight = size;
        return map;
    }
    // Returns the material, so a test can change the colour between frames and still reach the
    // object through gameObject(). The box stays at its default place, in the centre of the main
    // camera's view.
    Material& box(Color color) {
        GameObject& o = world.scene().createObject("Box");
        o.addComponent<MeshRenderer>();
        auto& m = o.addComponent<Material>();
        m.color = color;
        // Without lighting the colour reaches the picture unshaded, which the tight thresholds of
        // 240 and 15 rely on.
        m.unlit = true;
        return m;
    }
    // Pixel of a PNG written by the renderer, from the top left.
    static std::array<int, 4> pixel(const fs::path& file, int x, int y) {
        int w = 0, h = 0, n = 0;
        unsigned char* data = stbi_load(file.string().c_str(), &w, &h, &n, 4);
        if (!data) return {-1, -1, -1, -1};
        // Four channels were requested, so a pixel takes 4 bytes whatever the file holds. For (64,
        // 48) in an image 128 wide the offset is (48 * 128 + 64) * 4 = 24832.
        const unsigned char* p = data + (std::size_t(y) * w + x) * 4;
        std::array<int, 4> out{p[0], p[1], p[2], p[3]};
        stbi_image_free(data);
        return out;
    }

    fs::path dir = fs::temp_directory_path() / ("gw_render_test_" + std::to_string(::getpid()));
    World world;
    // Declared after world, so the fixture lets go of its share before the world it was created on
    // is destroyed.
    std::shared_ptr<Renderer> renderer;
    Camera* camera = nullptr;
};

} // namespace

TEST_F(GlRenderer, IsTheWorldsServiceAndDrawsTheSceneInTheRenderPhase) {
    EXPECT_EQ(world.service<Renderer>(), renderer.get());
    EXPECT_FALSE(world.headless());
    box({1, 0, 0, 1});
    fs::path shot = dir / "scene.png";
    renderer->requestScreenshot(shot.string());
    world.step(1.0f / 60.0f);
    ASSERT_TRUE(fs::exists(shot)) << renderer->lastScreenshotError();
    EXPECT_EQ(renderer->lastScreenshotPath(), shot.string());
    auto centre = pixel(shot, 64, 48);
    EXPECT_GT(centre[0], 240);
    EXPECT_LT(centre[2], 15);
    auto corner = pixel(shot, 1, 1);
    EXPECT_GT(corner[2], 240);
    EXPECT_EQ(corner[3], 255);
}

TEST_F(GlRenderer, HiddenObjectsAndFadedMaterialsAreNotDrawn) {
    Material& m = box({1, 0, 0, 1});
    m.gameObject().setActive(false);
    fs::path shot = dir / "hidden.png";
    renderer->requestScreenshot(shot.string());
    world.step(1.0f / 60.0f);
    EXPECT_GT(pixel(shot, 64, 48)[2], 240);
    m.gameObject().setActive(true);
    // Half red over the blue background gives about 255 * 0.5 = 128 in both channels; the
    // tolerance of 8 leaves room for rounding.
    m.SetAlpha(0.5f);
    renderer->requestScreenshot(shot.string());
    world.step(1.0f / 60.0f);
    auto half = pixel(shot, 64, 48);
    EXPECT_NEAR(half[0], 128, 8);
    EXPECT_NEAR(half[2], 128, 8);
}

TEST_F(GlRenderer, OverlaysDrawAfterTheSceneWithThePixelSizeAndCanBeRemoved) {
    box({1, 0, 0, 1});
    int seenW = 0, seenH = 0;
    // The lambda keeps references to seenW and seenH, so it must not be called once they are out
    // of scope. glClear obeys the scissor box, and the scissor test is switched off again so that
    // later drawing is not clipped.
    int id = renderer->addOverlay([&](int w, int h) {
        seenW = w;
        seenH = h;
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, 0, w, h);
        glClearColor(0, 1, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
    });
    fs::path shot = dir / "overlay.png";
    renderer->requestScreenshot(shot.string());
    world.step(1.0f / 60.0f);
    EXPECT_EQ(seenW, renderer->pixelWidth());
    EXPECT_EQ(seenH, renderer->pixelHeight());
    EXPECT_GT(pixel(shot, 64, 48)[1], 240) << "the overlay is not on top of the scene";
    renderer->removeOverlay(id);
    renderer->requestScreenshot(shot.string());
    world.step(1.0f / 60.0f);
    EXPECT_LT(pixel(shot, 64, 48)[1], 15);
}

TEST_F(GlRenderer, AScheduledScreenshotWaitsForItsTime) {
    fs::path shot = dir / "later.png";
    // Due at about frame 30: the first 20 steps reach 0.33 s and the next 20 reach 0.67 s.
    renderer->scheduleScreenshot(shot.string(), 0.5);
    for (int i = 0; i < 20; ++i)
        world.step(1.0f / 60.0f);
    EXPECT_FALSE(fs::exists(shot));
    for (int i = 0; i < 20; ++i)
        world.step(1.0f / 60.0f);
    EXPECT_TRUE(fs::exists(shot));
    EXPECT_FALSE(renderer->screenshotPending());
}

TEST_F(GlRenderer, SeveralScheduledScreenshotsAreEachTakenAtTheirTime) {
    // Asked out of order; the first two fall due in one frame (the sixth, at 0.1 s).
    renderer->scheduleScreenshot((dir / "c.png").string(), 0.5);
    renderer->scheduleScreenshot((dir / "a.png").string(), 0.09);
    renderer->scheduleScreenshot((dir / "b.png").string(), 0.095);
    ASSERT_EQ(renderer->scheduledScreenshots().size(), 3u);
    // The list is kept in order of time, so a.png, asked for second, comes first.
    EXPECT_EQ(renderer->scheduledScreenshots()[0].path, (dir / "a.png").string());
    auto taken = [&] {
        std::string names;
        for (const char* n : {"a.png", "b.png", "c.png"})
            if (fs::exists(dir / n)) names += n[0];
        return names;
    };
    for (int i = 0; i < 5; ++i)
        world.step(1.0f / 60.0f);
    EXPECT_EQ(taken(), "");
    world.step(1.0f / 60.0f);
    EXPECT_EQ(taken(), "ab");
    EXPECT_TRUE(renderer->screenshotPending());
    // With these, 31 steps in all reach 0.517 s, just past the 0.5 s of c.png.
    for (int i = 0; i < 25; ++i)
        world.step(1.0f / 60.0f);
    EXPECT_EQ(taken(), "abc");
    EXPECT_FALSE(renderer->screenshotPending());
    EXPECT_TRUE(renderer->scheduledScreenshots().empty());
}

TEST_F(GlRenderer, AScreenshotThatCannotBeWrittenIsReportedNotFatal) {
    renderer->requestScreenshot("/nonexistent-dir/x.png");
    world.step(1.0f / 60.0f);
    EXPECT_NE(renderer->lastScreenshotError().find("/nonexistent-dir/x.png"), std::string::npos);
}

TEST_F(GlRenderer, WindowKeysTakeScreenshotsAndToggleTheInspector) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_F12;
    // handleEvent returns true when it uses the key. F12 queues a shot under a name the renderer
    // picks in screenshotDirectory, so the test asks for the path after the step.
    EXPECT_TRUE(renderer->handleEvent(e));
    world.step(1.0f / 60.0f);
    ASSERT_FALSE(renderer->lastScreenshotPath().empty());
    EXPECT_EQ(fs::path(renderer->lastScreenshotPath()).parent_path(), dir);
    EXPECT_TRUE(fs::exists(renderer->lastScreenshotPath()));

    e.key.keysym.sym = SDLK_F1;
    EXPECT_TRUE(renderer->handleEvent(e));
    EXPECT_TRUE(renderer->inspectorVisible());
    box({1, 0, 0, 1});
    for (int i = 0; i < 3; ++i)
        world.step(1.0f / 60.0f); // draws the ImGui overlay
    EXPECT_TRUE(renderer->handleEvent(e));
    EXPECT_FALSE(renderer->inspectorVisible());

    e.key.keysym.sym = SDLK_a;
    EXPECT_FALSE(renderer->handleEvent(e)) << "game keys pass through";
}

TEST_F(GlRenderer, AMapCameraRendersIntoItsOwnTexture) {
    box({1, 0, 0, 1});
    Camera& map = mapCamera(32);
    // 0 means no texture yet: it is made when the camera first draws, not when it is added.
    EXPECT_EQ(renderer->cameraTexture(map), 0u);
    world.step(1.0f / 60.0f);
    EXPECT_NE(renderer->cameraTexture(map), 0u);
    ASSERT_NE(renderer->cameraTarget(map), nullptr);
    EXPECT_EQ(renderer->cameraTarget(map)->width(), 32);
}

TEST_F(GlRenderer, TheMapImageShowsTheMapCamerasPictureOfTheFrameBefore) {
    Material& m = box({1, 0, 0, 1});
    Camera& map = mapCamera(16);
    map.orthographic = true;
    map.orthographicSize = 3;
    // Reads the texel at column 8, row 8, which starts at byte (8 * 16 + 8) * 4 = 544. The texture
    // name is asked for anew on each call, so the test does not depend on one texture serving all
    // frames.
    auto centre = [&] {
        std::vector<std::uint8_t> rgba(16 * 16 * 4);
        glBindTexture(GL_TEXTURE_2D, renderer->cameraTexture(map));
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        glBindTexture(GL_TEXTURE_2D, 0);
        const std::uint8_t* p = &rgba[(8 * 16 + 8) * 4];
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    world.step(1.0f / 60.0f);
    EXPECT_GT(centre()[0], 100) << "the only picture there is";
    m.color = {0, 1, 0, 1};
    // The shown picture lags one frame: step 2 draws green but still shows the red of step 1, and
    // step 3 shows the green. The first step has no earlier frame to show and so uses its own.
    world.step(1.0f / 60.0f);
    EXPECT_GT(centre()[0], 100) << "still the red box, finished a frame ago";
    EXPECT_LT(centre()[1], 60);
    world.step(1.0f / 60.0f);
    EXPECT_GT(centre()[1], 100) << "now the green one";
    EXPECT_LT(centre()[0], 60);
}

TEST_F(GlRenderer, ABrokenTerrainIsReportedAndSkipped) {
    std::vector<std::string> errors;
    world.log().setObserver([&](LogLevel level, std::string_view text) {
        if (level == LogLevel::Error) errors.emplace_back(text);
    });
    GameObject& o = world.scene().createObject("Hill");
    auto& mr = o.addComponent<MeshRenderer>();
    mr.mesh = MeshShape::Terrain;
    // A 3 by 3 terrain needs 9 heights and gets 3. Two steps follow, so a report made in each
    // frame would give two errors.
    mr.setHeights(3, 3, {0, 1, 2});
    world.step(1.0f / 60.0f);
    world.step(1.0f / 60.0f);
    ASSERT_EQ(errors.size(), 1u) << "reported once, not every frame";
    EXPECT_NE(errors[0].find("/Hill"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("needs 9 heights"), std::string::npos) << errors[0];
}
