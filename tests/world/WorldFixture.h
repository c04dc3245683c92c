#pragma once
// A headless scene for the living-world components (the game fixture's world), a gameplay controller holding
// a player object and its vehicle, and helpers to make tagged colliders that touch sensors.
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/paths/PathTypes.h"
#include "engine/physics/BoxCollider.h"
#include "engine/vehicle/VehicleController.h"
#include "game/play/GameManager.h"
#include "tests/support/GameFixture.h"

namespace gw::test {

class LivingWorldFixture : public GameFixture {
protected:
    GameManager* gm = nullptr;
    GameObject* player = nullptr;
    VehicleController* vehicle = nullptr;

    void SetUp() override {
        GameFixture::SetUp();
        player = &world.scene().createObject("Player");
        player->setTag("Player");
        player->addComponent<BoxCollider>();
        vehicle = &player->addComponent<VehicleController>();
        // A body-less vehicle reads 0 on every physics step; switched off, it keeps the speed a test
        // gives it.
        vehicle->setEnabled(false);
        GameObject& controller = world.scene().createObject("GameManager");
        gm = &controller.addComponent<GameManager>();
        gm->player = player->ref();
        gm->playerVehicle = vehicle->ref<VehicleController>();
    }
    Collider& taggedCollider(const std::string& name, const std::string& tag) {
        GameObject& o = world.scene().createObject(name);
        o.setTag(tag);
        return o.addComponent<BoxCollider>();
    }
    Collider& playerCollider() { return *player->getComponent<BoxCollider>(); }
    void setPlayerSpeed(float kmh) { vehicle->speed = kmh; }
};

} // namespace gw::test
