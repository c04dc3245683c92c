/*
 * Turns presses on tagged buttons into class-wide request flags and runs the crane's motor sound
 * alongside. A press records its tag and object, raises the matching flag and may choose a clip;
 * pointer up, disabling and application pause all end in release(). Because the flags are shared,
 * letting go of one button also ends what another held button asked for.
 */
#include "game/vehicles/crane/Crane_UI.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/vehicle/VehicleRegistry.h"
#include "game/vehicles/crane/CraneController.h"

namespace gw {

namespace {
// Null when there is no crane or it has no audio source; callers then skip the sound and still
// handle the flags.
AudioSource* craneSound() {
    CraneController* crane = CraneController::instance.get();
    return crane ? crane->audioSource.get() : nullptr;
}
} // namespace

void Crane_UI::clearFlags() {
    pressing = false;
    isRotateleft = isRotateRight = false;
    isShifterForward = isShifterBackward = false;
    isRopeUp = isRopeDown = false;
    isArmUp = isArmDown = false;
    isDrillUp = isDrillDown = false;
}

void Crane_UI::onPointerDown(const PointerEventData&) {
    pressing = true;
    // The tag is read at each press, so a changed tag counts from the next press on. A tag that
    // matches no branch below still leaves `pressing` set, but raises no movement flag.
    buttonTag = gameObject().tag();
    obj = gameObject().ref();

    CraneController* crane = CraneController::instance.get();
    AudioSource* sound = craneSound();
    // The jib's turn always takes the motor sound; the others only take over a silent channel.
    auto clip = [&](const std::string CraneController::*which, bool always) {
        if (!crane || !sound) return;
        if (always || !sound->isPlaying()) sound->setClip(crane->*which);
    };
    if (buttonTag == "RotateRight") {
        isRotateRight = true;
        clip(&CraneController::rotatorClip, true);
    } else if (buttonTag == "RotateLeft") {
        isRotateleft = true;
        clip(&CraneController::rotatorClip, false);
    } else if (buttonTag == "ShifterF") {
        isShifterForward = true;
        clip(&CraneController::shifterClip, false);
    } else if (buttonTag == "ShifterB") {
        isShifterBackward = true;
        clip(&CraneController::shifterClip, false);
    } else if (buttonTag == "RopeUp") {
        isRopeUp = true;
        clip(&CraneController::hookClip, false);
    } else if (buttonTag == "RopeDown") {
        isRopeDown = true;
        clip(&CraneController::hookClip, false);
    } else if (buttonTag == "ArmUp") {
        isArmUp = true;
    } else if (buttonTag == "ArmDown") {
        isArmDown = true;
    } else if (buttonTag == "DrillUp") {
        isDrillUp = true;
    } else if (buttonTag == "DrillDown") {
        isDrillDown = true;
    }
    // The crane's sound belongs to levels without a drivable vehicle.
    if (!VehicleRegistry::of(world()).hasActivePlayerVehicle() && sound && !sound->isPlaying()) sound->play();
}

void Crane_UI::release() {
    // Flags are cleared before the vehicle check, so the controls end even when the sound is left
    // alone.
    clearFlags();
    if (VehicleRegistry::of(world()).hasActivePlayerVehicle()) return;
    if (AudioSource* sound = craneSound()) sound->stop();
}

void Crane_UI::onPointerUp(const PointerEventData&) {
    release();
}

void Crane_UI::onDisable() {
    release();
}

// The argument is ignored: pausing and resuming both release, since the pointer-up of a held
// button may not arrive while the application is away.
void Crane_UI::onApplicationPause(bool) {
    release();
}

void Crane_UI::reflect(TypeBuilder<Crane_UI>& t) {
    t.name("Crane_UI");
}

} // namespace gw
