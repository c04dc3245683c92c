// Draws small scenes through the real GL path and reads the pixels back. Skips without a display.
#include "engine/render/GpuMesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/StaticBatcher.h"
#include "engine/render/Texture.h"
#include "engine/render/Window.h"

#include <algorithm>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

using namespace gw;

namespace {

// The window and the captured images share this small size, so the tests that scan whole pictures
// visit 19200 pixels.
constexpr int kW = 160, kH = 120;

// One hidden window serves the whole suite, while the renderer, cube, camera and packet are new
// for each test. A test fills packet_ and adjusts camera_, then calls draw(). The window outlives
// the fixture objects, so their GL resources are released while the context still exists.
class GlSceneRenderer : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        WindowOptions o;
        o.width = kW;
        o.height = kH;
        o.hidden = true;
        o.vsync = false;
        o.resizable = false;
        // The static raw pointer takes ownership, and TearDownTestSuite deletes it. On failure it
        // stays null and error_ carries the reason into the skip message.
        window_ = Window::open(o, &error_).release();
    }
    static void TearDownTestSuite() {
        delete window_;
        window_ = nullptr;
    }
    void SetUp() override {
        // The skip returns from SetUp, so renderer_ and cube_ stay null. GoogleTest then leaves
        // out the test body but still calls TearDown.
        if (!window_) GTEST_SKIP() << "no GL window: " << error_;
        renderer_ = std::make_unique<SceneRenderer>();
        QualityPreset q = QualityPreset::forLevel(1);
        // Pixel positions and colours are checked closely, so the scene is drawn at full window
        // resolution. A test that calls setQuality again with a plain preset loses this setting.
        q.resolutionScale = 1.0f;
        renderer_->setQuality(q);
        cube_ = std::make_unique<GpuMesh>(MeshBuilder::box({2, 2, 2}));
        // With no rotation the camera looks along +Z, so the front face of a cube at the origin is
        // 5 units away.
        camera_.position = {0, 0, -6};
        camera_.clear = CameraClear::SolidColor;
        camera_.background = {0, 0, 1, 1};
        packet_.environment.fog = false;
    }
    void TearDown() override {
        // A skipped test gets here too, and glGetError needs a live context. Meshes and textures
        // local to the test body are already destroyed, so errors from deleting them are caught as
        // well.
        if (window_) {
            EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        }
    }

    // The item stores the address of the mesh, so the mesh must live until the last draw. Items
    // are unlit by default, which lets a test predict the pixel from the surface colour alone.
    DrawItem item(const GpuMesh& mesh, Vec3 position, Color color, bool unlit = true) {
        DrawItem d;
        d.mesh = &mesh;
        d.model = glm::translate(Mat4(1.0f), position);
        d.surface.color = color;
        d.surface.unlit = unlit;
        return d;
    }
    Image draw() {
        // The camera is copied into the packet on the first draw. Later changes to camera_ have no
        // effect on that test, so it has to be set up before then. A test that fills
        // packet_.cameras itself keeps its own list.
        if (packet_.cameras.empty()) packet_.cameras.push_back(camera_);
        renderer_->render(packet_, kW, kH);
        // Framebuffer 0 is the window's own, so the capture shows what reached the window and not
        // an intermediate target.
        return Screenshot::capture(0, kW, kH);
    }
    static const std::uint8_t* at(const Image& img, int x, int y) { return img.pixel(x, y); }

    static Window* window_;
    static std::string error_;
    std::unique_ptr<SceneRenderer> renderer_;
    std::unique_ptr<GpuMesh> cube_;
    CameraView camera_;
    RenderPacket packet_;
};

Window* GlSceneRenderer::window_ = nullptr;
std::string GlSceneRenderer::error_;

} // namespace

