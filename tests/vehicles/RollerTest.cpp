// The road roller's drum, as the roller's data builds it, presses a fresh patch it rolls over.
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/vehicles/concrete/PressConcrete.h"
#include "tests/support/GameFixture.h"

namespace gw {
namespace {

class RollerTest : public test::GameFixture {};

TEST_F(RollerTest, TheDrumPressesAPatchItRollsOverAndOnlyThatOne) {
    GameObject& roller = assets->instantiate(world, "prefabs/vehicles/roller.json");
    roller.getComponent<Rigidbody>()->setKinematic(true);
    roller.transform().setPosition({0, 0.1f, 0});
    GameObject& ahead = assets->instantiate(world, "prefabs/props/fresh_patch.json");
    ahead.transform().setPosition({0, 0, 12});
    GameObject& aside = assets->instantiate(world, "prefabs/props/fresh_patch.json");
    aside.transform().setPosition({6, 0, 12});
    for (int i = 0; i < 5; ++i)
        world.step(1.0f / 60.0f);
    Transform* freshAhead = ahead.transform().find("Fresh");
    Transform* freshAside = aside.transform().find("Fresh");
    ASSERT_TRUE(freshAhead && freshAside);
    EXPECT_FLOAT_EQ(freshAhead->localScale().y, 1.0f);

    // Roll forward until the drum (at the front) has crossed the first patch.
    for (float z = 0.0f; z < 12.0f; z += 0.1f) {
        roller.transform().setPosition({0, 0.1f, z});
        world.step(1.0f / 60.0f);
    }
    EXPECT_FLOAT_EQ(freshAhead->localScale().y, 0.0001f) << "pressed flat";
    EXPECT_FALSE(freshAhead->gameObject().getComponent<PressConcrete>()->thisCollider->enabled());
    EXPECT_FLOAT_EQ(freshAside->localScale().y, 1.0f) << "a patch beside the track stays fresh";
}

} // namespace
} // namespace gw
