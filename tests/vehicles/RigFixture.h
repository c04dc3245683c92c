#pragma once
// A headless world with the excavator's types, for building rigs, panels and zones in code.
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/ui/UiTypes.h"
#include "game/GameTypes.h"
#include "tests/support/WorldFixture.h"

namespace gw::test {

class RigFixture : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        registerUiTypes(world.types());
        registerAnimTypes(world.types());
        registerPhysicsTypes(world.types());
        registerGameTypes(world.types());
    }
    /// An object made inactive, so its fields can be set before its life cycle starts, as data does.
    GameObject& make(const std::string& name, GameObject* parent = nullptr) {
        GameObject& o = world.scene().createObject(name, parent ? &parent->transform() : nullptr);
        o.setActive(false);
        return o;
    }
    static std::shared_ptr<const AnimatorController> handController() {
        return AnimatorController::load(std::string(GROUNDWORK_SOURCE_DIR) +
                                        "/assets/anim/excavator_hand.json");
    }
};

} // namespace gw::test