// Red and blue are checked at both points: the centre must hold the cube's colour without the
// background's, and the corner the reverse.
TEST_F(GlSceneRenderer, ACubeAheadCoversTheCentreAndTheBackgroundStaysClear) {
    packet_.items.push_back(item(*cube_, {0, 0, 0}, {1, 0, 0, 1}));
    Image img = draw();
    EXPECT_GT(at(img, kW / 2, kH / 2)[0], 240);
    EXPECT_LT(at(img, kW / 2, kH / 2)[2], 15);
    EXPECT_GT(at(img, 2, 2)[2], 240);
    EXPECT_LT(at(img, 2, 2)[0], 15);
}

TEST_F(GlSceneRenderer, PositiveXAppearsOnTheRightAndPositiveYAtTheTop) {
    packet_.items.push_back(item(*cube_, {3, 0, 0}, {1, 0, 0, 1}));
    packet_.items.push_back(item(*cube_, {0, 2.5f, 0}, {0, 1, 0, 1}));
    Image img = draw();
    EXPECT_GT(at(img, kW * 3 / 4, kH / 2)[0], 240) << "the red cube at +X is not on the right";
    // Row 0 of the image is the top, so kH / 6 = 20 lies high in the picture.
    EXPECT_GT(at(img, kW / 2, kH / 6)[1], 240) << "the green cube at +Y is not at the top";
}

TEST_F(GlSceneRenderer, TheSunCastsAShadowOntoTheGround) {
    // Seen from straight above: a cube floating at x = -4 throws its shadow 8 m along +X under a
    // 45-degree sun, onto open ground on the right half of the picture. A smoothed shadow has a soft
    // rim (pixels part lit); a hard-edged one is either lit or not.
    GpuMesh ground(MeshBuilder::plane({60, 60}));
    // Ground and cube are lit, unlike the default, because an unlit surface would not show the
    // sun's shadow.
    packet_.items.push_back(item(ground, {0, 0, 0}, {1, 1, 1, 1}, false));
    packet_.items.push_back(item(*cube_, {-4, 8, 0}, {1, 1, 1, 1}, false));
    packet_.environment.sunDirection = glm::normalize(Vec3(1, -1, 0));
    camera_.position = {0, 20, 0};
    // A quarter turn about X swings the view from +Z down to -Y and leaves +X on the right of the
    // picture.
    camera_.rotation = glm::angleAxis(glm::radians(90.0f), Vec3(1, 0, 0));
    for (bool smooth : {true, false}) {
        SCOPED_TRACE(smooth ? "smooth" : "hard");
        // Starting from the current settings changes just the two shadow fields and keeps the full
        // resolution chosen in SetUp.
        QualityPreset q = renderer_->quality();
        q.smoothShadows = smooth;
        q.shadowMapSize = 128; // texels larger than pixels, so a soft rim is several pixels wide
        renderer_->setQuality(q);
        // The same scene is drawn with and without shadows, so the difference holds the shadow
        // alone. The cube's own pixels and the ground's shading cancel out.
        packet_.environment.sunShadows = true;
        Image shadowed = draw();
        packet_.environment.sunShadows = false;
        Image unshadowed = draw();
        // The darkest difference has to be known before part-lit pixels can be told apart, hence
        // two passes. If deepest is 100, a difference of 21 to 79 counts as part-lit, while open
        // ground at 0 and full shadow at 100 do not.
        int darker = 0, darkerLeft = 0, partly = 0, deepest = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                deepest = std::max(deepest, unshadowed.pixel(x, y)[0] - shadowed.pixel(x, y)[0]);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                int dark = unshadowed.pixel(x, y)[0] - shadowed.pixel(x, y)[0];
                // Smaller differences are ignored, so slight shading noise does not count as
                // shadow. The middle column belongs to neither half.
                bool d = dark > 40;
                if (d && x > kW / 2) ++darker;
                if (d && x < kW / 2) ++darkerLeft;
                if (dark > deepest / 5 && dark < deepest * 4 / 5) ++partly;
            }
        EXPECT_GT(darker, 100) << "no shadow where the sun throws it";
        // The sun shines towards +X, so a shadow in the left half would mean the light direction
        // is mirrored.
        EXPECT_EQ(darkerLeft, 0) << "shadow on the side the sun comes from";
        if (smooth)
            EXPECT_GT(partly, 20) << "no soft rim";
        else
            EXPECT_EQ(partly, 0) << "a hard-edged shadow has part-lit pixels";
    }
}

