/*
 * Opens and closes the restart question and keeps the hold on the level balanced. AskRestart notes
 * in heldByQuestion_ whether it took the hold itself, and CancelRestart releases only a hold noted
 * there. Neither of them restarts the level.
 */
#include "game/play/RestartConfirm.h"

#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "game/play/GameManager.h"

namespace gw {

void RestartConfirm::reflect(TypeBuilder<RestartConfirm>& t) {
    t.name("RestartConfirm");
    t.field("panel", &RestartConfirm::panel);
    t.op("AskRestart", &RestartConfirm::AskRestart);
    t.op("CancelRestart", &RestartConfirm::CancelRestart);
}

bool RestartConfirm::asking() const {
    return panel && panel->activeSelf();
}

void RestartConfirm::update() {
    if (world().input().getButtonDown(kAction)) AskRestart();
}

void RestartConfirm::AskRestart() {
    GameManager* gm = GameManager::Instance.get();
    // A second press of the key while the question is up changes nothing.
    if (!gm || !panel || asking() || !gm->canHoldLevel()) return;
    // Paused already: the pause holds the level, and the pause panel is still there behind.
    heldByQuestion_ = !gm->isGamePaused;
    if (heldByQuestion_) gm->holdLevel(true);
    panel->setActive(true);
}

void RestartConfirm::CancelRestart() {
    if (!asking()) return;
    panel->setActive(false);
    GameManager* gm = GameManager::Instance.get();
    // If the game was paused after the question opened, the hold is left to that pause.
    if (heldByQuestion_ && gm && !gm->isGamePaused) gm->holdLevel(false);
    heldByQuestion_ = false;
}

} // namespace gw
