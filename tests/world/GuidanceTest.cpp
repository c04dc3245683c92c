// Route guidance and the map: the route line over the navigation mesh, the arrow line, the distance
// bar, the map camera and the route ends.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/prefs/PrefsStore.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/ui/UiImage.h"
#include "game/world/DestinationPath.h"
#include "game/world/Formini.h"
#include "game/world/GpsHandler.h"
#include "game/world/MiniMapController.h"
#include "game/world/ProgressBar.h"
#include "tests/world/WorldFixture.h"

namespace gw::test {
namespace {

// Checks route guidance by building a small scene, stepping the world and reading back what the
// guidance components wrote: line positions, a texture scale, an image's fill, a camera's
// transform. Each fixture adds its objects to the world and player that LivingWorldFixture
// provides. The components work during a step, so a test sets its inputs first, then steps or
// runs, then compares. RouteLineTest leaves both route ends unassigned, and each test decides
// which of them to set and how.
class RouteLineTest : public LivingWorldFixture {
protected:
    GpsHandler* gps = nullptr;
    LineRenderer* line = nullptr;
    GameObject* start = nullptr;
    GameObject* goal = nullptr;

    void SetUp() override {
        LivingWorldFixture::SetUp();
        // A solid player box would stand on the floor as an obstacle to the route; as a trigger it
        // leaves the floor open.
        player->getComponent<BoxCollider>()->setIsTrigger(true);
        GameObject& floor = world.scene().createObject("Floor");
        // The box is 1 high, so its top lies at y = 0, the height of both route ends.
        floor.transform().setPosition({0, -0.5f, 0});
        floor.addComponent<BoxCollider>().setSize(Vec3{60, 1, 60});
        // A wall the route has to go round.
        GameObject& wall = world.scene().createObject("Wall");
        // The wall covers x from -15 to 15 and the floor reaches 30 each way, so the straight line
        // from z = -10 to z = 10 is blocked but there is room to pass at both ends.
        wall.transform().setPosition({0, 1.5f, 0});
        wall.addComponent<BoxCollider>().setSize(Vec3{30, 3, 1});
        GameObject& g = world.scene().createObject("GPS");
        line = &g.addComponent<LineRenderer>();
        gps = &g.addComponent<GpsHandler>();
        gps->drawHeight = 0.4f;
        start = &world.scene().createObject("From");
        start->transform().setPosition({0, 0, -10});
        goal = &world.scene().createObject("Goal");
        goal->transform().setPosition({0, 0, 10});
    }
};

TEST_F(RouteLineTest, NothingIsDrawnUntilBothEndsAreSet) {
    gps->target = goal->ref();
    step(2);
    EXPECT_EQ(line->positionCount(), 0);
}

TEST_F(RouteLineTest, TheRouteGoesRoundTheWallAtTheDrawHeight) {
    gps->From = start->ref();
    gps->target = goal->ref();
    step();
    // A straight line through the wall would have only two points; a third means at least one
    // bend.
    ASSERT_GE(line->positionCount(), 3);
    for (const Vec3& p : line->positions)
        EXPECT_FLOAT_EQ(p.y, 0.4f);
    EXPECT_NEAR(line->positions.front().z, -10.0f, 0.5f);
    EXPECT_NEAR(line->positions.back().z, 10.0f, 0.5f);
}

TEST_F(RouteLineTest, ASearchWithNoCornersKeepsTheLastRoute) {
    gps->From = start->ref();
    gps->target = goal->ref();
    step();
    // This has to be a copy: a reference would follow later changes to the line, and the
    // comparison below would hold whatever happened.
    const std::vector<Vec3> before = line->positions;
    ASSERT_FALSE(before.empty());
    start->transform().setPosition({500, 0, 500}); // far off the mesh
    step(3);
    EXPECT_EQ(line->positions, before);
    EXPECT_EQ(gps->points, before);
}

TEST_F(RouteLineTest, RouteEndsRegisterOnEnableAndTheLastGoalWins) {
    GameObject& playerEnd = world.scene().createObject("PlayerEnd");
    // The ends stay inactive while they are built, so registration waits for setActive(true) and
    // finds IsPlayer already set.
    playerEnd.setActive(false);
    GameObject& child = world.scene().createObject("Tip", &playerEnd.transform());
    playerEnd.addComponent<Formini>().IsPlayer = true;
    GameObject& second = world.scene().createObject("SecondGoal");
    second.setActive(false);
    second.addComponent<Formini>();
    goal->setActive(false);
    goal->addComponent<Formini>();
    playerEnd.setActive(true);
    // The player's end registers its child, not itself, while the goals, which have no child,
    // register themselves.
    EXPECT_EQ(gps->From.get(), &child);
    goal->setActive(true);
    second.setActive(true);
    EXPECT_EQ(gps->target.get(), &second);
    // Registering again after the start was changed elsewhere.
    gps->From = {};
    // From was cleared above, so only a fresh registration on this second enable can bring the
    // child back.
    playerEnd.setActive(false);
    playerEnd.setActive(true);
    EXPECT_EQ(gps->From.get(), &child);
}

class ArrowLineTest : public LivingWorldFixture {};

TEST_F(ArrowLineTest, TheArrowRepeatsOncePerUnitAndGrowsWithAFartherGoal) {
    GameObject& a = world.scene().createObject("A");
    GameObject& b = world.scene().createObject("B");
    GameObject& far = world.scene().createObject("Far");
    // With A at the origin this is a 3-4-5 triangle, so the expected length is exactly 5.
    b.transform().setPosition({3, 0, 4});
    far.transform().setPosition({0, 0, 12});
    GameObject& o = world.scene().createObject("Arrow");
    auto& line = o.addComponent<LineRenderer>();
    auto& material = o.addComponent<Material>();
    auto& arrow = o.addComponent<DestinationPath>();
    arrow.line = line.ref<LineRenderer>();
    arrow.material = material.ref<Material>();
    arrow.pointA = a.ref();
    arrow.pointB = b.ref();
    step();
    ASSERT_EQ(line.positionCount(), 2);
    EXPECT_EQ(line.positions[1], Vec3(3, 0, 4));
    // The field holds the squared distance, 9 + 16 = 25; the texture's x scale is the root of it,
    // 5.
    EXPECT_FLOAT_EQ(arrow.sqrt, 25.0f);
    EXPECT_EQ(material.mainTextureScale, Vec2(5, 1));
    arrow.ChangePointB(&far);
    step();
    EXPECT_EQ(material.mainTextureScale, Vec2(12, 1));
}

class DistanceBarTest : public LivingWorldFixture {
protected:
    ProgressBar* bar = nullptr;
    UiImage* fill = nullptr;
    std::shared_ptr<PrefsStore> prefs = std::make_shared<PrefsStore>();