TEST_F(GlSceneRenderer, TransparentSurfacesBlendWithWhatIsBehind) {
    packet_.items.push_back(item(*cube_, {0, 0, 0}, {1, 0, 0, 0.5f}));
    packet_.items.back().surface.transparent = true;
    Image img = draw();
    const auto* p = at(img, kW / 2, kH / 2);
    // Half red over blue gives 0.5 * 255, about 128, in both channels. If the far side of the cube
    // were blended too, red would rise to about 191 and blue fall to about 64, and both checks
    // would fail.
    EXPECT_NEAR(p[0], 128, 6);
    EXPECT_NEAR(p[2], 128, 6);
}

TEST_F(GlSceneRenderer, TextureOffsetScrollsTheTexture) {
    // Left half black, right half white; a half-turn of offset swaps them.
    Image halves(64, 1);
    for (int x = 0; x < 64; ++x) {
        std::uint8_t v = x < 32 ? 0 : 255;
        // Three bytes make the grey value. Alpha is the fourth and is set apart, so that the black
        // half is opaque as well.
        std::fill_n(halves.pixel(x, 0), 3, v);
        halves.pixel(x, 0)[3] = 255;
    }
    Texture tex(halves);
    GpuMesh quad(MeshBuilder::plane({4, 4}));
    DrawItem d = item(quad, {0, 0, 0}, {1, 1, 1, 1});
    d.model = glm::rotate(Mat4(1.0f), glm::radians(-90.0f), Vec3(1, 0, 0)); // stand up, facing -Z
    d.surface.texture = &tex;
    packet_.items.push_back(d);
    // From this distance the quad spans the sample point used below, 20 pixels left of the centre.
    camera_.position = {0, 0, -4};
    Image before = draw();
    // The packet holds a copy of d, so the change has to be made there to reach the second draw.
    packet_.items[0].surface.textureOffset = {0.5f, 0};
    Image after = draw();
    // The black and white halves meet at the middle of the quad, so the sample is taken well to
    // the left of it. Taking the absolute difference makes the check independent of which half
    // starts on that side.
    int x = kW / 2 - 20, y = kH / 2;
    EXPECT_GT(std::abs(int(before.pixel(x, y)[0]) - int(after.pixel(x, y)[0])), 200);
}

TEST_F(GlSceneRenderer, ACameraRendersIntoATextureForAMapView) {
    RenderTarget target(64, 64);
    CameraView map = camera_;
    map.target = &target;
    // Green differs from the window camera's blue, so a green corner proves that the pixels came
    // from the target and not from the window.
    map.background = {0, 1, 0, 1};
    packet_.items.push_back(item(*cube_, {0, 0, 0}, {1, 0, 0, 1}));
    // Filling the list here stops draw() from adding its own camera. The map camera is drawn first
    // and the window camera follows, so the target's content must survive the second pass.
    packet_.cameras = {map, camera_};
    draw();
    Image rt = Screenshot::capture(target.resolvedFramebuffer(), 64, 64);
    EXPECT_GT(rt.pixel(32, 32)[0], 240);
    EXPECT_GT(rt.pixel(1, 1)[1], 240);
}

TEST_F(GlSceneRenderer, CamerasDrawInOrderAndAViewportLimitsWhereOneDraws) {
    CameraView inset = camera_;
    // The viewport is given in fractions of the window with its origin at the bottom left, so this
    // is the top right quarter: x from 80 to 160, and image rows 0 to 60.
    inset.viewport = {0.5f, 0.5f, 0.5f, 0.5f};
    inset.background = {1, 1, 0, 1};
    // The inset must come second, since the main camera clears the whole window and would wipe it
    // out. Green tells them apart: 255 in yellow, 0 in blue.
    packet_.cameras = {camera_, inset};
    Image img = draw();
    EXPECT_GT(at(img, kW - 5, 5)[1], 240); // top right: the inset's yellow
    EXPECT_LT(at(img, 5, kH - 5)[1], 15);  // bottom left: the main camera's blue
}

