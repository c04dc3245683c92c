#pragma once
// The main menu's controller: its panels, the unlocked levels of both modes and the paging of their
// lists, the level choice and the delayed load of the gameplay scene, the coin labels, links and
// quitting; and the settings kept on its panels (avatar and name, graphics quality, driving
// controls), which it re-applies from the preferences store at every menu start.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace gw {

class InputField;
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

    static constexpr int kCityScene = 2;
    static constexpr int kOffRoadScene = 3;
    static constexpr double kLoadDelay = 8.0;
    static constexpr int kLevelsPerPage = 10;
    static constexpr int kLastCityPage = 5;
    static constexpr int kLastOffRoadPage = 2;
    /// "TotalLevelsUnlocked" from which the off-road mode is open.
    static constexpr int kOffRoadUnlockAt = 15;
    static constexpr int kLowMemoryMB = 2048;
    static constexpr int kLowDeviceQuality = 3;

    // Panels.
    Ref<GameObject> mainPanel, modePanel, cityLevelPanel, offRoadLevelPanel, loadingPanel, settingPanel,
        profilePanel, exitPanel;
    /// The off-road mode button; its child 0 is the lock overlay.
    Ref<GameObject> offRoadMode;
    Ref<GameObject> offRoadModeUnlockInfo;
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

    /// Page of a list that shows the highest unlocked level (ten levels a page, up to `lastPage`).
    static int pageFor(int unlocked, int lastPage);
    /// Where the profile picture sits for avatars 0 to 8.
    static bool avatarPosition(int avatar, float& x, float& y);

private:
    int systemMemory() const;
    static void markChoice(const std::vector<Ref<UiImage>>& images, int chosen, const std::string& on,
                           const std::string& off);
    bool loading_ = false;
};

} // namespace gw
