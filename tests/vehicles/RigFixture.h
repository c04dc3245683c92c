#pragma once
// The game fixture's world, for building rigs, panels and zones in code.
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "tests/support/GameFixture.h"

namespace gw::test {

class RigFixture : public GameFixture {
protected:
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