TEST_F(GlSceneRenderer, EveryQualityPresetRendersWithoutGlErrors) {
    GpuMesh ground(MeshBuilder::plane({40, 40}));
    packet_.items.push_back(item(ground, {0, -1, 0}, {1, 1, 1, 1}, false));
    packet_.items.push_back(item(*cube_, {0, 0, 0}, {1, 0, 0, 1}, false));
    for (int level = 0; level <= 3; ++level) {
        SCOPED_TRACE(level);
        // The preset is used unaltered, including its own resolution scale, so that path is
        // covered too.
        renderer_->setQuality(QualityPreset::forLevel(level));
        Image img = draw();
        // Reading the error inside the loop ties it to the level in the trace. TearDown could not
        // tell which level raised it.
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        EXPECT_GT(at(img, kW / 2, kH / 2)[0], 100);
    }
}

TEST_F(GlSceneRenderer, DrawDistanceCullsFarObjects) {
    QualityPreset q = QualityPreset::forLevel(0);
    q.resolutionScale = 1.0f;
    renderer_->setQuality(q);
    // The camera stands at z = -6, so the cube's centre is 56 units past the draw distance.
    // Enlarged 20 times its bounding radius is about 35, which leaves even its nearest point more
    // than 20 units too far.
    packet_.items.push_back(item(*cube_, {0, 0, q.drawDistance + 50}, {1, 0, 0, 1}));
    // The scale is applied before the translation, so the cube grows in place. At that size it
    // would cover the centre pixel if it were drawn.
    packet_.items.back().model = glm::scale(packet_.items.back().model, {20, 20, 20});
    Image img = draw();
    EXPECT_GT(at(img, kW / 2, kH / 2)[2], 240);
    EXPECT_EQ(renderer_->stats().culled, 1);
}

TEST_F(GlSceneRenderer, ACutOutTextureDropsTheTexelsUnderItsCutoff) {
    // Left half see-through, right half solid white, on a quad over the blue background.
    Image halves(64, 1);
    for (int x = 0; x < 64; ++x) {
        // Both halves are white and differ in alpha alone. If the cut-out failed, the left sample
        // would be white with red at 255, not blue.
        std::fill_n(halves.pixel(x, 0), 3, std::uint8_t(255));
        halves.pixel(x, 0)[3] = x < 32 ? 0 : 255;
    }
    Texture tex(halves);
    GpuMesh quad(MeshBuilder::plane({4, 4}));
    DrawItem d = item(quad, {0, 0, 0}, {1, 1, 1, 1});
    d.model = glm::rotate(Mat4(1.0f), glm::radians(-90.0f), Vec3(1, 0, 0));
    d.surface.texture = &tex;
    // Alpha 0 falls under the cutoff and 1 stays above it. The surface is not marked transparent,
    // so the blue has to come from dropped texels.
    d.surface.alphaCutoff = 0.5f;
    packet_.items.push_back(d);
    camera_.position = {0, 0, -4};
    Image img = draw();
    const auto* cut = at(img, kW / 2 - 20, kH / 2);
    const auto* kept = at(img, kW / 2 + 20, kH / 2);
    EXPECT_LT(cut[0], 40) << "the background shows through";
    EXPECT_GT(cut[2], 200);
    EXPECT_GT(kept[0], 200);
}