    // Sets the bar up for a run from the player's start to an end line at z = 100. A test that
    // needs a preference writes it before calling this, so the value is there when the bar reads
    // it.
    void makeBar() {
        world.setService(prefs);
        GameObject& end = world.scene().createObject("EndLine");
        end.transform().setPosition({0, 0, 100});
        GameObject& o = world.scene().createObject("Bar");
        fill = &o.addComponent<UiImage>();
        bar = &o.addComponent<ProgressBar>();
        bar->setEnabled(false); // as on the asset: Wait switches it on
        bar->uiFillImage = fill->ref<UiImage>();
        bar->playerTransform = player->ref();
        bar->endLineTransform = end.ref();
    }
};

TEST_F(DistanceBarTest, ReadsZeroAtTheStartAThreeQuarterShareHalfwayAndItsMostAtTheEnd) {
    makeBar();
    run(3.05);
    ASSERT_TRUE(bar->enabled());
    step();
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.0f);
    // This is a squared distance too: 100 * 100.
    EXPECT_FLOAT_EQ(bar->fullDistance, 10000.0f);
    player->transform().setPosition({0, 0, 50}); // halfway in straight distance
    step();
    // The share comes from squared distances: 50 * 50 = 2500 is left of 10000, so 1 - 0.25 = 0.75
    // is done. A complete run fills only 0.37 of the image, which gives 0.2775 here.
    EXPECT_FLOAT_EQ(fill->fillAmount(), float(0.37 * 0.75));
    player->transform().setPosition({0, 0, 100});
    step();
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.37f);
    // The player is now 200 from the end, and 1 - 40000 / 10000 would be -3, so the fill has to be
    // held at 0.
    player->transform().setPosition({0, 0, -100}); // beyond the start: shown empty
    step();
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.0f);
}

TEST_F(DistanceBarTest, ModeTwoNeverEnablesTheBar) {
    prefs->setInt("ModeSelection", 2);
    makeBar();
    // Longer than the 3.05 s after which the other test finds the bar enabled, so a late start
    // would show.
    run(4.0);
    EXPECT_FALSE(bar->enabled());
}

class MapCameraTest : public LivingWorldFixture {};

TEST_F(MapCameraTest, StaysStillForAQuarterSecondThenFollowsAndTurnsWithoutTilting) {
    player->transform().setPosition({30, 2, 40});
    GameObject& cam = world.scene().createObject("MapCamera");
    cam.transform().setPosition({0, 80, 0});
    const Quat startRotation = cam.transform().rotation();
    cam.addComponent<MiniMapController>();
    run(0.2);
    EXPECT_EQ(cam.transform().position(), Vec3(0, 80, 0));
    EXPECT_EQ(cam.transform().rotation(), startRotation);
    run(0.1);
    // Only x and z come from the player; the camera keeps its own height of 80 and ignores the
    // player's 2.
    EXPECT_EQ(cam.transform().position(), Vec3(30, 80, 40));
    // The player turns 90 degrees and pitches up a slope: the map turns 90 degrees, never tilts.
    player->transform().setEulerAngles({-15, 90, 4});
    step();
    // Looking straight down means forward is (0, -1, 0); pitch or roll taken over from the player
    // would bring y away from -1.
    const Vec3 down = cam.transform().forward();
    EXPECT_NEAR(down.y, -1.0f, 1e-5f);
    const Vec3 up = cam.transform().up(); // the top of the map is the player's heading
    EXPECT_NEAR(up.x, 1.0f, 1e-5f);
    EXPECT_NEAR(up.z, 0.0f, 1e-5f);
}

TEST_F(MapCameraTest, RevertLowersTheCameraByFiftyEachTime) {
    GameObject& cam = world.scene().createObject("MapCamera");
    cam.transform().setPosition({0, 120, 0});
    auto& map = cam.addComponent<MiniMapController>();
    run(0.3);
    map.RevertStuf();
    // The drop is complete after one step, and following keeps the new height: 120 - 50 = 70, then
    // 70 - 50 = 20.
    step();
    EXPECT_FLOAT_EQ(cam.transform().position().y, 70.0f);
    map.RevertStuf();
    step();
    EXPECT_FLOAT_EQ(cam.transform().position().y, 20.0f);
}

} // namespace
} // namespace gw::test
