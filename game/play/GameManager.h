#pragma once
// The controller of a gameplay scene: reads the player's choices, spawns the level, runs the
// objective / engine-start / countdown stages, the end of the level and its second chances, and owns
// every panel, text, sound and camera setting of the gameplay screen.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "game/play/LevelCatalogue.h"
#include "game/play/LevelContext.h"
#include "game/play/PlayerType.h"

namespace gw {

class Animator;
class ChaseCamera;
class CityLevelsData;
class FreeDrive;
class ShowMeHow;
class LevelStars;
class Level_Handler;
class OffRoadLevelsData;
class Text;
class TimerScript;
class UiImage;
class VehicleController;
struct Levels;
struct VehicleKind;

class GameManager : public Component, public LevelContext {
public:
    static inline Ref<GameManager> Instance;
    /// Seconds the objective card stays up before the engine-start stage takes over.
    static constexpr float kObjectiveSeconds = 8.5f;

    // Catalogues.
    Ref<CityLevelsData> cityLevelsData;
    Ref<OffRoadLevelsData> offroadLevelsData;
    // The waiting vehicles of the kinds the scene data may name (a kind's row names its field; a kind
    // added since has a slot GameManager keeps, vehicleSlot). A slot the scene leaves empty is filled
    // from the kind registry when a level of that kind starts: the vehicle is built under
    // vehicleParent and its own control panel under vehiclePanels.
    Ref<GameObject> fork, truck, crane, bulldozer, excavator, dumper, mixer, roller, pathPainter;
    Ref<GameObject> vehicleParent, vehiclePanels;
    // Cameras: the camera proper is child 0 of child 0 of mainCameraObj.
    Ref<GameObject> mainCameraObj;
    Ref<GameObject> craneCamera;
    Ref<ChaseCamera> mainCamera;
    // Start-up panels.
    Ref<GameObject> objectivePanel, engineStartPanel, timeShowPanel;
    // Vehicle control panels.
    Ref<GameObject> raceUIPanel, craneUIPanel, dumperUIPanel, bulldozerUIPanel, excavatorUIPanel,
        mixerUIPanel, forkUIPanel;
    // Outcome panels.
    Ref<GameObject> levelPausePanel, winPanel, levelCompletePanel, offroadInfoPanel, levelFailPanel,
        loadingPanel;
    // Second-chance panels.
    Ref<GameObject> watchADPanel, infoPanel;
    // Texts.
    Ref<Text> primaryObjText, lvlNumber, rewardText, timeText, countdownText, internetText;
    // The result: the stars on the end banner and the result panel, the time left and the best.
    Ref<LevelStars> winStars, resultStars;
    Ref<Text> timeLeftText, bestText;
    // Images.
    Ref<UiImage> profileAvatar, controllerImage;
    std::vector<Ref<UiImage>> controlsImages;
    Ref<UiImage> levelProgressBar, spinnerImage;
    // Sprites.
    std::vector<std::string> avatarSprites, controllerSprites;
    // The controls button says what it switches to by name: "CONTROLS: PEDALS", index = mode.
    Ref<Text> controllerLabel;
    std::vector<std::string> controllerNames;
    std::string selectedBox, unselectedBox;
    // Hints.
    Ref<GameObject> tutorialHand, timeWarning;
    // World.
    Ref<GameObject> trafficVehicles;
    // Animation.
    Ref<Animator> fade;
    // Timer.
    Ref<TimerScript> timerScript;
    // Audio.
    Ref<AudioSource> backgroundSound;
    std::vector<Ref<AudioSource>> sFXSound;
    // A free drive instead of a level, when the menu asked for one.
    Ref<FreeDrive> freeDrive;
    // The bot showing how a level the player keeps failing is done.
    Ref<ShowMeHow> showMeHow;

    // Run-time state.
    int currentController = 0;
    int currentMode = 0;
    int currentLevel = 0;
    int currentOffRoadLevel = 0;
    Ref<GameObject> spawnedLevel;
    Ref<Level_Handler> currentLevelModel;
    Ref<GameObject> player;
    Ref<VehicleController> playerVehicle;
    bool startEngine = false;
    bool isGamePaused = false;
    float countdown = 5.0f;
    int finalReward = 0;
    float lvlCompletedTime = 0.0f;
    std::string mint, sec;

    // Start-up and controls.
    void SpawnLevel();
    void DeviceRestrictions();
    void GameSoundSetting();
    void ShowObjectiveText();
    void ShowGameplayPanel();
    void DisableTraffic();
    void StartEngine();
    void SetVehicleControlsOnPause(int temp);
    void SetVehicleControlsOnIcon();
    void SetCameraHeight(float height);
    void SetCameraDistance(float distance);
    void SetVolumeForCrane() override;
    void PlayFadeAnimation();