TEST_F(GlSceneRenderer, TheSkyFillsWhatNoSurfaceCoversAndStaysBehindThem) {
    camera_.clear = CameraClear::Sky;
    // The sky colours are all green, so the expected value does not depend on which part of the
    // sky a pixel shows. The black sun adds no red to it.
    packet_.environment.skyTop = {0, 1, 0};
    packet_.environment.skyHorizon = {0, 1, 0};
    packet_.environment.groundColor = {0, 1, 0};
    packet_.environment.sunColor = {0, 0, 0};
    packet_.items.push_back(item(*cube_, {0, 0, 0}, {1, 0, 0, 1}));
    // Half-transparent white over the red cube gives red 255 and green about 128. Over the sky it
    // would give red about 128 and green 255, so the centre checks fail if the sky covers the
    // cube.
    packet_.items.push_back(item(*cube_, {0, 0, -2}, {1, 1, 1, 0.5f}));
    packet_.items.back().surface.transparent = true;
    Image img = draw();
    const auto* centre = at(img, kW / 2, kH / 2);
    const auto* corner = at(img, 2, 2);
    EXPECT_GT(centre[0], 150) << "the cube, with the glass in front of it blending over it";
    EXPECT_LT(centre[1], 200);
    EXPECT_LT(corner[0], 40);
    EXPECT_GT(corner[1], 200) << "the sky";
}

TEST_F(GlSceneRenderer, AScaledDownSceneStillCoversTheWholeWindow) {
    QualityPreset q = QualityPreset::forLevel(0);
    // The scene is drawn at 80 by 60 and has to be stretched to the window. Copied at its own size
    // it would fill just a quarter, and some of the corners below would miss the background.
    q.resolutionScale = 0.5f;
    renderer_->setQuality(q);
    packet_.items.push_back(item(*cube_, {0, 0, 0}, {1, 0, 0, 1}));
    Image img = draw();
    for (auto [x, y] : {std::pair{1, 1}, {kW - 2, 1}, {1, kH - 2}, {kW - 2, kH - 2}}) {
        SCOPED_TRACE(testing::Message() << x << "," << y);
        EXPECT_GT(at(img, x, y)[2], 200) << "the background, scaled up to the corners";
    }
    EXPECT_GT(at(img, kW / 2, kH / 2)[0], 200);
}

TEST_F(GlSceneRenderer, ASpeckIsSkippedWhereThePresetSaysSoAndDrawnWhereNot) {
    GpuMesh speck(MeshBuilder::box({0.01f, 0.01f, 0.01f}));
    packet_.items.push_back(item(speck, {0, 0, 0}, {1, 0, 0, 1}));
    packet_.items.push_back(item(*cube_, {3, 0, 0}, {1, 0, 0, 1}));
    for (int level : {1, 2}) {
        SCOPED_TRACE(level);
        QualityPreset q = QualityPreset::forLevel(level);
        q.resolutionScale = 1.0f;
        renderer_->setQuality(q);
        draw();
        bool skips = q.smallestPixelRadius > 0.0f;
        // Level 1 must set a smallest radius and level 2 must not. Otherwise the two rounds would
        // test the same path.
        EXPECT_EQ(level == 1, skips);
        // The counts describe the latest render alone: the second round expects 0 culled after the
        // first round counted 1.
        EXPECT_EQ(renderer_->stats().culled, skips ? 1 : 0);
        EXPECT_EQ(renderer_->stats().drawCalls, skips ? 1 : 2) << "the cube is drawn either way";
    }
}

