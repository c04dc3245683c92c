#pragma once
// What a vehicle kind, its components and its bot skill may read and do while a level is played: the
// player's vehicle, the level's record, indices and set-up, the level's outcome, and the panels and
// cameras of the gameplay screen by what they are for. GameManager is the one implementation; the
// vehicles see only this, so they depend on level play and never on its controller's wiring.
#include "game/play/PlayerType.h"

namespace gw {

class ChaseCamera;
class GameObject;
class Level_Handler;
class TimerScript;
class UiImage;
class VehicleController;
struct Levels;

/// The control panels of the gameplay screen a kind works with.
enum class LevelPanel {
    driving, ///< the driving controls (pedals, wheel, handbrake)
    machine, ///< the level's kind's own panel, if it has one
};

/// The cameras of the gameplay screen.
enum class LevelCamera {
    chase, ///< the driving view's rig (the object holding the chase camera)
    task,  ///< the task camera of the kinds worked in place
};

class LevelContext {
public:
    /// The level being played in the scene that is loaded, or nullptr outside a gameplay scene.
    static LevelContext* current();

    /// The vehicle object the player works in this level, and its driving controller.
    virtual GameObject* playerObject() const = 0;
    virtual VehicleController* playerController() const = 0;
    /// The waiting vehicle and the own control panel of a kind (nullptr where there is none).
    virtual GameObject* vehicleFor(PlayerType type) const = 0;
    virtual GameObject* panelFor(PlayerType type) const = 0;

    /// 0 city, 1 off-road; the 0-based index of the level in its mode.
    virtual int mode() const = 0;
    virtual int levelIndex() const = 0;
    /// The record of the level being played, or nullptr when the mode or index names none.
    virtual const Levels* currentRecord() const = 0;
    /// A mode's stored index and the record at it, whatever the mode being played (-1 and nullptr
    /// for a mode the game does not have).
    virtual int storedIndex(int mode) const = 0;
    virtual const Levels* storedRecord(int mode) const = 0;
    /// The spawned level's root and its set-up (nullptr before the level is spawned).
    virtual GameObject* levelRoot() const = 0;
    virtual Level_Handler* levelModel() const = 0;

    /// The level's outcome: true completes it, false fails it.
    virtual void ShowLevelStatus(bool status) = 0;
    /// The level's countdown and its progress bar (nullptr where the scene has none).
    virtual TimerScript* levelTimer() const = 0;
    virtual UiImage* progressBar() const = 0;
    /// The music steps back for a kind worked by ear (the crane).
    virtual void SetVolumeForCrane() = 0;

    virtual GameObject* panel(LevelPanel role) const = 0;
    virtual GameObject* camera(LevelCamera which) const = 0;
    virtual ChaseCamera* chaseCamera() const = 0;

protected:
    ~LevelContext() = default;
};

} // namespace gw
