// The net under the world's edge: a machine past the ground's edge or fallen below it goes back to
// the level's spawn point; one on the ground stays where it is.
#include <gtest/gtest.h>

#include "game/world/PlayAreaGuard.h"
#include "tests/play/PlayFixture.h"

namespace gw::test {
namespace {

// Puts the guard on a ground object in a built level with a drivable truck. The tests move that
// truck about and see whether the guard returns it to the spawn point.
class PlayAreaGuardTest : public PlayFixture {
protected:
    PlayAreaGuard* guard = nullptr;

    void SetUp() override {
        PlayFixture::SetUp();
        drivableTruck = true;
        build(1);
        GameObject& ground = world.scene().createObject("Ground");
        guard = &ground.addComponent<PlayAreaGuard>();
        // In order: lowest x, lowest z, highest x, highest z.
        guard->area = {-200, -240, 200, 240};
        guard->lowest = -20;
    }
};

TEST_F(PlayAreaGuardTest, AMachineOffTheGroundGoesBackToTheSpawnPointStillAndUnderControl) {
    struct Case {
        const char* where;
        Vec3 at;
        bool putBack;
    };
    // Each edge case breaks one limit by a few units, and the fallen one is inside the area but
    // under -20. The last case is one unit inside two edges.
    const Case cases[] = {
        {"past the east edge", {203, 1, 40}, true},       {"past the west edge", {-201, 3, 0}, true},
        {"past the north edge", {0, 2, 245}, true},       {"past the south edge", {10, 0, -241}, true},
        {"fallen below, inside", {50, -25, 50}, true},    {"on the ground", {150, 4, 200}, false},
        {"on a bank at the edge", {199, 9, -239}, false},
    };
    // All cases share one truck, so each sets position, speed and control afresh.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        auto* body = gm->truck->getComponent<Rigidbody>();
        gm->truck->transform().setPosition(c.at);
        body->setVelocity({12, -30, 0});
        gm->playerVehicle->canControl = true;
        run(0.05);
        const Vec3 p = gm->truck->transform().position();
        if (c.putBack) {
            EXPECT_NEAR(p.x, 5.0f, 0.5f);
            EXPECT_NEAR(p.z, 7.0f, 0.5f);
            EXPECT_LT(glm::length(body->velocity()), 3.0f) << "the speed that carried it off is gone";
            EXPECT_FALSE(gm->playerVehicle->canControl) << "held while it settles";
            // Control must be back 1.65 seconds after the move.
            run(1.6);
            EXPECT_TRUE(gm->playerVehicle->canControl);
        } else {
            EXPECT_FALSE(guard->outside(c.at));
            EXPECT_GT(glm::length(p - Vec3(5, 0, 7)), 50.0f) << "left where it is";
        }
    }
}

} // namespace
} // namespace gw::test