TEST_F(GlSceneRenderer, AReducedResolutionFactorStillFillsTheWindowWithTheWholeView) {
    // A cube at the right edge of the view must stay at the right edge of the window.
    packet_.items.push_back(item(*cube_, {3.2f, 0, 0}, {1, 0, 0, 1}));
    Image full = draw();
    renderer_->setResolutionFactor(0.5f);
    Image half = draw();
    renderer_->setResolutionFactor(1.0f);
    // Finds the first and last red column on the middle row, or -1 for both if there is none.
    auto redColumns = [](const Image& img) {
        int first = -1, last = -1;
        for (int x = 0; x < kW; ++x)
            if (img.pixel(x, kH / 2)[0] > 150 && img.pixel(x, kH / 2)[2] < 100) {
                if (first < 0) first = x;
                last = x;
            }
        return std::pair{first, last};
    };
    auto [f0, f1] = redColumns(full);
    auto [h0, h1] = redColumns(half);
    // Without these checks two pictures with no cube would both give -1 and pass as equal.
    ASSERT_GE(f0, 0);
    ASSERT_GE(h0, 0);
    // At half resolution one rendered pixel covers two window columns, so an edge may shift
    // slightly. A cropped view would move the cube much further.
    EXPECT_NEAR(h0, f0, 3);
    EXPECT_NEAR(h1, f1, 3);
    EXPECT_GT(at(half, kW - 2, kH - 2)[2], 200) << "the background reaches the far corner";
    EXPECT_GT(at(half, 1, 1)[2], 200);
}

namespace {

// Three lit cubes turned, scaled and coloured differently, and a textured quad with an offset.
struct StillScene {
    GpuMesh quad{MeshBuilder::plane({4, 4})};
    MeshData cubeData = MeshBuilder::box({2, 2, 2});
    MeshData quadData = MeshBuilder::plane({4, 4});
    // The values are not used. Their addresses are distinct and stay the same while the scene
    // lives, so they serve as the identities of the items.
    int sources[8] = {};
};

} // namespace

TEST_F(GlSceneRenderer, MergedSurfacesLookTheSameAsTheSeparateOnes) {
    StillScene s;
    Image halves(64, 1);
    for (int x = 0; x < 64; ++x) {
        std::fill_n(halves.pixel(x, 0), 3, std::uint8_t(x < 32 ? 40 : 230));
        halves.pixel(x, 0)[3] = 255;
    }
    Texture tex(halves);
    auto cube = [&](Vec3 at, float turn, float scale, Color c, int source) {
        DrawItem d = item(*cube_, at, c, false);
        // Each cube is scaled, then turned, then placed. The uneven scale and the lighting make a
        // wrongly transformed normal show up as a difference in brightness.
        d.model = glm::scale(glm::rotate(d.model, glm::radians(turn), Vec3(0.3f, 1, 0.2f)),
                             Vec3(scale, 1.0f, 0.7f));
        d.meshData = &s.cubeData;
        d.source = &s.sources[source];
        return d;
    };
    // All in one cell of the batcher's grid (x and z from 0 to 40).
    packet_.items.push_back(cube({-2.5f, 0, 2}, 30, 1.0f, {1, 0.2f, 0.2f, 1}, 0));
    packet_.items.push_back(cube({0, -0.5f, 3}, -50, 0.6f, {0.2f, 1, 0.3f, 1}, 1));
    packet_.items.push_back(cube({2.5f, 0.5f, 2}, 75, 1.3f, {0.9f, 0.9f, 0.2f, 1}, 2));
    DrawItem q = item(s.quad, {0, 0, 6}, {1, 1, 1, 1}, false);
    q.model = glm::rotate(q.model, glm::radians(-90.0f), Vec3(1, 0, 0));
    q.surface.texture = &tex;
    q.surface.textureOffset = {0.25f, 0};
    q.surface.textureScale = {2.0f, 1.0f};
    q.meshData = &s.quadData;
    q.source = &s.sources[3];
    // The second copy gets its own place and source below but keeps the texture, offset and scale,
    // so both quads can share a batch.
    packet_.items.push_back(q);
    packet_.items.push_back(q);
    packet_.items.back().model = glm::translate(Mat4(1.0f), Vec3(0, 3, 6)) *
                                 glm::rotate(Mat4(1.0f), glm::radians(-90.0f), Vec3(1, 0, 0));
    packet_.items.back().source = &s.sources[4];
    // Multiplying from the left shifts the items along the world axes and not along their own
    // turned ones. Their centres end up at x 7.5 to 12.5 and z 12 to 16, clear of the cell border
    // at 0.
    for (auto& d : packet_.items)
        d.model = glm::translate(Mat4(1.0f), Vec3(10, 0, 10)) * d.model;
    camera_.position = {10, 1, 4};
    // The reference has to be drawn first, because apply() replaces the packet's items with the
    // merged ones.
    Image separate = draw();

    StaticBatcher batcher;
    // With true the items merge on the first call, with no frames of waiting.
    batcher.apply(packet_.items, true);
    ASSERT_EQ(packet_.items.size(), 2u) << "one batch of cubes, one of textured quads";
    EXPECT_EQ(batcher.mergedItems(), 5);
    Image merged = draw();
    // The largest difference in one colour channel decides, so a small wrong patch cannot hide in
    // an average.
    int worst = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            for (int c = 0; c < 3; ++c)
                worst = std::max(worst, std::abs(int(separate.pixel(x, y)[c]) - int(merged.pixel(x, y)[c])));
    EXPECT_LE(worst, 4);
}

