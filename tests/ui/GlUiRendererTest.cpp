// The UI drawn over the scene on a hidden window: colours, a radial fill, text. Skips without a display.
#include <gtest/gtest.h>

#include <epoxy/gl.h>
#include <filesystem>
#include <stb_image.h>
#include <unistd.h>

#include "UiFixture.h"
#include "engine/input/KeyMap.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Renderer.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/UiRenderer.h"

using namespace gw;
namespace fs = std::filesystem;

namespace {

// Renders real frames in a hidden 256 x 144 window and checks single pixels of the result. SetUp
// builds the renderer, installs the UI drawing and adds a camera that clears to blue; each test
// then places controls, calls shoot() to step the world and load the screenshot, and reads colours
// with at(). A blue pixel therefore means that no UI was drawn there. at() reads the picture from
// the latest shoot(), so a change to the controls shows up only after another call.
class GlUi : public gw::test::UiFixture {
protected:
    void SetUp() override {
        registerRenderTypes(world.types());
        RendererOptions o;
        o.window.width = 256;
        o.window.height = 144;
        o.window.hidden = true;
        o.window.vsync = false;
        o.window.resizable = false;
        std::string error;
        renderer = Renderer::create(world, o, &error);
        // A skip in SetUp keeps the test body from running, but TearDown still runs, which is why
        // it checks renderer for null.
        if (!renderer) GTEST_SKIP() << "no GL window: " << error;
        // The tests name exact pixels, so the framebuffer must match the requested size; display
        // scaling would shift every sample point.
        if (renderer->pixelWidth() != 256 || renderer->pixelHeight() != 144) GTEST_SKIP() << "scaled window";
        ASSERT_TRUE(UiRenderer::install(world));
        canvas->referenceResolution = Vec2(256, 144); // one canvas unit per pixel
        GameObject& cam = world.scene().createObject("Camera");
        cam.transform().setPosition({0, 0, -5});
        auto& camera = cam.addComponent<Camera>();
        camera.clearFlags = CameraClear::SolidColor;
        camera.backgroundColor = {0, 0, 1, 1};
        fs::create_directories(dir);
    }
    void TearDown() override {
        if (renderer) {
            EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        }
        fs::remove_all(dir);
    }
    /// Draws one frame and keeps its picture.
    void shoot() {
        const fs::path shot = dir / "ui.png";
        // The request comes before the step because the frame drawn in that step is the one saved.
        // The step also advances the world by a sixtieth of a second.
        renderer->requestScreenshot(shot.string());
        world.step(1.0f / 60.0f);
        int n = 0;
        // Asking for 4 channels makes the data RGBA whatever the file holds, which the size below
        // and the indexing in at() rely on.
        unsigned char* data = stbi_load(shot.string().c_str(), &w, &h, &n, 4);
        ASSERT_NE(data, nullptr) << renderer->lastScreenshotError();
        pixels.assign(data, data + std::size_t(w) * std::size_t(h) * 4);
        stbi_image_free(data);
    }
    /// Colour at a UI point (pixels from the lower-left corner).
    std::array<int, 4> at(int x, int y) const {
        // Image rows run from the top while UI points count from the bottom, so y is flipped: in a
        // picture 144 high, y = 0 reads row 143.
        const unsigned char* p = &pixels[(std::size_t(h - 1 - y) * std::size_t(w) + std::size_t(x)) * 4];
        return {p[0], p[1], p[2], p[3]};
    }

    // The process id keeps test processes running at the same time from sharing, and deleting, one
    // folder.
    fs::path dir = fs::temp_directory_path() / ("gw_ui_gl_test_" + std::to_string(::getpid()));
    std::shared_ptr<Renderer> renderer;
    std::vector<unsigned char> pixels;
    int w = 0, h = 0;
};

} // namespace

TEST_F(GlUi, DrawsImagesFillsAndTextOverTheScene) {
    GameObject& red = box("Red", Vec2(0, 0), Vec2(64, 64));
    red.addComponent<UiImage>().color = Color(1, 0, 0, 1);
    GameObject& spinner = box("spinnerImage", Vec2(100, 40), Vec2(64, 64));
    auto& fill = spinner.addComponent<UiImage>();
    fill.color = Color(0, 1, 0, 1);
    fill.type = ImageType::Filled;
    fill.fillMethod = FillMethod::Radial;
    fill.fillOrigin = FillOrigin::Top;
    fill.fillClockwise = true;
    fill.setFillAmount(0.25f); // the upper-right quarter
    GameObject& label = box("countdownText", Vec2(180, 60), Vec2(76, 60));
    Text& text = label.addComponent<Text>();
    text.fontSize = 40;
    text.setText("HI");
    shoot();

    auto r = at(32, 32);
    EXPECT_GT(r[0], 240);
    EXPECT_LT(r[2], 15);
    // The spinner's centre is (100 + 32, 40 + 32) = (132, 72); the samples lie 16 pixels from it
    // on each axis, well inside a quarter.
    auto upRight = at(132 + 16, 72 + 16);
    EXPECT_GT(upRight[1], 240) << "the filled quarter";
    auto upLeft = at(132 - 16, 72 + 16);
    EXPECT_LT(upLeft[1], 15) << "outside the fill";
    EXPECT_GT(upLeft[2], 240);
    // Counts pixels strong in both red and green. The blue background has neither, so only the
    // text can add to the sum.
    int ink = 0;
    for (int y = 60; y < 120; ++y)
        for (int x = 180; x < 256; ++x)
            ink += at(x, y)[0] > 200 && at(x, y)[1] > 200;
    EXPECT_GT(ink, 150) << "the text's white pixels";
    EXPECT_GT(at(5, 130)[2], 240); // the scene shows where there is no UI

    // Hidden objects are not drawn; the fill follows its amount.
    red.setActive(false);
    fill.setFillAmount(1.0f);
    shoot();
    // With the red box hidden, its middle shows the blue background again, so the red channel
    // drops.
    EXPECT_LT(at(32, 32)[0], 15);
    EXPECT_GT(at(132 - 16, 72 + 16)[1], 240);
}

