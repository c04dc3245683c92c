#pragma once
// The menu's way into a free drive: the mode panel's FREE DRIVE opens a panel where the player picks
// a world (city, or off-road once that mode is open) and one of the machines met in a finished
// level that the world has work for, then drives it (see FreeDriveChoice and FreeDrive).
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/PrefabRef.h"
#include "engine/core/Routine.h"
#include "game/play/PlayerType.h"

namespace gw {

class CityLevelsData;
class OffRoadLevelsData;
class Text;
class UiImage;
template <class T> class TypeBuilder;

class FreeDriveMenu : public Component {
public:
    static void reflect(TypeBuilder<FreeDriveMenu>& t);

    Ref<CityLevelsData> cityLevelsData;
    Ref<OffRoadLevelsData> offroadLevelsData;
    Ref<GameObject> modePanel, freeDrivePanel, loadingPanel;
    /// The two world buttons, city first: their pictures show which one is chosen.
    std::vector<Ref<UiImage>> worldImages;
    /// Where a button per machine is built from `machineButton`, in rows of five.
    Ref<GameObject> machineGrid;
    PrefabRef machineButton;
    /// What there is to drive, or why there is nothing yet.
    Ref<Text> messageText;
    /// The DRIVE button, shown while a machine is chosen.
    Ref<GameObject> driveButton;
    std::string selectedSprite, unselectedSprite;

    /// Run-time: the chosen world (0 city, 1 off-road) and machine (-1 none).
    int selectedWorld = 0;
    int selectedMachine = -1;

    // Bound to the menu's buttons.
    void ActiveFreeDrivePanel(bool open);
    void SelectFreeDriveWorld(int world);
    void SelectFreeDriveMachine(int kind);
    void StartFreeDrive();

    /// The machines on offer in the chosen world.
    const std::vector<PlayerType>& machines() const { return machines_; }

private:
    void refresh();
    void buildMachineButtons();
    Routine loadAfter(float seconds, int scene);

    std::vector<PlayerType> machines_;
    std::vector<Ref<GameObject>> machineButtons_;
    bool loading_ = false;
};

} // namespace gw