namespace {

struct Change {
    const char* name;
    std::function<void(std::vector<DrawItem>&)> apply; // done to the items' second member
    bool stillThere;
};

} // namespace

TEST_F(GlSceneRenderer, AChangedMemberIsDrawnAloneAndTheRestStayMerged) {
    // Each change names how the second cube differs after the merge. In the first, model[3] is the
    // translation column, so the cube rises by half a unit.
    const Change changes[] = {
        {"moved", [](auto& items) { items[1].model[3].y += 0.5f; }, true},
        {"recoloured",
         [](auto& items) {
             items[1].surface.color = {0, 1, 0, 1};
         },
         true},
        {"turned see-through", [](auto& items) { items[1].surface.transparent = true; }, true},
        {"gone", [](auto& items) { items.erase(items.begin() + 1); }, false},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        StillScene s;
        // Rebuilds the four items for each frame with the same sources, so the batcher has to
        // recognise them by source across separate lists. The cubes are 2 wide and 3 apart and do
        // not touch.
        auto fresh = [&] {
            std::vector<DrawItem> items;
            for (int i = 0; i < 4; ++i) {
                DrawItem d = item(*cube_, {float(i) * 3.0f, 0, 0}, {1, 0, 0, 1}, false);
                d.meshData = &s.cubeData;
                d.source = &s.sources[i];
                items.push_back(d);
            }
            return items;
        };
        StaticBatcher::Settings settings;
        // With a value of 3, three calls leave the four items alone and the fourth merges them
        // into one.
        settings.settleFrames = 3;
        StaticBatcher batcher(settings);
        std::vector<DrawItem> items;
        for (int frame = 0; frame < 3; ++frame) {
            items = fresh();
            batcher.apply(items);
            EXPECT_EQ(items.size(), 4u) << "not merged before they have stood still for three frames";
        }
        items = fresh();
        batcher.apply(items);
        ASSERT_EQ(items.size(), 1u);

        items = fresh();
        change.apply(items);
        batcher.apply(items);
        // Sources are compared by address. A changed cube must keep its own item, while a removed
        // one must leave none behind.
        const void* changed = &s.sources[1];
        int alone = int(std::count_if(items.begin(), items.end(),
                                      [&](const DrawItem& d) { return d.source == changed; }));
        EXPECT_EQ(alone, change.stillThere ? 1 : 0);
        EXPECT_EQ(batcher.mergedItems(), 3) << "the other three merged again in the same frame";
        EXPECT_EQ(items.size(), change.stillThere ? 2u : 1u);
        // And the batch draws: the first cube, merged, is in the middle of the view.
        packet_.items = items;
        Image img = draw();
        const auto* centre = at(img, kW / 2, kH / 2);
        // The cube is lit, so its red is below 255 and the limit is loose. The background has blue
        // at 255, well above the limit on the next line.
        EXPECT_GT(centre[0], 80);
        EXPECT_LT(centre[2], 60) << "the cube, not the background";
    }
}
