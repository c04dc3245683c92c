// Route guidance and the map: the route line over the navigation mesh, the arrow line, the distance
// bar, the map camera, the route ends and the route through a task's several targets.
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
#include "game/world/RouteTargets.h"
#include "tests/world/WorldFixture.h"

namespace gw::test {
namespace {

// Scene for the route line: a floor, a wall across the middle, and an empty start and goal on
// opposite sides of it. SetUp leaves the handler's From and target unset, so a test wires the ends
// itself, or lets Formini do it, before it steps the world.
class RouteLineTest : public LivingWorldFixture {
protected:
    GpsHandler* gps = nullptr;
    LineRenderer* line = nullptr;
    GameObject* start = nullptr;
    GameObject* goal = nullptr;

    void SetUp() override {
        LivingWorldFixture::SetUp();
        // The fixture's player stands at the origin, on the straight way from start to goal. As a
        // trigger its box is not solid, which leaves the floor and the wall as the solid shapes
        // set up here.
        player->getComponent<BoxCollider>()->setIsTrigger(true);
        GameObject& floor = world.scene().createObject("Floor");
        floor.transform().setPosition({0, -0.5f, 0});
        // The centre at -0.5 and the height of 1 put the top face at y 0, where start and goal
        // lie. The floor ends at x and z of 30 either way.
        floor.addComponent<BoxCollider>().setSize(Vec3{60, 1, 60});
        // A wall the route has to go round.
        GameObject& wall = world.scene().createObject("Wall");
        wall.transform().setPosition({0, 1.5f, 0});
        // Solid from x -15 to 15 and z -0.5 to 0.5, so it cuts the straight line at x 0 from z -10
        // to 10. A strip 15 wide stays open past each end.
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
    // Only the goal is given and From stays empty: one end must not produce a line, even after two
    // steps.
    gps->target = goal->ref();
    step(2);
    EXPECT_EQ(line->positionCount(), 0);
}

TEST_F(RouteLineTest, TheRouteGoesRoundTheWallAtTheDrawHeight) {
    gps->From = start->ref();
    gps->target = goal->ref();
    step();
    // Two points would be a straight line through the wall; going round needs both ends and at
    // least one bend.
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
    const std::vector<Vec3> before = line->positions;
    // Without this check two empty lists would compare equal below, and the test would pass with
    // no route ever found.
    ASSERT_FALSE(before.empty());
    start->transform().setPosition({500, 0, 500}); // far off the mesh
    step(3);
    EXPECT_EQ(line->positions, before);
    // The handler's own points must survive the failed searches as well as the drawn line.
    EXPECT_EQ(gps->points, before);
}

TEST_F(RouteLineTest, RouteEndsRegisterOnEnableAndTheLastGoalWins) {
    GameObject& playerEnd = world.scene().createObject("PlayerEnd");
    // Switched off before Formini is added, so that registering waits for setActive(true), when
    // IsPlayer is already set and the child exists.
    playerEnd.setActive(false);
    GameObject& child = world.scene().createObject("Tip", &playerEnd.transform());
    playerEnd.addComponent<Formini>().IsPlayer = true;
    GameObject& second = world.scene().createObject("SecondGoal");
    second.setActive(false);
    second.addComponent<Formini>();
    goal->setActive(false);
    goal->addComponent<Formini>();
    playerEnd.setActive(true);
    // A player end registers its child as From, not itself; the other kind, checked below,
    // registers its own object as target.
    EXPECT_EQ(gps->From.get(), &child);
    goal->setActive(true);
    second.setActive(true);
    // Both goals are now active, and the one enabled later has replaced the first.
    EXPECT_EQ(gps->target.get(), &second);
    // Registering again after the start was changed elsewhere.
    gps->From = {};
    // Only a fresh enable registers again, so the object goes off and on to refill the emptied
    // From.
    playerEnd.setActive(false);
    playerEnd.setActive(true);
    EXPECT_EQ(gps->From.get(), &child);
}

class ArrowLineTest : public LivingWorldFixture {};

TEST_F(ArrowLineTest, TheArrowRepeatsOncePerUnitAndGrowsWithAFartherGoal) {
    GameObject& a = world.scene().createObject("A");
    GameObject& b = world.scene().createObject("B");
    GameObject& far = world.scene().createObject("Far");
    // A 3-4-5 triangle: B is exactly 5 from A at the origin, which gives whole numbers to compare.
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
    // The field holds the squared length, 9 + 16 = 25, while the texture scale below uses the
    // length itself, 5.
    EXPECT_FLOAT_EQ(arrow.sqrt, 25.0f);
    EXPECT_EQ(material.mainTextureScale, Vec2(5, 1));
    // The new end shows after the next step: Far is 12 from A, so the arrow repeats 12 times.
    arrow.ChangePointB(&far);
    step();
    EXPECT_EQ(material.mainTextureScale, Vec2(12, 1));
}

class DistanceBarTest : public LivingWorldFixture {
protected:
    ProgressBar* bar = nullptr;
    UiImage* fill = nullptr;
    std::shared_ptr<PrefsStore> prefs = std::make_shared<PrefsStore>();

