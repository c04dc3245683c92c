#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/world/MapClearOfMachine.h"
#include "tests/world/WorldFixture.h"

namespace gw::test {
namespace {

class MapClearOfMachineTest : public LivingWorldFixture {};

// The machine's box on screen, from its parts' corners, in the UI's frame (y up); nothing behind the
// camera counts.
TEST_F(MapClearOfMachineTest, TheMachineIsBoxedOnScreenFromItsParts) {
    GameObject& body = world.scene().createObject("Body", &player->transform());
    body.addComponent<MeshRenderer>().size = Vec3(2.0f, 2.0f, 2.0f);
    GameObject& eye = world.scene().createObject("TaskCamera");
    Camera& camera = eye.addComponent<Camera>();
    const Vec2 screen(1280.0f, 720.0f);

    eye.transform().setPosition(Vec3(0.0f, 0.0f, -10.0f));
    eye.transform().lookAt(Vec3(0.0f));
    auto box = MapClearOfMachine::machineOnScreen(*player, camera, screen);
    ASSERT_TRUE(box);
    EXPECT_NEAR(box->center().x, 640.0f, 1.0f);
    EXPECT_NEAR(box->center().y, 360.0f, 1.0f);
    EXPECT_GT(box->size().x, 50.0f);

    // The machine low and left on the screen: its box is low (small y) and left.
    player->transform().setPosition(Vec3(-4.0f, -2.5f, 0.0f));
    box = MapClearOfMachine::machineOnScreen(*player, camera, screen);
    ASSERT_TRUE(box);
    EXPECT_LT(box->center().x, 640.0f);
    EXPECT_LT(box->center().y, 360.0f);

    // Behind the camera: not on screen at all.
    player->transform().setPosition(Vec3(0.0f, 0.0f, -30.0f));
    EXPECT_FALSE(MapClearOfMachine::machineOnScreen(*player, camera, screen));
}

TEST_F(MapClearOfMachineTest, TheMapGivesWayWhereTheMachineMeetsItWithTheMargin) {
    const Rect map{Vec2(20.0f, 330.0f), Vec2(230.0f, 540.0f)};
    struct Case {
        const char* what;
        std::optional<Rect> machine;
        bool hide;
    };
    const Case cases[] = {
        {"under the map", Rect{Vec2(100.0f, 300.0f), Vec2(400.0f, 450.0f)}, true},
        {"just inside the margin", Rect{Vec2(240.0f, 100.0f), Vec2(600.0f, 400.0f)}, true},
        {"clear of the margin", Rect{Vec2(250.0f, 100.0f), Vec2(600.0f, 400.0f)}, false},
        {"below the map", Rect{Vec2(20.0f, 50.0f), Vec2(230.0f, 300.0f)}, false},
        {"round it entirely", Rect{Vec2(0.0f, 0.0f), Vec2(1280.0f, 720.0f)}, true},
        {"not on screen", std::nullopt, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MapClearOfMachine::covers(map, c.machine, 16.0f), c.hide) << c.what;
}

} // namespace
} // namespace gw::test
