/*
 * Builds the table row for a vehicle kind used only in tests: its names, its task line, what
 * happens on completion, and a factory for the bot skill that drives it to the level's
 * "Destination".
 */
#include "tests/kinds/TestHaulerKind.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/play/LevelContext.h"
#include "game/play/VehicleSkill.h"
#include "game/vehicles/RouteDriver.h"

namespace gw::test {

namespace {

// The bot drives the hauler along the route to the level's gate.
class TestHaulerSkill : public VehicleSkill {
public:
    void play(World& world, LevelContext& level) override {
        GameObject* vehicle = level.playerObject();
        GameObject* root = level.levelRoot();
        Transform* gate = root ? root->transform().find("Destination") : nullptr;
        // With no vehicle, or a gate that is missing or inactive, there is nowhere to drive, so
        // the controls are let go instead.
        if (!vehicle || !gate || !gate->gameObject().activeInHierarchy()) return letGo(world);
        driver_.drive(world, *vehicle, level.playerController(), gate->position());
    }
    void letGo(World& world) override { driver_.letGo(world); }
    void reset(World& world) override {
        driver_.reset();
        driver_.letGo(world);
    }

private:
    RouteDriver driver_;
};

// A kinematic body no longer answers to forces, so the hauler cannot be pushed on. There is
// nothing to wait for, so the routine ends in one go.
Routine haulerCompleting(LevelContext& level) {
    if (GameObject* player = level.playerObject())
        if (auto* body = player->getComponent<Rigidbody>()) body->setKinematic(true);
    co_return;
}

TaskLine haulerTask(const LevelContext&) {
    return {"Drive the hauler to the green gate", ""};
}

} // namespace

VehicleKind testHaulerKind() {
    return {
        .dataName = "testHauler",
        .title = "TEST HAULER",
        .completing = haulerCompleting,
        .taskLine = haulerTask,
        .makeSkill = [] { return std::unique_ptr<VehicleSkill>(std::make_unique<TestHaulerSkill>()); },
    };
}

} // namespace gw::test