    // Called by each test instead of from SetUp, so that a test can store a preference before the
    // bar exists. The end line is 100 from the player, who starts at the origin.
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

// The fill is 0.37 times the share covered, where the share is 1 minus the squared distance left
// over the squared full distance. Squaring makes the bar run ahead of the straight distance.
TEST_F(DistanceBarTest, ReadsZeroAtTheStartAThreeQuarterShareHalfwayAndItsMostAtTheEnd) {
    makeBar();
    run(3.05);
    ASSERT_TRUE(bar->enabled());
    step();
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.0f);
    // Squared as well: 100 * 100, taken with the player still at the start.
    EXPECT_FLOAT_EQ(bar->fullDistance, 10000.0f);
    player->transform().setPosition({0, 0, 50}); // halfway in straight distance
    step();
    // 50 are left, so 2500 / 10000 = 0.25 remains and 0.75 is covered, giving a fill of 0.2775.
    EXPECT_FLOAT_EQ(fill->fillAmount(), float(0.37 * 0.75));
    player->transform().setPosition({0, 0, 100});
    step();
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.37f);
    // Now 200 away, so the formula would give 1 - 40000 / 10000 = -3; the fill must stop at zero.
    player->transform().setPosition({0, 0, -100}); // beyond the start: shown empty
    step();
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.0f);
}

TEST_F(DistanceBarTest, ModeTwoNeverEnablesTheBar) {
    prefs->setInt("ModeSelection", 2);
    makeBar();
    // Well past the 3.05 seconds after which the other test finds the bar on, so a bar still off
    // is not merely waiting.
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
    // 0.3 seconds in all, past the quarter second. The camera takes x and z from the player but
    // keeps its own height of 80, not the player's 2.
    run(0.1);
    EXPECT_EQ(cam.transform().position(), Vec3(30, 80, 40));
    // The player turns 90 degrees and pitches up a slope: the map turns 90 degrees, never tilts.
    player->transform().setEulerAngles({-15, 90, 4});
    step();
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
    // Gets past the opening quarter second in which the camera stays still, so the lowered height
    // can reach its position.
    run(0.3);
    map.RevertStuf();
    step();
    EXPECT_FLOAT_EQ(cam.transform().position().y, 70.0f);
    // The second call starts from the lowered height: 120 - 50 = 70, then 70 - 50 = 20.
    map.RevertStuf();
    step();
    EXPECT_FLOAT_EQ(cam.transform().position().y, 20.0f);
}

// A marker template as the asset module would give one: a plain object named after it.
class MarkerSource : public PrefabSource {
public:
    const std::string& path() const override { return path_; }
    // Each call makes a new object under the given parent, and the scene owns it; the source keeps
    // no reference.
    GameObject& instantiate(World& world, Transform* parent) const override {
        return world.scene().createObject("Marker", parent);
    }

private:
    std::string path_ = "test:marker";
};

// Scene for the task route: a start at the origin, a level and a group under it. Targets parented
// to the level count only if a test lists them; those under the group are found through it.
class RouteTargetsTest : public LivingWorldFixture {
protected:
    GpsHandler* gps = nullptr;
    GameObject* from = nullptr;
    GameObject* level = nullptr;
    GameObject* group = nullptr;
    RouteTargets* route = nullptr;

