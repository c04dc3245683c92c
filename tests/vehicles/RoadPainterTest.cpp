// A road-marking segment: the nozzle's first contact fades it in from its own alpha to full colour
// in half a second of game time and counts it once; its colour never changes but for the alpha.
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "game/play/GameManager.h"
#include "game/play/Level_Handler.h"
#include "game/vehicles/painter/RoadPainter.h"
#include "tests/support/GameFixture.h"

namespace gw {
namespace {

// Drives a road mark by calling its trigger handler directly, so no test depends on physics
// finding an overlap. SetUp supplies the level that keeps the count and a nozzle known by its tag;
// build then adds one mark of a chosen colour and steps the world, so that the mark has started
// before any contact. The tests let time pass with run, then read the alpha from the Material and
// the count from the level.
class RoadPainterTest : public test::GameFixture {
protected:
    Level_Handler* level = nullptr;
    RoadPainter* mark = nullptr;
    Material* paint = nullptr;
    BoxCollider* nozzle = nullptr;

    void SetUp() override {
        GameFixture::SetUp();
        GameObject& gmObj = world.scene().createObject("GameManager");
        gmObj.setActive(false);
        auto& gm = gmObj.addComponent<GameManager>();
        GameManager::Instance = gm.ref<GameManager>();
        level = &world.scene().createObject("level").addComponent<Level_Handler>();
        level->RequredMudToClear = 3;
        gm.currentLevelModel = level->ref<Level_Handler>();
        GameObject& tool = world.scene().createObject("nozzle");
        tool.setTag("Drill");
        nozzle = &tool.addComponent<BoxCollider>();
    }

    void build(Color colour) {
        GameObject& seg = world.scene().createObject("mark");
        paint = &seg.addComponent<Material>();
        // Set before the painter is added and stepped, because the painter takes its starting
        // alpha from this colour.
        paint->color = colour;
        seg.addComponent<BoxCollider>().setIsTrigger(true);
        mark = &seg.addComponent<RoadPainter>();
        step();
    }
};

TEST_F(RoadPainterTest, TheFirstContactStartsAtItsOwnAlphaFadesInAndCountsOnce) {
    build({0.9f, 0.8f, 0.1f, 0.25f});
    EXPECT_FLOAT_EQ(mark->startTransparency, 0.25f);
    mark->onTriggerEnter(*nozzle);
    EXPECT_FLOAT_EQ(paint->color.a, 0.25f) << "the first write, in the frame of the contact";
    EXPECT_EQ(level->mudCleared, 1);
    EXPECT_FALSE(mark->thisCollider->enabled());
    run(0.25);
    // Halfway through the half second an even fade stands at 0.25 + 0.75 * 0.5 = 0.625; the bounds
    // leave room for frame rounding.
    EXPECT_GT(paint->color.a, 0.55f);
    EXPECT_LT(paint->color.a, 0.7f);
    // The handler is called by hand, so it runs although the collider is off; the mark itself has
    // to refuse.
    mark->onTriggerEnter(*nozzle);
    EXPECT_EQ(level->mudCleared, 1) << "a second contact does nothing";
    run(0.3);
    EXPECT_FLOAT_EQ(paint->color.a, 1.0f) << "the fade ends on the full colour";
    EXPECT_FLOAT_EQ(paint->color.r, 0.9f);
    EXPECT_FLOAT_EQ(paint->color.g, 0.8f);
    EXPECT_FLOAT_EQ(paint->color.b, 0.1f);
}

TEST_F(RoadPainterTest, AnOpaqueSegmentStaysOpaqueAndStillCounts) {
    build({1, 1, 1, 1});
    mark->onTriggerEnter(*nozzle);
    run(0.6);
    EXPECT_FLOAT_EQ(paint->color.a, 1.0f);
    EXPECT_EQ(level->mudCleared, 1);
}

TEST_F(RoadPainterTest, OnlyTheNozzlePaintsAndAPausedGameHoldsTheFade) {
    build({1, 1, 1, 0.0f});
    GameObject& wheel = world.scene().createObject("wheel");
    mark->onTriggerEnter(wheel.addComponent<BoxCollider>());
    EXPECT_EQ(level->mudCleared, 0);
    // The untagged wheel must not have used the mark up: the nozzle's contact still has to start
    // the fade.
    mark->onTriggerEnter(*nozzle);
    run(0.1);
    world.time().setTimeScale(0.0f);
    float held = paint->color.a;
    run(1.0);
    EXPECT_FLOAT_EQ(paint->color.a, held);
    world.time().setTimeScale(1.0f);
    // The 0.1 s before the pause and the 0.5 s after it together exceed the half second the fade
    // needs.
    run(0.5);
    EXPECT_FLOAT_EQ(paint->color.a, 1.0f);
}

} // namespace
} // namespace gw
