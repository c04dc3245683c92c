#pragma once
// The main menu's controller: its panels, the unlocked levels of both modes and the paging of their
// lists, the level choice and the delayed load of the gameplay scene, the coin labels, links and
// quitting; and the settings kept on its panels (avatar and name, graphics quality, driving
// controls), which it re-applies from the preferences store at every menu start. Its repeated
// buttons (the levels of both modes, the avatars, the quality and controls choices) are built when
// it is created, each list from one template on a GridLayout, the level lists from the catalogues.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Value.h"

namespace gw {

class Button;
class CityLevelsData;
class GridLayout;
class InputField;
class LevelCatalogue;
struct Levels;
class OffRoadLevelsData;
class RectTransform;
class ScrollView;
class Text;
class UiImage;
template <class T> class TypeBuilder;

class MainMenu_Manger : public Component {
public:
    static void reflect(TypeBuilder<MainMenu_Manger>& t);
    /// The live menu controller (the first one created in a menu scene).
    static inline Ref<MainMenu_Manger> instance;

    static constexpr double kLoadDelay = 8.0;
    static constexpr int kLowMemoryMB = 2048;
    static constexpr int kLowDeviceQuality = 3;

    // Catalogues: how many levels each list shows, and how they unlock and page.
    Ref<CityLevelsData> cityLevelsData;
    Ref<OffRoadLevelsData> offroadLevelsData;
    // Panels.
    Ref<GameObject> mainPanel, modePanel, cityLevelPanel, offRoadLevelPanel, loadingPanel, settingPanel,
        profilePanel, exitPanel;
    /// The off-road mode button; its child 0 is the lock overlay.
    Ref<GameObject> offRoadMode;
    Ref<GameObject> offRoadModeUnlockInfo;
    /// Says what opens a locked level when its button is pressed, for a few seconds.
    Ref<GameObject> lockedLevelInfo;
    Ref<Text> lockedLevelText;
    static constexpr double kLockedInfoSeconds = 2.5;
    Ref<ScrollView> cityLevelsScroll, offRoadLevelsScroll;
    /// Level buttons by level index: child 1 is the lock, child 2 the current-level marker.
    std::vector<Ref<GameObject>> levels;
    std::vector<Ref<GameObject>> offRoadlevels;
    std::vector<Ref<Text>> coinsText;
    int totalLevelUnlocked = 0;
    int totalOffRoadLevelsUnlocked = 0;

    // Settings.
    std::vector<std::string> avatars;
    Ref<UiImage> selectedAvatar;
    Ref<RectTransform> selectedAvatarPos;
    Ref<UiImage> topBarAvatar;
    std::vector<Ref<GameObject>> smallGreenCircle;
    Ref<InputField> playerName;
    Ref<Text> topBarName;
    std::string selectedBox, unselectedBox;
    std::vector<Ref<UiImage>> qualityImages;
    std::vector<Ref<UiImage>> controlsImages;
    // Where the repeated settings buttons are built (each grid's `item` is the button template), and
    // the labels of the choices, index = choice.
    Ref<GridLayout> avatarGrid, qualityGrid, controlsGrid;
    std::vector<std::string> qualityNames, controlsNames;

    void awake() override;
    void start() override;

    // Bound to the menu's buttons.
    void ActiveModePanel(bool open);
    void ActiveLevelPanel(bool open);
    void ActiveSelectedMode(int mode);
    void ActiveSettingPanel(bool open);
    void ActiveExitPanel(bool open);
    void ActiveProfilePanel(bool open);
    void SelectLevel(int level);
    void ChangePaginationOnUnlockLevels();
    /// Opens a web page in the browser; only http and https links are followed.
    void OpenLink(std::string url);
    void Quit();

    void CheckUnlockedLevels();
    void OnAllLevelsCompleted();
    void GetCoins();
    Routine ChangeLevelsPagination();
    Routine LoadSceneAfterTime(int sceneNumber);

    // Profile, quality and controls.
    void AvatarSelection(int avatar);
    void SaveAvatarName();
    void SetQualitySetting(int quality);
    void SetQualitySettingForLowDevices();
    void SetVehicleControls(int controls);

    /// The catalogue of mode 0 (city) or 1 (off-road); empty for any other mode.
    LevelCatalogue catalogue(int mode) const;
    /// "Finish level 7 first": what opens level `index` (0-based) of a list.
    static std::string lockedLevelMessage(int index);
    /// Where the profile picture sits for avatars 0 to 8.
    static bool avatarPosition(int avatar, float& x, float& y);

private:
    void buildRepeatedControls();
    std::vector<Ref<GameObject>> buildLevelButtons(const Ref<ScrollView>& list, const LevelCatalogue& levels);
    void showKind(GameObject& button, const Levels* record);
    /// Each finished level's button shows its stars and its best time left.
    void showResults(const std::vector<Ref<GameObject>>& buttons, int mode);
    void showLockedLevelInfo(int level);
    Routine hideLockedLevelInfo();
    std::vector<Ref<GameObject>> buildChoices(const Ref<GridLayout>& grid, int count, const char* op);
    /// Makes a built button call `op` with its index, and click.
    void wire(GameObject& control, const std::string& templatePath, const char* op, int index);
    /// Adds a call of this object's operation `op` (on component `type`) to a button's clicks.
    void addClick(Button& button, const char* type, const char* op, Value arg);
    int systemMemory() const;
    static void markChoice(const std::vector<Ref<UiImage>>& images, int chosen, const std::string& on,
                           const std::string& off);
    bool loading_ = false;
    RoutineHandle lockedInfoHide_;
};

} // namespace gw
