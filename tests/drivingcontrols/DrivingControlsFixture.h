#pragma once
// The game's on-screen driving controls, loaded from their prefab into a headless 1280 x 720 world,
// with fingers pressed through the UI's pointer injection (the same hit testing a person gets).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTypes.h"
#include "engine/vehicle/DrivingControls.h"
#include "engine/vehicle/DrivingInput.h"
#include "engine/vehicle/VehicleTypes.h"

namespace gw::test {

class DrivingControlsFixture : public ::testing::Test {
protected:
    static constexpr const char* kPrefab = "prefabs/ui/driving_controls.json";

    void SetUp() override {
        world.log().setEnabled(false);
        registerUiTypes(world.types());
        registerPhysicsTypes(world.types());
        registerVehicleTypes(world.types());
        ui = &UiSystem::install(world);
        assets = std::make_shared<AssetDatabase>(std::string(GROUNDWORK_SOURCE_DIR) + "/assets");
    }

    /// Sets the mode first (as the gameplay scene does from the stored setting), then loads.
    GameObject& load(int mode = DrivingControls::TouchButtons) {
        DrivingControls::of(world).setMode(mode);
        root = &assets->instantiate(world, kPrefab);
        frames(1);
        return *root;
    }

    GameObject& object(const std::string& path) {
        GameObject* o = world.scene().find(path);
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }
    /// Where a finger lands on a control: the middle of it on screen.
    Vec2 pointOf(const std::string& path) {
        auto p = ui->screenPointOf(object(path));
        if (!p) throw std::runtime_error(path + " is not on screen");
        return *p;
    }
    void down(int finger, Vec2 p) { ui->injectPointer(finger, PointerPhase::Down, p); }
    void move(int finger, Vec2 p) { ui->injectPointer(finger, PointerPhase::Move, p); }
    void up(int finger, Vec2 p) { ui->injectPointer(finger, PointerPhase::Up, p); }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            world.step(1.0f / 60.0f);
    }
    DrivingInput& input() { return DrivingInput::of(world); }

    World world;
    UiSystem* ui = nullptr;
    std::shared_ptr<AssetDatabase> assets;
    GameObject* root = nullptr;
};

} // namespace gw::test
