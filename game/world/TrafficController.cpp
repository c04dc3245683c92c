/*
 * Pauses and resumes a path walker from trigger events, and switches the tyres' rotation with it.
 * Entering acts at once through stopCar; leaving starts a routine that waits and then calls
 * driveOn. Colliders with neither tag are ignored.
 */
#include "game/world/TrafficController.h"

#include "engine/audio/AudioSource.h"
#include "engine/paths/PathWalker.h"
#include "engine/physics/Collider.h"
#include "game/world/AutoRotate.h"

namespace gw {

void TrafficController::EnableDisableTyres(bool temp) {
    // Empty entries in the list are skipped.
    for (auto& tyre : tyres)
        if (tyre) tyre->setEnabled(temp);
}

void TrafficController::stopCar() {
    if (aiCar) aiCar->Pause(0.0f);
}

// Both waiting routines end here, so it can run for a car that already drives.
void TrafficController::driveOn() {
    if (aiCar) aiCar->Resume();
    EnableDisableTyres(true);
}

Routine TrafficController::RestartAICars() {
    co_await seconds(2);
    driveOn();
}

Routine TrafficController::RestartAICarsVSAICars() {
    co_await seconds(1.5);
    driveOn();
}

void TrafficController::onTriggerEnter(Collider& other) {
    const GameObject& o = other.gameObject();
    if (o.compareTag("Player")) {
        stopCar();
        if (audioSource) audioSource->play();
        EnableDisableTyres(false);
    } else if (o.compareTag("AICar")) {
        stopCar();
        EnableDisableTyres(false);
    }
}

void TrafficController::onTriggerExit(Collider& other) {
    const GameObject& o = other.gameObject();
    // Each exit has its own wait: the player leaving at 0 s and an AI car at 1 s give drive-ons at
    // 2 s and 2.5 s.
    if (o.compareTag("Player"))
        startRoutine(RestartAICars());
    else if (o.compareTag("AICar"))
        startRoutine(RestartAICarsVSAICars());
}

void TrafficController::reflect(TypeBuilder<TrafficController>& t) {
    t.name("TrafficController");
    t.field("aiCar", &TrafficController::aiCar);
    t.field("audioSource", &TrafficController::audioSource);
    t.field("tyres", &TrafficController::tyres);
    t.op("EnableDisableTyres", &TrafficController::EnableDisableTyres);
}

} // namespace gw