    // Outcome.
    Routine LevelComplete();
    Routine LevelFail();
    void ShowLevelStatus(bool status) override;
    void LevelReward();
    void GamePause();
    void GameResume();
    void Home();
    void Restart();
    void NextLevel();
    Routine LoadScene(int sceneNumber);

    // Second chances.
    void ExtraTimeOnAD();
    void OnVideoADSuccessful();
    void ExtraTimeInfoPanel();
    void NoThanksFunction();
    void ADClosedOnPartialVideo();
    void RewardDoubleCoins();
    void ChangeReSpawnPoint(GameObject* spawn);
    void RespawnVehicle();

    /// The record of the level being played, or nullptr when the mode or index names none.
    const Levels* currentRecord() const override;
    /// The 1-based level number shown to the player and logged.
    int levelNumber() const;
    /// "Level<n>" in the city, "OffRoadLevel<n>" off-road: the stem of every level event.
    std::string levelEventStem() const;
    /// Whether the level may be held now (paused, or stopped for a question): not once it is
    /// completing, nor while the time-up offer stands (resuming would clear the timer's hold and
    /// let the second-chance step fail a finished level, or unfreeze the offer).
    bool canHoldLevel() const;
    /// Freezes the level as the pause does (time, countdown, music, engine, the kind's own hold and
    /// the driving controls) without the pause panel, or lets it go again.
    void holdLevel(bool hold);
    /// This scene is a free drive: no objective, countdown, coins or end (see FreeDrive).
    bool freeDriving() const;
    /// The level's completion sequence has started: from then on the pause control is refused.
    bool levelCompleting() const { return completing_; }
    /// The waiting vehicle object of a kind (nullptr for an empty slot or a kind the game lacks).
    GameObject* vehicleFor(PlayerType type) const override;
    GameObject* panelFor(PlayerType type) const override;
    /// Where a kind's waiting vehicle and own panel are kept: the field its row names, else a slot
    /// of GameManager's own for the kind.
    Ref<GameObject>& vehicleSlot(const VehicleKind& kind);
    Ref<GameObject>& panelSlot(const VehicleKind& kind);
    /// Builds the vehicle and the control panel of a kind from the kind registry where the scene left
    /// their slots empty (the vehicle inactive under vehicleParent, the panel hidden under
    /// vehiclePanels). A kind the game does not have is logged as an error.
    void prepareVehicleKind(PlayerType type);
    /// The registry row of the level's vehicle kind (nullptr without a record or for a kind the game
    /// does not have).
    const VehicleKind* currentKind() const;
    /// Levels in the current mode's catalogue.
    int levelCount() const;
    /// The current mode's catalogue (empty for a mode other than city and off-road).
    LevelCatalogue catalogue() const;

    // The level as the vehicles see it (LevelContext).
    GameObject* playerObject() const override { return player.get(); }
    VehicleController* playerController() const override { return playerVehicle.get(); }
    int mode() const override { return currentMode; }
    int levelIndex() const override { return currentMode == 1 ? currentOffRoadLevel : currentLevel; }
    int storedIndex(int mode) const override {
        return mode == 0 ? currentLevel : mode == 1 ? currentOffRoadLevel : -1;
    }
    const Levels* storedRecord(int mode) const override;
    GameObject* levelRoot() const override { return spawnedLevel.get(); }
    Level_Handler* levelModel() const override { return currentLevelModel.get(); }
    TimerScript* levelTimer() const override { return timerScript.get(); }
    UiImage* progressBar() const override { return levelProgressBar.get(); }
    GameObject* panel(LevelPanel role) const override;
    GameObject* camera(LevelCamera which) const override;
    ChaseCamera* chaseCamera() const override { return mainCamera.get(); }

    void awake() override;
    void start() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    static void reflect(TypeBuilder<GameManager>& t);

private:
    Routine engineStartSequence();
    Routine respawnRoutine();
    /// The reward label climbs from 0 to `coins` as they are paid.
    Routine countUpCoins(int coins);
    void recordResult();
    void startLevelComplete();
    void startLevelFail();
    void startLoadScene(int sceneNumber);
    void showControlsSelection(int mode);
    void silenceEngine();

    /// The slots of the kinds the scene data does not name, by data name.
    std::map<std::string, Ref<GameObject>, std::less<>> ownVehicles_, ownPanels_;
    int reviveSubscription_ = 0;
    bool completing_ = false;
    bool levelMissing_ = false; ///< the stored choice names no level: the menu is on its way
    bool isInstance_ = false;
};

} // namespace gw