    void SetUp() override {
        LivingWorldFixture::SetUp();
        gps = &world.scene().createObject("GPS").addComponent<GpsHandler>();
        from = &world.scene().createObject("From");
        gps->From = from->ref();
        level = &world.scene().createObject("Level");
        group = &world.scene().createObject("Piles", &level->transform());
    }
    // A target with its own trigger volume, or with the trigger on a child (a patch, a pit).
    GameObject& target(const std::string& name, Vec3 at, Transform* parent, bool triggerOnChild = false) {
        GameObject& t = world.scene().createObject(name, parent);
        t.transform().setPosition(at);
        GameObject& holder = triggerOnChild ? world.scene().createObject("Work", &t.transform()) : t;
        holder.addComponent<BoxCollider>().setIsTrigger(true);
        return t;
    }
    // Adds the route to the level and fills its fields before the first step, so gps->target is
    // already chosen on return. The order of the vector is the order of guidance.
    RouteTargets& makeRoute(std::vector<GameObject*> ordered, bool markers = true) {
        route = &level->addComponent<RouteTargets>();
        for (GameObject* o : ordered)
            route->targets.push_back(o->ref());
        route->group = group->ref();
        if (markers) route->marker.source = std::make_shared<MarkerSource>();
        step();
        return *route;
    }
};

TEST_F(RouteTargetsTest, TheListedTargetsComeFirstInTheirOrderThenTheNearestOfTheGroup) {
    GameObject& bay = target("Bay", {0, 0, 40}, &level->transform());
    GameObject& far = target("Far", {0, 0, 30}, &level->transform());
    GameObject& a = target("A", {0, 0, 20}, &group->transform());
    GameObject& b = target("B", {0, 0, 8}, &group->transform());
    makeRoute({&bay, &far});
    EXPECT_EQ(gps->target.get(), &bay) << "in order, though another is nearer";
    // Switching the trigger off finishes a target just as hiding the object does; the steps below
    // use the second way.
    bay.getComponent<BoxCollider>()->setEnabled(false);
    step();
    EXPECT_EQ(gps->target.get(), &far);
    far.setActive(false);
    step();
    // From the origin B is 8 away and A 20, so B leads although A was created first.
    EXPECT_EQ(gps->target.get(), &b) << "then the nearest of the rest";
    b.setActive(false);
    step();
    EXPECT_EQ(gps->target.get(), &a);
    EXPECT_EQ(route->targetsLeft(), 1);
    a.setActive(false);
    step();
    EXPECT_EQ(route->current(), nullptr);
    EXPECT_EQ(route->targetsLeft(), 0);
}

TEST_F(RouteTargetsTest, AMarkerStandsOverEachTargetLeftAndGoesWhenItIsDone) {
    GameObject& pile = target("Pile", {5, 0.6f, 10}, &group->transform());
    GameObject& patch = target("Patch", {-5, 0, 12}, &group->transform(), true);
    // Nothing is listed, so both targets come from the group alone.
    makeRoute({});
    GameObject* overPile = route->markerOf(pile);
    GameObject* overPatch = route->markerOf(patch);
    ASSERT_NE(overPile, nullptr);
    ASSERT_NE(overPatch, nullptr);
    EXPECT_EQ(overPile->transform().position(), Vec3(5, 0.6f, 10));
    EXPECT_TRUE(overPile->activeInHierarchy());
    // A pressed patch switches its trigger off; a pushed pile hides itself (its marker stays apart).
    patch.getComponentInChildren<BoxCollider>()->setEnabled(false);
    // The marker is not hidden along with the pile, so the route has to switch it off itself in
    // the next step.
    pile.setActive(false);
    step();
    EXPECT_FALSE(overPatch->activeInHierarchy());
    EXPECT_FALSE(overPile->activeInHierarchy());
}

TEST_F(RouteTargetsTest, WithoutAMarkerTemplateOnlyTheLineLeads) {
    GameObject& zone = target("PickZone", {0, 0, 30}, &level->transform());
    makeRoute({&zone}, false);
    EXPECT_EQ(route->markerOf(zone), nullptr);
    EXPECT_EQ(gps->target.get(), &zone);
}

TEST_F(RouteTargetsTest, TheLineTurnsToAnotherTargetOnlyWhenItIsClearlyNearer) {
    GameObject& left = target("Left", {-10, 0, 0}, &group->transform());
    GameObject& right = target("Right", {10.5f, 0, 0}, &group->transform());
    // From the origin Left is 10 away and Right 10.5, so Left is chosen first.
    makeRoute({});
    EXPECT_EQ(gps->target.get(), &left);
    from->transform().setPosition({1, 0, 0}); // right is now 0.5 m nearer: not enough
    step();
    // Left is 11 away and Right 9.5, yet the line holds, which stops it flicking between targets
    // at similar distances.
    EXPECT_EQ(gps->target.get(), &left);
    from->transform().setPosition({4, 0, 0});
    step();
    // From x 4 Right is 6.5 away and Left 14, a lead large enough to switch.
    EXPECT_EQ(gps->target.get(), &right);
}

} // namespace
} // namespace gw::test
