/*
 * Reports a win to the GameManager when a collider tagged Player enters the zone.
 */
#include "game/play/FinishLevel.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/play/GameManager.h"

namespace gw {

void FinishLevel::onTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    GameManager* gm = GameManager::Instance.get();
    if (gm) {
        gm->ShowLevelStatus(true);
        // A kinematic body no longer answers to forces, which holds the vehicle still during the
        // completion sequence.
        if (gm->player)
            if (auto* body = gm->player->getComponent<Rigidbody>()) body->setKinematic(true);
    }
    // Going inactive keeps a second collider of the same vehicle from reporting the win again.
    gameObject().setActive(false);
}

void FinishLevel::reflect(TypeBuilder<FinishLevel>& t) {
    t.name("FinishLevel");
}

} // namespace gw
