#pragma once
// A free drive in the gameplay scene: a machine the player has met, at the start spot of a level of
// it (with that level's props: piles to push, forms to fill, pads to visit), its panel, keys and
// cameras, the world's traffic and pedestrians, and no objective card, countdown, coins or end. The
// pause panel offers the other machines of the world (a switch starts the scene afresh, so every
// prop is back in its place) and the way home. GameManager asks it at the few moments where a free
// drive differs from a level.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/PrefabRef.h"
#include "engine/core/Routine.h"
#include "game/play/PlayerType.h"

namespace gw {

class GameManager;
class Text;
template <class T> class TypeBuilder;

class FreeDrive : public Component {
public:
    static void reflect(TypeBuilder<FreeDrive>& t);

    /// The countdown's panel, which keeps the pause button where a level has it, names the drive
    /// instead: "FREE DRIVE" over "EXCAVATOR" (the clock never starts).
    Ref<Text> captionText;
    Ref<Text> machineText;
    /// Shown for a few seconds once the level's task has all been done.
    Ref<GameObject> taskDoneNote;
    /// The pause panel's part for a free drive: the row of machines to switch to.
    Ref<GameObject> pausePart;
    /// Where the machine buttons are built, in a row, from `machineButton`.
    Ref<GameObject> machineRow;
    PrefabRef machineButton;
    /// The pause panel's level line ("FREE DRIVE · CITY · EXCAVATOR"), and what only a level shows
    /// there (the objective).
    Ref<Text> pauseTitle;
    std::vector<Ref<GameObject>> levelOnly;

    /// Run-time: this scene is a free drive, in `driveWorld` (0 city, 1 off-road) with machine `kind`.
    bool active = false;
    int driveWorld = 0;
    PlayerType kind = PlayerType::truck;

    /// GameManager's creation, before the level is spawned: takes a pending free drive from the
    /// preferences and points `gm` at the level that lends it its place. False without one (or with
    /// one the catalogue cannot place, which is logged and sends the game to the menu).
    bool takeChoice(GameManager& gm);
    /// GameManager's first frame: the caption and the pause panel's machines, then, after the half
    /// second in which a level settles its traffic, the machine starts at once.
    void begin(GameManager& gm);
    /// The level's task reported done: said for a moment, and the machine is left free to go on.
    void taskDone(GameManager& gm);
    /// Starts the scene afresh with machine `kind` (one of the world's machines the player has met).
    void SwitchMachine(int kindValue);

    /// The machines of this world the player may switch to, the current one among them.
    const std::vector<PlayerType>& machines() const { return machines_; }

private:
    Routine startMachine(Ref<GameManager> gm);
    Routine noteTaskDone(Ref<GameManager> gm);
    Routine reload(int scene);
    void buildMachineButtons();
    void logEvent(std::string_view what);

    std::vector<PlayerType> machines_;
    bool taskDone_ = false;
    bool leaving_ = false;
};

} // namespace gw