TEST_F(GlUi, AScrollViewCutsItsPagesToItsRectangle) {
    // The view covers x 40..140, so pages are 100 wide: page 1 starts out at 140..240, and after
    // setPage(1) page 0 lies at -60..40. The samples at x = 190 and x = 20 fall inside those
    // hidden pages and would show their colour if the cut failed.
    GameObject& view = box("cityLevelsScroll", Vec2(40, 20), Vec2(100, 100));
    auto& sv = view.addComponent<ScrollView>();
    GameObject& content = box("Content", Vec2(0), Vec2(0), &view);
    sv.content = content.ref();
    for (int p = 0; p < 2; ++p) {
        GameObject& page = box("Page", Vec2(0), Vec2(0), &content);
        page.addComponent<UiImage>().color = p == 0 ? Color(1, 0, 0, 1) : Color(0, 1, 0, 1);
    }
    shoot();
    EXPECT_GT(at(90, 70)[0], 240);  // page 0 in the view
    EXPECT_GT(at(190, 70)[2], 240); // page 1 lies to the right, cut away
    sv.setPage(1);
    shoot();
    EXPECT_GT(at(90, 70)[1], 240);
    EXPECT_GT(at(20, 70)[2], 240); // page 0 is now left of the view, cut away
}

TEST_F(GlUi, TheFocusedControlIsFramedUntilThePointerIsUsed) {
    GameObject& a = box("A", Vec2(40, 40), Vec2(60, 40));
    a.addComponent<UiImage>().color = Color(1, 0, 0, 1);
    a.addComponent<Button>();
    GameObject& b = box("B", Vec2(150, 40), Vec2(60, 40));
    b.addComponent<UiImage>().color = Color(1, 0, 0, 1);
    b.addComponent<Button>();
    KeyMap::defaults().bind(world.input());
    FocusNavigator& nav = ui->navigator();
    // Focus set from code moves the focus without showing the frame; only a key press brings the
    // frame up.
    ASSERT_TRUE(nav.focus(a));
    shoot();
    EXPECT_EQ(at(30, 60), (std::array<int, 4>{0, 0, 255, 255})) << "no frame before a key is used";

    world.input().setKey("right", true); // the first key shows the focus where it is
    world.step(1.0f / 60.0f);
    // Released before the next step so that shoot() does not run with the key still held.
    world.input().setKey("right", false);
    shoot();
    // Just left of A (x 40..100): the white frame, 4 to 10 pixels out; none around B.
    const auto frame = at(33, 60);
    EXPECT_GT(frame[0], 200);
    EXPECT_GT(frame[1], 200);
    EXPECT_GT(frame[2], 200);
    // This point is 7 pixels left of B, as far out as the sample beside A. It would be white if
    // the first press had moved the focus right instead of only showing it.
    EXPECT_EQ(at(143, 60), (std::array<int, 4>{0, 0, 255, 255}));
    EXPECT_EQ(at(70, 60), (std::array<int, 4>{255, 0, 0, 255})) << "the control itself is not covered";

    // Presses and releases at the middle of B, which spans x 150..210 and y 40..80.
    ui->injectPointer(kMousePointer, PointerPhase::Down, Vec2(180, 60));
    ui->injectPointer(kMousePointer, PointerPhase::Up, Vec2(180, 60));
    shoot();
    EXPECT_EQ(at(33, 60), (std::array<int, 4>{0, 0, 255, 255})) << "hidden while the pointer is used";
}

// A scene's preparation keeps the atlases of its own texts and lets the others go with their
// textures; a text of a size let go is drawn again as before once it is back.
TEST_F(GlUi, PreparingAScenePartsWithTheAtlasesOfTextsNoLongerThere) {
    auto label = [&](const std::string& name, Vec2 corner, int size) -> Text& {
        Text& t = box(name, corner, Vec2(76, 60)).addComponent<Text>();
        t.fontSize = size;
        t.setText("HI");
        return t;
    };
    auto ink = [&] {
        int n = 0;
        for (int y = 60; y < 120; ++y)
            for (int x = 180; x < 256; ++x)
                n += at(x, y)[0] > 200 && at(x, y)[1] > 200;
        return n;
    };
    // A scene with something 3D in it: the renderer prepares the UI with it (a menu's is not).
    GameObject& crate = world.scene().createObject("Crate");
    crate.transform().setPosition({0, 0, 5});
    crate.addComponent<MeshRenderer>();
    Text& title = label("Title", Vec2(180, 60), 40);
    Text& hidden = label("Hidden", Vec2(0, 0), 24);
    hidden.gameObject().setActive(false);
    frames(1); // laid out
    renderer->prepare();
    EXPECT_EQ(ui->fonts().atlasCount(), 2u) << "the hidden text's size is made too";
    shoot();
    const int inkBefore = ink();
    EXPECT_GT(inkBefore, 150);

    world.scene().destroy(title.gameObject());
    world.scene().destroy(hidden.gameObject());
    label("Other", Vec2(0, 0), 30);
    frames(1);
    renderer->prepare();
    EXPECT_EQ(ui->fonts().atlasCount(), 1u);

    label("TitleAgain", Vec2(180, 60), 40);
    shoot();
    EXPECT_EQ(ui->fonts().atlasCount(), 2u);
    EXPECT_EQ(ink(), inkBefore);
}
