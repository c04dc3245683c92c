/*
 * Runs one level from scene load to its outcome. awake reads the stored mode and level, builds the
 * vehicle kind the level record asks for and spawns the level template; start then applies
 * controls and sound and opens either the objective panel or a free drive. From there the methods
 * registered as ops in reflect, timed invokes and the revive event drive engine start, pause,
 * finish, failure and leaving. Steps that need waiting are routines, and they recheck most scene
 * references after a wait. The level record, found through the current mode and its index, decides
 * the vehicle, the time and the unlocks, while completing_ and the timer's flags decide which
 * outcome or pause may still happen.
 */
#include "game/play/GameManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "engine/anim/Animator.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetError.h"
#include "engine/core/ArgumentRange.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/AppServices.h"
#include "engine/platform/SceneManager.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/vehicle/ChaseCamera.h"
#include "engine/vehicle/DrivingControls.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleRegistry.h"
#include "game/play/CityLevelsData.h"
#include "game/play/FreeDrive.h"
#include "game/play/LevelBriefing.h"
#include "game/play/LevelDemand.h"
#include "game/play/LevelResults.h"
#include "game/play/LevelStars.h"
#include "game/play/Level_Handler.h"
#include "game/play/MirroredControlsSetting.h"
#include "game/play/OffRoadLevelsData.h"
#include "game/play/ServiceCalls.h"
#include "game/play/ShowMeHow.h"
#include "game/play/StoreScriptHandler.h"
#include "game/play/TimerScript.h"
#include "game/play/VehicleKinds.h"
#include "game/play/VolumeSetting.h"
#include "game/services/AnalyticsEvents.h"

namespace gw {

namespace {
// An empty reference is skipped, so callers can pass a scene slot that was never wired without
// checking it first.
void show(const Ref<GameObject>& o, bool on) {
    if (o) o->setActive(on);
}
// Switches the whole object that carries the component, not just the component's own enabled flag.
template <class C> void showObjectOf(const Ref<C>& c, bool on) {
    if (c) c->gameObject().setActive(on);
}
// The slots of the kinds the scene data may name, by their field's name (a row's vehicleField or
// panelField): the same fields the type's data reflects.
constexpr std::pair<std::string_view, Ref<GameObject> GameManager::*> kVehicleFields[] = {
    {"fork", &GameManager::fork},
    {"truck", &GameManager::truck},
    {"crane", &GameManager::crane},
    {"bulldozer", &GameManager::bulldozer},
    {"excavator", &GameManager::excavator},
    {"dumper", &GameManager::dumper},
    {"mixer", &GameManager::mixer},
    {"roller", &GameManager::roller},
    {"pathPainter", &GameManager::pathPainter},
};
// Truck, roller and pathPainter have no entry here. A panelField that is not in this table makes
// panelSlot fall back to ownPanels_.
constexpr std::pair<std::string_view, Ref<GameObject> GameManager::*> kPanelFields[] = {
    {"craneUIPanel", &GameManager::craneUIPanel},
    {"dumperUIPanel", &GameManager::dumperUIPanel},
    {"bulldozerUIPanel", &GameManager::bulldozerUIPanel},
    {"excavatorUIPanel", &GameManager::excavatorUIPanel},
    {"mixerUIPanel", &GameManager::mixerUIPanel},
    {"forkUIPanel", &GameManager::forkUIPanel},
};
// Returns a pointer to member rather than a reference, so one static table serves both const and
// non-const callers. A null result means the class has no field of that name, and callers then
// turn to the maps keyed by the kind's dataName.
template <std::size_t N>
Ref<GameObject> GameManager::*
fieldNamed(const std::pair<std::string_view, Ref<GameObject> GameManager::*> (&fields)[N],
           std::string_view name) {
    if (name.empty()) return nullptr;
    for (const auto& [field, member] : fields)
        if (field == name) return member;
    return nullptr;
}

// The task camera's orbit belongs to the vehicles, a layer above level play: it is known here only
// by its data name.
void disableComponentNamed(World& world, GameObject& object, std::string_view typeName) {
    // The type is looked up at run time. If it is not registered, or has no isInstance test, the
    // object is left as it is.
    const TypeInfo* type = world.types().find(typeName);
    if (!type || !type->isInstance) return;
    for (const auto& c : object.components())
        if (c && type->isInstance(*c)) c->setEnabled(false);
}

// Pads to two digits but never cuts: 7 gives "07" and 125 gives "125". The buffer has room for any
// 32-bit value with its sign.
std::string twoDigits(int v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", v);
    return buf;
}
} // namespace

// ---- creation and first frame -------------------------------------------------------------------

void GameManager::awake() {
    // A duplicate leaves before isInstance_ is set, and that flag is what keeps start and onEnable
    // from acting for it.
    if (Instance && Instance.get() != this) {
        // One controller per scene: the first one created keeps the job.
        world().scene().destroy(gameObject());
        return;
    }
    Instance = ref<GameManager>();
    isInstance_ = true;

    // These must be read before SpawnLevel, because currentRecord picks the level from them.
    // Without a prefs store the fields keep the values they already hold.
    if (auto* prefs = world().service<PrefsStore>()) {
        currentController = prefs->getInt("MobileController");
        currentMode = prefs->getInt("SelectedMode");
        currentLevel = prefs->getInt("SelectedLevel");
        currentOffRoadLevel = prefs->getInt("SelectedOffRoadLevel");
    }
    // The free drive's choice comes after the stored values are read and before SpawnLevel uses
    // them, so it has its say before the level is built.
    if (freeDrive) freeDrive->takeChoice(*this);
    if (showMeHow) showMeHow->takeRequest();
    SpawnLevel();
    // player has to be set by this point. If it is empty, playerVehicle is not looked up here, and
    // the engine, sound and respawn steps that test it are skipped.
    if (player) playerVehicle = refTo(player->getComponent<VehicleController>());
    // One chase camera serves every kind: it follows whichever vehicle the level chose.
    if (mainCamera && player) mainCamera->SetTarget(player.get());
    // The record can be null here even though SpawnLevel has run, because a bad stored choice only
    // schedules the way back to the menu.
    if (const Levels* record = currentRecord(); record && primaryObjText)
        primaryObjText->setText(record->levelObjective);
    // Traffic is switched on only where memory allows. DisableTraffic looks again shortly after
    // start and hides it when no player vehicle is active.
    if (auto* app = world().service<AppServices>(); app && app->systemMemorySize() > 1200)
        show(trafficVehicles, true);
}

// Turns the stored choice into a live level: find the record, build its vehicle kind, then
// instantiate the template. Called from awake and also registered as an op.
void GameManager::SpawnLevel() {
    const Levels* record = currentRecord();
    if (!record) {
        // A stored choice the catalogue does not hold (an edited or stale save) would leave a level
        // with nothing to do: say which key is wrong and go back to the menu, where a level can be
        // chosen again.
        const LevelCatalogue levels = catalogue();
        // With mode 1, stored level 12 and ten levels, the text names the off-road key, the value
        // 12 and "0 to 9". An empty catalogue gets its own wording, since the range would
        // otherwise read "0 to -1".
        std::string problem;
        if (!levels.info())
            problem = "stored SelectedMode is " + std::to_string(currentMode) +
                      "; expected 0 (city) or 1 (off-road)";
        else
            problem =
                std::string("stored ") + levels.info()->selectedKey + " is " +
                std::to_string(currentMode == 1 ? currentOffRoadLevel : currentLevel) + "; expected " +
                (levelCount() > 0 ? "0 to " + std::to_string(levelCount() - 1)
                                  : std::string("a level, but this scene has no catalogue for the mode"));
        world().log().dataError("GameManager: " + problem + "; opening the menu");
        // Makes start return at once, so no panel, banner or start event appears while the menu
        // scene is on its way. The scene is loaded directly here, without the loading panel and
        // wait of LoadScene.
        levelMissing_ = true;
        if (auto* scenes = world().service<SceneManager>()) scenes->loadScene(1);
        return;
    }
    if (!record->levelTemplate) {
        world().log().error("GameManager: the level record '" + record->levelName + "' has no levelTemplate");
        return;
    }
    // The vehicle and its panel are built before the template, so their slots are already filled
    // when the level's handler comes to place the vehicle.
    prepareVehicleKind(record->playerType);
    GameObject& level = record->levelTemplate.source->instantiate(world(), nullptr);
    spawnedLevel = level.ref();
    level.addComponent<LevelDemand>();
    // Stays empty when the template carries no Level_Handler; ChangeReSpawnPoint and
    // respawnRoutine check for that.
    currentLevelModel = refTo(level.getComponent<Level_Handler>());
}

// Builds only the vehicle and panel of the kind this level uses, so the other kinds cost nothing.
// An unknown kind is logged and nothing is built, but SpawnLevel still goes on to spawn the level.
void GameManager::prepareVehicleKind(PlayerType type) {
    const VehicleKind* kind = VehicleKinds::find(type);
    if (!kind) {
        world().log().error("GameManager: the level's vehicle kind " +
                            std::to_string(static_cast<int>(type)) + " is not one the game has (" +
                            VehicleKinds::names() + ")");
        return;
    }
    // The vehicle waits inactive until the level's handler places and activates it; a panel waits
    // hidden until its stage shows it.
    auto build = [this](Ref<GameObject>& slot, std::string_view prefab, const Ref<GameObject>& parent) {
        // A slot the scene already filled is kept, which also makes a second SpawnLevel reuse the
        // vehicle instead of building another. An empty prefab name means there is nothing to
        // build.
        if (slot || prefab.empty()) return;
        auto* assets = world().service<AssetDatabase>();
        if (!assets) return;
        try {
            Transform* under = parent ? &parent->transform() : nullptr;
            GameObject& made = assets->instantiate(world(), std::string(prefab), under);
            // Deactivated before the slot is filled, so whoever reads the slot finds an object
            // that is still waiting.
            made.setActive(false);
            slot = made.ref();
        } catch (const AssetError& e) {
            // The slot is assigned last, so after a failed load it is still empty. vehicleFor and
            // panelFor then return null.
            world().log().error(std::string("GameManager: ") + e.what());
        }
    };
    // The panel first: a vehicle may wire its controls to the panel's, never the other way round.
    if (kind->ownPanel) build(panelSlot(*kind), kind->panelPrefab(), vehiclePanels);
    build(vehicleSlot(*kind), kind->vehiclePrefab(), vehicleParent);
}

// Gives a writable slot for any kind: the class field if the kind names one, otherwise a map entry
// under its dataName. The map creates an empty entry on first use, so the returned reference is
// valid even before anything is built.
Ref<GameObject>& GameManager::vehicleSlot(const VehicleKind& kind) {
    if (auto member = fieldNamed(kVehicleFields, kind.vehicleField)) return this->*member;
    return ownVehicles_[std::string(kind.dataName)];
}

// The same scheme as vehicleSlot, for panels. LevelComplete also goes through it, so it can leave
// empty entries for kinds whose panel was not built.
Ref<GameObject>& GameManager::panelSlot(const VehicleKind& kind) {
    if (auto member = fieldNamed(kPanelFields, kind.panelField)) return this->*member;
    return ownPanels_[std::string(kind.dataName)];
}

// Null when the level record is missing or its vehicle kind is unknown. The kind's hooks are
// optional too, which is why callers test both the kind and the hook.
const VehicleKind* GameManager::currentKind() const {
    const Levels* record = currentRecord();
    return record ? VehicleKinds::find(record->playerType) : nullptr;
}

void GameManager::start() {
    // isInstance_ is false for a duplicate waiting to be destroyed, and levelMissing_ is true when
    // the menu is already being loaded.
    if (!isInstance_ || levelMissing_) return;
    DeviceRestrictions();
    GameSoundSetting();
    // The objective panel is also what schedules ShowGameplayPanel, so a free drive skips both and
    // takes over in begin at the end of this method.
    if (!freeDriving()) ShowObjectiveText();
    // A stored value outside 0 to 2 falls back to 0 before the next call, which would otherwise
    // refuse it and set no mode at all. A stored 7 becomes 0, and since that call also writes the
    // preference, the stored value is corrected as well.
    if (currentController < 0 || currentController > 2) currentController = 0;
    SetVehicleControlsOnPause(currentController);
    MirroredControlsSetting::applyStored(world()); // the on-screen controls' side, as stored
    // Checked half a second in rather than now, because the vehicle starts out inactive and is
    // activated by the level's handler.
    invoke("DisableTraffic", 0.5f);
    if (controllerImage && currentController < static_cast<int>(controllerSprites.size()))
        controllerImage->setSprite(controllerSprites[static_cast<std::size_t>(currentController)]);
    // Shown only on the first city level; the level index counts from 0.
    if (currentMode == 0 && currentLevel == 0 && !freeDriving()) show(tutorialHand, true);
    if (auto* app = world().service<AppServices>()) app->setNeverSleep(true);
    ServiceCalls::showBanner(world());
    ServiceCalls::hideRectBanner(world());
    // levelNumber counts from 1, so taking 1 off gives the index of whichever mode is current. An
    // empty name means there is no event to send.
    if (auto name = AnalyticsEvents::levelEvent(currentMode, levelNumber() - 1, "Start");
        !name.empty() && !freeDriving())
        ServiceCalls::logEvent(world(), name);
    if (const VehicleKind* kind = currentKind(); kind && kind->levelStarted) kind->levelStarted(*this);
    if (lvlNumber) {
        // The level number is a label for test-ad runs only; otherwise the whole label object is
        // hidden.
        if (ServiceCalls::isTestAds(world()))
            lvlNumber->setText("Lvl " + std::to_string(levelNumber()));
        else
            lvlNumber->gameObject().setActive(false);
    }
    if (freeDriving())
        freeDrive->begin(*this);
    else if (showMeHow)
        showMeHow->levelStarted(*this);
}

// A subscription id of 0 means not subscribed, so enabling again cannot subscribe twice.
// isInstance_ must already be set, so this relies on awake having run first.
void GameManager::onEnable() {
    // A duplicate controller on its way out must not answer the revive event.
    if (reviveSubscription_ == 0 && isInstance_) {
        Ref<GameManager> self = ref<GameManager>();
        // The callback holds a reference to look up, not a raw this pointer, so an event that
        // arrives after the controller is gone finds nothing and does nothing.
        reviveSubscription_ = ServiceCalls::subscribeRevive([self] {
            if (auto* gm = self.get()) gm->OnVideoADSuccessful();
        });
    }
}

// Putting the id back to 0 makes a repeated call harmless, which matters because onDestroy calls
// this again.
void GameManager::onDisable() {
    if (reviveSubscription_ != 0) ServiceCalls::unsubscribeRevive(reviveSubscription_);
    reviveSubscription_ = 0;
}

void GameManager::onDestroy() {
    onDisable();
}

// Sets the far clip distance to 300 when the device reports more than 2048 of memory; otherwise
// the camera keeps its own distance.
void GameManager::DeviceRestrictions() {
    auto* app = world().service<AppServices>();
    if (!app || app->systemMemorySize() <= 2048 || !mainCameraObj) return;
    // The camera is expected on the first child of the first child of mainCameraObj. If that
    // nesting changes in the scene, the lookup finds nothing and the clip distance is silently
    // left alone.
    Transform* rig = mainCameraObj->transform().getChild(0);
    Transform* cam = rig ? rig->getChild(0) : nullptr;
    if (auto* camera = cam ? cam->gameObject().getComponent<Camera>() : nullptr)
        camera->farClipPlane = 300.0f;
}

void GameManager::GameSoundSetting() {
    VolumeSetting::applyStored(world()); // how loud, beside the on/off switches below
    auto* prefs = world().service<PrefsStore>();
    if (!prefs) return;
    int sound = prefs->getInt("SoundValue");
    // 0 mutes and 1 unmutes. Any other stored value leaves the sources as the scene set them, and
    // the music switch below works the same way.
    if (sound == 0 || sound == 1)
        for (auto& s : sFXSound)
            if (s) s->setMute(sound == 0);
    int music = prefs->getInt("MusicValue");
    if (backgroundSound && (music == 0 || music == 1)) backgroundSound->setMute(music == 0);
}

void GameManager::ShowObjectiveText() {
    show(objectivePanel, true);
    if (auto* prefs = world().service<PrefsStore>(); prefs && profileAvatar) {
        int avatar = prefs->getInt("CurrentAvatar");
        // The stored avatar index is checked against the list, so a stale value keeps the picture
        // the scene came with.
        if (avatar >= 0 && avatar < static_cast<int>(avatarSprites.size()))
            profileAvatar->setSprite(avatarSprites[static_cast<std::size_t>(avatar)]);
    }
    // The gameplay panel follows by itself after this delay. ShowGameplayPanel is also an op, so
    // it can be called earlier.
    invoke("ShowGameplayPanel", kObjectiveSeconds);
}

// Replaces the objective panel with the engine start panel. When no player vehicle is active there
// is no engine to start, so the crane panel and the clock come up at once instead.
void GameManager::ShowGameplayPanel() {
    // Drops the timed call left by ShowObjectiveText when this one came first.
    cancelInvokes();
    // startEngine marks that this step has run; a second call must not bring the start panel back
    // over a level in play.
    if (startEngine) return;
    show(objectivePanel, false);
    show(engineStartPanel, true);
    startEngine = true;
    // With an active vehicle the start panel stays up and the clock waits for StartEngine.
    if (VehicleRegistry::of(world()).hasActivePlayerVehicle()) return;
    show(engineStartPanel, false);
    show(craneUIPanel, true);
    show(timeShowPanel, true);
    if (timerScript && !freeDriving()) timerScript->startTimer = true;
}

void GameManager::DisableTraffic() {
    if (!VehicleRegistry::of(world()).hasActivePlayerVehicle()) show(trafficVehicles, false);
}

void GameManager::StartEngine() {
    show(timeShowPanel, true);
    if (auto* app = world().service<AppServices>()) app->vibrate();
    // A level whose vehicle has no controller has nothing to start.
    if (playerVehicle) playerVehicle->StartEngine();
    startRoutine(engineStartSequence());
}

// The clock starts 0.25 seconds after the engine is started and the driving panel appears at 2
// seconds (0.25 + 1.75). The kind's engineStarted hook runs after that panel is shown.
Routine GameManager::engineStartSequence() {
    co_await seconds(0.25);
    if (timerScript && !freeDriving()) timerScript->startTimer = true;
    co_await seconds(1.75);
    show(raceUIPanel, true);
    if (const VehicleKind* kind = currentKind(); kind && kind->engineStarted) kind->engineStarted(*this);
    // The check keeps a track that is already playing from being started over.
    if (backgroundSound && !backgroundSound->isPlaying()) backgroundSound->play();
}

// Updates the display, currentController and the stored preference, but not the controls
// themselves: both callers set the mode on DrivingControls first.
void GameManager::showControlsSelection(int mode) {
    for (std::size_t i = 0; i < controlsImages.size(); ++i)
        if (controlsImages[i])
            controlsImages[i]->setSprite(static_cast<int>(i) == mode ? selectedBox : unselectedBox);
    currentController = mode;
    // The mode is checked against each list on its own, since the scene may supply fewer sprites
    // or names than there are modes.
    if (controllerImage && mode >= 0 && mode < static_cast<int>(controllerSprites.size()))
        controllerImage->setSprite(controllerSprites[static_cast<std::size_t>(mode)]);
    if (controllerLabel && mode >= 0 && mode < static_cast<int>(controllerNames.size()))
        controllerLabel->setText(controllerNames[static_cast<std::size_t>(mode)]);
    if (auto* prefs = world().service<PrefsStore>()) prefs->setInt("MobileController", mode);
}

// Accepts modes 0 to 2. Anything else is refused by the range check and changes neither the
// controls nor the stored choice.
void GameManager::SetVehicleControlsOnPause(int temp) {
    if (!ArgumentRange::check(world().log(), "GameManager.SetVehicleControlsOnPause", "a controls mode", temp,
                              0, 2))
        return;
    DrivingControls::of(world()).setMode(temp);
    showControlsSelection(temp);
}

void GameManager::SetVehicleControlsOnIcon() {
    // Cycles 0, 1, 2 and back to 0. A negative value also goes to 0.
    int next = currentController >= 2 || currentController < 0 ? 0 : currentController + 1;
    DrivingControls::of(world()).setMode(next);
    showControlsSelection(next);
}

void GameManager::SetCameraHeight(float height) {
    if (mainCamera) mainCamera->SetHeight(height);
}

void GameManager::SetCameraDistance(float distance) {
    if (mainCamera) mainCamera->SetDistance(distance);
}

void GameManager::SetVolumeForCrane() {
    // Only lowers the music: 0.8 becomes 0.1, while a volume of 0.15 or less, such as 0.12, stays
    // where it is.
    if (backgroundSound && backgroundSound->volume > 0.15f) backgroundSound->setVolume(0.1f);
}

void GameManager::PlayFadeAnimation() {
    if (fade) fade->play("Fade Image");
}

// ---- outcome -----------------------------------------------------------------------------------

void GameManager::ShowLevelStatus(bool status) {
    if (status)
        startLevelComplete();
    else
        startLevelFail();
}

void GameManager::startLevelComplete() {
    // A free drive has no end: its task done is only said.
    if (freeDriving()) return freeDrive->taskDone(*this);
    // A second trigger (another finish zone, a late counter) must not pay the reward again.
    if (completing_) return;
    // Set before the routine starts, so a second trigger in the same frame already finds it.
    completing_ = true;
    startRoutine(LevelComplete());
}

void GameManager::startLevelFail() {
    if (completing_ || freeDriving()) return; // a completed level cannot fail any more
    startRoutine(LevelFail());
}

// Plays the ending in order: hide the driving panels, hold the clock, let the vehicle kind finish,
// show the stars, then swap the win panel for the next one. The unlock, the record and the coins
// come after the waits, once that next panel is up.
Routine GameManager::LevelComplete() {
    completing_ = true;
    // A level the bot finished pays nothing, opens nothing and records no best: it is offered again.
    const bool byBot = showMeHow && showMeHow->levelCompleted(*this);
    show(raceUIPanel, false);
    show(timeShowPanel, false);
    show(craneUIPanel, false);
    // Covers every kind with a panel of its own, not just the current one; empty slots are ignored
    // by show.
    for (const auto& kind : VehicleKinds::all())
        if (kind.ownPanel) show(panelSlot(kind), false);
    // The bar's parent is hidden, so whatever surrounds the bar goes with it.
    if (levelProgressBar)
        if (Transform* bar = levelProgressBar->transform().parent()) bar->gameObject().setActive(false);
    if (backgroundSound) backgroundSound->pause();
    // Both holds are set before the waits below, because the stars, recordResult and LevelReward
    // read the timer only seconds later.
    if (timerScript) {
        timerScript->stopTimeOnPanel = true;
        timerScript->stopTime = true;
    }
    if (craneCamera) disableComponentNamed(world(), *craneCamera, "CameraOrbit");

    const Levels* record = currentRecord();
    // The hook is itself a routine and is awaited here, so the results wait for as long as it
    // takes.
    if (const VehicleKind* kind = currentKind(); kind && kind->completing) co_await kind->completing(*this);

    // The record's own delay comes on top of the hook's time; without a record there is no extra
    // wait.
    co_await seconds(record ? record->levelFinishDelay : 0.0f);
    if (VehicleRegistry::of(world()).hasActivePlayerVehicle() && playerVehicle)
        playerVehicle->SetMaxEngineSoundVolume(0.0f);
    // A rewarded minute lets the player finish; it earns no stars of its own.
    const float earnedLeft = timerScript ? timerScript->earnedTimeLeft() : 0.0f;
    const int stars = LevelResults::starsFor(earnedLeft, record ? record->levelTime : 0);
    if (winStars) winStars->Show(stars);
    if (resultStars) resultStars->Show(stars);
    show(winPanel, true);
    if (auto* clicks = ServiceCalls::findObjectWith(world(), "PlayClickSound"))
        ServiceCalls::callOp(*clicks, "PlayClickSound", "PlayInteractionSound");

    auto* prefs = world().service<PrefsStore>();
    // Ends the bot's run here, so the unlock, the record, the coins and the completion event below
    // are all skipped.
    if (byBot) {
        co_await seconds(4);
        show(showMeHow->donePanel, true);
        show(winPanel, false);
        ServiceCalls::showRectBanner(world());
        co_return;
    }
    // The key's presence serves as a once-only mark: the first win that opens off-road shows the
    // info panel, and a later win of the same level takes the ordinary branch. The preference is
    // written before the wait, so the unlock does not depend on the panel.
    if (catalogue().opensOffRoad(currentLevel) && prefs && !prefs->hasKey("IsOffRoadModeUnlocked")) {
        prefs->setInt("IsOffRoadModeUnlocked", 1);
        co_await seconds(4.5);
        show(offroadInfoPanel, true);
        show(winPanel, false);
    } else {
        co_await seconds(4);
        show(levelCompletePanel, true);
        show(winPanel, false);
        ServiceCalls::showRectBanner(world());
    }

    if (const LevelCatalogue levels = catalogue(); prefs && levels.info()) {
        const int index = currentMode == 1 ? currentOffRoadLevel : currentLevel;
        const int unlocked = prefs->getInt(levels.info()->unlockKey);
        // The stored value is written only when this win changes it, so replaying an earlier level
        // causes no write.
        if (int next = levels.unlockedAfter(index, unlocked); next != unlocked)
            prefs->setInt(levels.info()->unlockKey, next);
    }
    recordResult();
    LevelReward();
    // The mode is checked because levelEventStem names any unknown mode as the city's.
    if (currentMode == 0 || currentMode == 1) ServiceCalls::logEvent(world(), levelEventStem() + "Complete");
}

// Works with two times: the label shows the timer as it stands, while the stored best uses the
// time without the granted minute.
void GameManager::recordResult() {
    // The panel says what the clock says; the record keeps only what was earned without granted time.
    const float timeLeft = timerScript ? timerScript->time : 0.0f;
    const float earnedLeft = timerScript ? timerScript->earnedTimeLeft() : 0.0f;
    if (timeLeftText) timeLeftText->setText(TimerScript::formatClock(timeLeft));
    auto* prefs = world().service<PrefsStore>();
    const Levels* record = currentRecord();
    // The remaining-time label is already set; without a store or a level record there is no best
    // to compare.
    if (!prefs || !record) return;
    const int index = currentMode == 1 ? currentOffRoadLevel : currentLevel;
    const LevelResults::Finish finish =
        LevelResults::record(*prefs, currentMode, index, earnedLeft, record->levelTime);
    if (bestText)
        bestText->setText(finish.newBest
                              ? std::string("NEW BEST!")
                              : "BEST: " + TimerScript::formatClock(float(finish.best.timeLeft)) + " LEFT");
}

// Pays for the seconds left on the clock: more than 60 gives a flat 500, otherwise 7 coins a
// second, rounded down. 30.5 seconds left gives 213 and exactly 60 gives 420.
void GameManager::LevelReward() {
    float r = timerScript ? timerScript->time : 0.0f;
    if (r > 60.0f) {
        finalReward = 500;
    } else {
        finalReward = static_cast<int>(r * 7.0f);
        // Time below zero must not take coins away.
        if (finalReward < 0) finalReward = 0;
        if (rewardText) rewardText->setText(std::to_string(finalReward));
    }
    const Levels* record = currentRecord();
    // The coins go by the clock, granted minute and all; the time taken counts the granted minute
    // as played, so a revived run never reads shorter than the clock ran.
    const int levelTime = record ? record->levelTime : 0;
    // Without a timer the level's full time is shown as the time taken.
    lvlCompletedTime = timerScript ? timerScript->timeTaken(levelTime) : static_cast<float>(levelTime);
    // Rounded to whole seconds before it is split, so 59.6 reads "01:00" and not "00:60". Negative
    // times count as 0.
    int whole = std::max(0, roundToInt(lvlCompletedTime));
    mint = twoDigits(whole / 60);
    sec = twoDigits(whole % 60);
    if (timeText) timeText->setText(mint + ":" + sec);
    // The full amount is paid here; the count-up that follows only animates the label. finalReward
    // stays set for RewardDoubleCoins.
    StoreScriptHandler::AddCoins(world(), finalReward);
    if (rewardText) startRoutine(countUpCoins(finalReward));
}

// The label holds what LevelReward wrote until the next frame, then climbs to the coins paid.
Routine GameManager::countUpCoins(int coins) {
    constexpr double kCountSeconds = 1.2;
    co_await nextFrame();
    // Shows the share of the time that has passed: for 500 coins, 250 at 0.6 seconds. The label is
    // checked on each pass because it may go away between frames.
    for (double t = 0.0; t < kCountSeconds; t += world().time().deltaTime()) {
        if (rewardText) rewardText->setText(std::to_string(static_cast<int>(coins * (t / kCountSeconds))));
        co_await nextFrame();
    }
    // The loop ends before it reaches the full share, so the exact amount is written once more at
    // the end.
    if (rewardText) rewardText->setText(std::to_string(coins));
}

// Shows the failure and quiets the level, but leaves completing_, the stored unlocks and the coins
// untouched.
Routine GameManager::LevelFail() {
    co_await seconds(0.01);
    if (backgroundSound) backgroundSound->pause();
    show(levelFailPanel, true);
    if (VehicleRegistry::of(world()).hasActivePlayerVehicle() && playerVehicle)
        playerVehicle->SetMaxEngineSoundVolume(0.0f);
    ServiceCalls::showRectBanner(world());
    if (showMeHow) showMeHow->levelFailed(*this);
    if (currentMode == 0 || currentMode == 1) ServiceCalls::logEvent(world(), levelEventStem() + "Fail");
}

void GameManager::GamePause() {
    // Once the level is completing, or while the time-up offer stands, resuming would clear the
    // timer's panel hold and let the second-chance step fail a finished level (or unfreeze the offer).
    if (!canHoldLevel()) return;
    // Home and Restart read this flag too: a pause already asks for the interstitial, so leaving
    // from the pause panel does not ask for a second one.
    isGamePaused = true;
    holdLevel(true);
    show(levelPausePanel, true);
    ServiceCalls::showInterstitialMenu(world());
    ServiceCalls::showRectBanner(world());
}

void GameManager::GameResume() {
    // Without this check a stray resume would release the timer's hold and set the time scale to 1
    // while something else was holding them.
    if (!isGamePaused) return;
    isGamePaused = false;
    holdLevel(false);
    show(levelPausePanel, false);
    ServiceCalls::hideRectBanner(world());
}

// A scene without a FreeDrive counts as an ordinary level.
bool GameManager::freeDriving() const {
    return freeDrive && freeDrive->active;
}

// False once the level is completing or while the timer's stopTime is set. ExtraTimeInfoPanel
// clears stopTime, after which pausing is allowed again.
bool GameManager::canHoldLevel() const {
    return !completing_ && !(timerScript && timerScript->stopTime);
}

// One method for both directions, so that each thing a pause stops is also started again. On hold
// the engine quietens before the kind's paused hook runs; on release the resumed hook runs before
// the engine comes back.
void GameManager::holdLevel(bool hold) {
    if (timerScript) timerScript->stopTimeOnPanel = hold;
    auto* active = VehicleRegistry::of(world()).activePlayerVehicle();
    // Tied to canControl so that resuming does not bring up the driving panel for a vehicle the
    // player is not in control of.
    if (active && playerVehicle && playerVehicle->canControl) show(raceUIPanel, !hold);
    if (hold) {
        if (active && playerVehicle) playerVehicle->SetHighEngineSounds(false);
        if (const VehicleKind* kind = currentKind(); kind && kind->paused) kind->paused(*this);
        if (backgroundSound) backgroundSound->pause();
    } else {
        if (const VehicleKind* kind = currentKind(); kind && kind->resumed) kind->resumed(*this);
        if (active && playerVehicle) playerVehicle->SetHighEngineSounds(true);
        if (backgroundSound) backgroundSound->unpause();
    }
    // This also puts the scale back to exactly 1, so any other scale in force before the pause is
    // not kept.
    world().time().setTimeScale(hold ? 0.0f : 1.0f);
}

// Used when leaving the level: the scene stays alive behind the loading panel for several seconds,
// and the engine should not be heard there.
void GameManager::silenceEngine() {
    if (VehicleRegistry::of(world()).hasActivePlayerVehicle() && playerVehicle)
        playerVehicle->SetMaxEngineSoundVolume(0.0f);
}

void GameManager::Home() {
    if (!isGamePaused) ServiceCalls::showInterstitialMenu(world());
    ServiceCalls::hideRectBanner(world());
    // Leaving from the pause panel finds the scale at 0; it is restored before the load routine
    // begins its wait.
    world().time().setTimeScale(1.0f);
    silenceEngine();
    startLoadScene(1);
}

void GameManager::Restart() {
    // A free drive starts afresh with the same machine, every prop back in its place.
    if (freeDriving()) return freeDrive->SwitchMachine(static_cast<int>(freeDrive->kind));
    world().time().setTimeScale(1.0f);
    silenceEngine();
    if (!isGamePaused) ServiceCalls::showInterstitialMenu(world());
    ServiceCalls::hideRectBanner(world());
    // Any stored mode but off-road replays in the city scene, as the menu would have sent it there.
    const LevelCatalogue levels = catalogue();
    // An unknown mode has a negative scene number, and then the city's scene is used.
    startLoadScene(levels.scene() >= 0 ? levels.scene()
                                       : LevelCatalogue::modeInfo(LevelCatalogue::kCityMode)->scene);
}

// Stores the next index and reloads the mode's scene, where awake reads it back. After the last
// level it marks the mode as completed and goes to the menu, leaving the selected level as it was.
void GameManager::NextLevel() {
    show(levelCompletePanel, false);
    ServiceCalls::hideRectBanner(world());
    auto* prefs = world().service<PrefsStore>();
    // A stored mode other than city or off-road has no levels: it counts as the city's last one.
    const LevelCatalogue levels = catalogue();
    // The mode is narrowed to 0 or 1 first, because the result is dereferenced without a check.
    const LevelCatalogue::Mode& mode = *LevelCatalogue::modeInfo(currentMode == 1 ? 1 : 0);
    const int index = currentMode == 1 ? currentOffRoadLevel : currentLevel;
    if (levels.isLast(index)) {
        if (prefs) prefs->setInt(mode.allCompletedKey, 1);
        Home();
    } else {
        if (prefs) prefs->setInt(mode.selectedKey, index + 1);
        ServiceCalls::showInterstitialMenu(world());
        startLoadScene(mode.scene);
    }
}

void GameManager::startLoadScene(int sceneNumber) {
    startRoutine(LoadScene(sceneNumber));
}

// Shows the loading panel, waits a fixed 8 seconds and only then asks for the scene.
Routine GameManager::LoadScene(int sceneNumber) {
    show(levelFailPanel, false);
    // The panel briefs the level about to load; on the way home there is none.
    if (auto* briefing = loadingPanel ? loadingPanel->getComponent<LevelBriefing>() : nullptr) {
        const auto& modes = LevelCatalogue::modes();
        // A number that matches one of the modes' scenes is a level. This is set before the panel
        // is shown, so the panel has it from the moment it appears.
        briefing->briefLevel = std::any_of(modes.begin(), modes.end(),
                                           [sceneNumber](const auto& m) { return m.scene == sceneNumber; });
    }
    show(loadingPanel, true);
    co_await seconds(8);
    if (auto* scenes = world().service<SceneManager>()) scenes->loadScene(sceneNumber);
}

// ---- second chances ----------------------------------------------------------------------------

void GameManager::ExtraTimeOnAD() {
    auto* app = world().service<AppServices>();
    // A missing app service does not count as offline; the loaded-ad check still decides.
    bool offline = app && app->internetReachability() == Reachability::NotReachable;
    if (offline || !ServiceCalls::isRewardedAdLoaded(world())) {
        showObjectOf(internetText, true);
        return;
    }
    ServiceCalls::showRewardedAdForRevive(world());
    // Stops the offer's spinner while the ad is up; on the refusal path above it is left alone.
    if (timerScript) timerScript->stopSpinner = true;
}

// Reached through the revive subscription made in onEnable, and also as an op. It grants the
// minute but leaves stopTime set, so play goes on only when ExtraTimeInfoPanel is called.
void GameManager::OnVideoADSuccessful() {
    countdown = 5.0f;
    if (spinnerImage) spinnerImage->setFillAmount(1.0f);
    if (timerScript) {
        // Both values must grow together: coins go by time, while stars and the stored best leave
        // the granted seconds out. Adding to time alone would count the minute as earned.
        timerScript->time += 60.0f;
        timerScript->secondsGranted += 60.0f;
        // The clock stands still until the player continues; it shows the minute now, beside the
        // panel that announces it, rather than a red 00:00.
        if (Text* clock = timerScript->timerText.get()) {
            clock->setText(TimerScript::formatClock(timerScript->time));
            clock->color = Color(1.0f);
        }
    }
    show(infoPanel, true);
    show(watchADPanel, false);
    showObjectOf(countdownText, true);
}

// The continue step after a granted minute: the world runs again, the clock is released and the
// engine sound returns.
void GameManager::ExtraTimeInfoPanel() {
    world().time().setTimeScale(1.0f);
    showObjectOf(internetText, false);
    if (timerScript) {
        if (timerScript->timerText) timerScript->timerText->color = Color(1.0f);
        timerScript->stopTime = false;
        timerScript->gameObject().setActive(true);
    }
    show(infoPanel, false);
    if (VehicleRegistry::of(world()).hasActivePlayerVehicle() && playerVehicle)
        playerVehicle->SetHighEngineSounds(true);
}

// Turning the offer down fails the level. The offer holds the world still, so the time scale is
// put back as well.
void GameManager::NoThanksFunction() {
    show(watchADPanel, false);
    startLevelFail();
    world().time().setTimeScale(1.0f);
}

// An ad closed early grants no time; the countdown and its spinner just start over from full.
void GameManager::ADClosedOnPartialVideo() {
    countdown = 5.0f;
    if (spinnerImage) spinnerImage->setFillAmount(1.0f);
}

// Pays the same reward a second time. It relies on finalReward, so LevelReward has to have run
// first.
void GameManager::RewardDoubleCoins() {
    StoreScriptHandler::AddCoins(world(), finalReward);
}

void GameManager::ChangeReSpawnPoint(GameObject* spawn) {
    if (currentLevelModel) currentLevelModel->ChangeReSpawnPoint(spawn);
}

void GameManager::RespawnVehicle() {
    // Without a vehicle controller there is nothing to hand control back to.
    if (!player || !playerVehicle) return;
    startRoutine(respawnRoutine());
}

// Brakes the vehicle with heavy drag, moves it to the spawn point a moment later, and gives back
// control and light drag after a second. Without a spawn point it stays where it is but still gets
// control back.
Routine GameManager::respawnRoutine() {
    // The high drag takes the speed out, so the vehicle does not carry its motion to the spawn
    // point.
    if (auto* body = player ? player->getComponent<Rigidbody>() : nullptr) body->drag = 20.0f;
    co_await seconds(0.01);
    if (player && currentLevelModel && currentLevelModel->spawnPoint) {
        Transform& spawn = currentLevelModel->spawnPoint->transform();
        player->transform().setPositionAndRotation(spawn.position(), spawn.rotation());
    }
    co_await seconds(1);
    if (playerVehicle) playerVehicle->canControl = true;
    // The drag is set to a fixed 0.05 rather than to what it was before, so a vehicle with another
    // drag ends up with this one.
    if (auto* body = player ? player->getComponent<Rigidbody>() : nullptr) body->drag = 0.05f;
    co_await nextFrame();
}

// ---- helpers -----------------------------------------------------------------------------------

const Levels* GameManager::currentRecord() const {
    return catalogue().record(currentMode == 1 ? currentOffRoadLevel : currentLevel);
}

int GameManager::levelCount() const {
    return catalogue().size();
}

// Made on each call from the current mode, so it cannot go stale when currentMode changes.
LevelCatalogue GameManager::catalogue() const {
    return LevelCatalogue::of(currentMode, cityLevelsData.get(), offroadLevelsData.get());
}

// Counts from 1 for display and event names, while the stored indices count from 0.
int GameManager::levelNumber() const {
    return (currentMode == 1 ? currentOffRoadLevel : currentLevel) + 1;
}

// Index 4 gives a stem ending in 5, to which the caller adds "Complete" or "Fail". The mode is
// narrowed to 0 or 1, so the mode pointer can be used without a check.
std::string GameManager::levelEventStem() const {
    const LevelCatalogue::Mode* mode = LevelCatalogue::modeInfo(currentMode == 1 ? 1 : 0);
    return mode->eventStem + std::to_string(levelNumber());
}

// The read-only partner of vehicleSlot: it searches the map instead of indexing it, so asking
// about a kind that was never built adds no entry and returns null.
GameObject* GameManager::vehicleFor(PlayerType type) const {
    const VehicleKind* kind = VehicleKinds::find(type);
    if (!kind) return nullptr;
    if (auto member = fieldNamed(kVehicleFields, kind->vehicleField)) return (this->*member).get();
    auto own = ownVehicles_.find(kind->dataName);
    return own == ownVehicles_.end() ? nullptr : own->second.get();
}

// Also null for a kind that has no panel of its own, even if it names a field.
GameObject* GameManager::panelFor(PlayerType type) const {
    const VehicleKind* kind = VehicleKinds::find(type);
    if (!kind || !kind->ownPanel) return nullptr;
    if (auto member = fieldNamed(kPanelFields, kind->panelField)) return (this->*member).get();
    auto own = ownPanels_.find(kind->dataName);
    return own == ownPanels_.end() ? nullptr : own->second.get();
}

// Answers for the mode passed in, using that mode's stored index, so it can describe a level other
// than the one being played.
const Levels* GameManager::storedRecord(int mode) const {
    if (mode != 0 && mode != 1) return nullptr;
    return LevelCatalogue::of(mode, cityLevelsData.get(), offroadLevelsData.get()).record(storedIndex(mode));
}

// Any role other than driving means the current kind's own panel, which is null when the record,
// the kind or the panel is missing.
GameObject* GameManager::panel(LevelPanel role) const {
    if (role == LevelPanel::driving) return raceUIPanel.get();
    const Levels* record = currentRecord();
    return record ? panelFor(record->playerType) : nullptr;
}

// Any value other than chase gives the crane camera.
GameObject* GameManager::camera(LevelCamera which) const {
    return which == LevelCamera::chase ? mainCameraObj.get() : craneCamera.get();
}

// The controller is the level context for the rest of play. This is null until awake has claimed
// Instance.
LevelContext* LevelContext::current() {
    return GameManager::Instance.get();
}

// Binds the names used in scene data to members. The vehicle and panel names must stay the same as
// in kVehicleFields and kPanelFields, or a kind would be looked up under one name and loaded under
// another.
void GameManager::reflect(TypeBuilder<GameManager>& t) {
    t.name("GameManager");
    t.field("cityLevelsData", &GameManager::cityLevelsData);
    t.field("offroadLevelsData", &GameManager::offroadLevelsData);
    t.field("fork", &GameManager::fork);
    t.field("truck", &GameManager::truck);
    t.field("crane", &GameManager::crane);
    t.field("bulldozer", &GameManager::bulldozer);
    t.field("excavator", &GameManager::excavator);
    t.field("dumper", &GameManager::dumper);
    t.field("mixer", &GameManager::mixer);
    t.field("roller", &GameManager::roller);
    t.field("pathPainter", &GameManager::pathPainter);
    t.field("vehicleParent", &GameManager::vehicleParent);
    t.field("vehiclePanels", &GameManager::vehiclePanels);
    t.field("mainCameraObj", &GameManager::mainCameraObj);
    t.field("craneCamera", &GameManager::craneCamera);
    t.field("mainCamera", &GameManager::mainCamera);
    t.field("objectivePanel", &GameManager::objectivePanel);
    t.field("engineStartPanel", &GameManager::engineStartPanel);
    t.field("timeShowPanel", &GameManager::timeShowPanel);
    t.field("raceUIPanel", &GameManager::raceUIPanel);
    t.field("craneUIPanel", &GameManager::craneUIPanel);
    t.field("dumperUIPanel", &GameManager::dumperUIPanel);
    t.field("bulldozerUIPanel", &GameManager::bulldozerUIPanel);
    t.field("excavatorUIPanel", &GameManager::excavatorUIPanel);
    t.field("mixerUIPanel", &GameManager::mixerUIPanel);
    t.field("forkUIPanel", &GameManager::forkUIPanel);
    t.field("levelPausePanel", &GameManager::levelPausePanel);
    t.field("winPanel", &GameManager::winPanel);
    t.field("levelCompletePanel", &GameManager::levelCompletePanel);
    t.field("offroadInfoPanel", &GameManager::offroadInfoPanel);
    t.field("levelFailPanel", &GameManager::levelFailPanel);
    t.field("loadingPanel", &GameManager::loadingPanel);
    t.field("watchADPanel", &GameManager::watchADPanel);
    t.field("infoPanel", &GameManager::infoPanel);
    t.field("primaryObjText", &GameManager::primaryObjText);
    t.field("lvlNumber", &GameManager::lvlNumber);
    t.field("rewardText", &GameManager::rewardText);
    t.field("timeText", &GameManager::timeText);
    t.field("countdownText", &GameManager::countdownText);
    t.field("internetText", &GameManager::internetText);
    t.field("controllerLabel", &GameManager::controllerLabel);
    t.field("controllerNames", &GameManager::controllerNames);
    t.field("winStars", &GameManager::winStars);
    t.field("resultStars", &GameManager::resultStars);
    t.field("timeLeftText", &GameManager::timeLeftText);
    t.field("bestText", &GameManager::bestText);
    t.field("profileAvatar", &GameManager::profileAvatar);
    t.field("controllerImage", &GameManager::controllerImage);
    t.field("controlsImages", &GameManager::controlsImages);
    t.field("levelProgressBar", &GameManager::levelProgressBar);
    t.field("spinnerImage", &GameManager::spinnerImage);
    t.field("avatarSprites", &GameManager::avatarSprites);
    t.field("controllerSprites", &GameManager::controllerSprites);
    t.field("selectedBox", &GameManager::selectedBox);
    t.field("unselectedBox", &GameManager::unselectedBox);
    t.field("tutorialHand", &GameManager::tutorialHand);
    t.field("timeWarning", &GameManager::timeWarning);
    t.field("trafficVehicles", &GameManager::trafficVehicles);
    t.field("fade", &GameManager::fade);
    t.field("timerScript", &GameManager::timerScript);
    t.field("backgroundSound", &GameManager::backgroundSound);
    t.field("sFXSound", &GameManager::sFXSound);
    t.field("freeDrive", &GameManager::freeDrive);
    t.field("showMeHow", &GameManager::showMeHow);
    // awake overwrites these four with the stored choices when a prefs store is present.
    t.field("currentController", &GameManager::currentController);
    t.field("currentMode", &GameManager::currentMode);
    t.field("currentLevel", &GameManager::currentLevel);
    t.field("currentOffRoadLevel", &GameManager::currentOffRoadLevel);
    t.field("spawnedLevel", &GameManager::spawnedLevel);
    t.field("currentLevelModel", &GameManager::currentLevelModel);
    t.field("player", &GameManager::player);
    t.field("playerVehicle", &GameManager::playerVehicle);
    t.field("startEngine", &GameManager::startEngine);
    t.field("isGamePaused", &GameManager::isGamePaused);
    t.field("countdown", &GameManager::countdown);
    t.field("finalReward", &GameManager::finalReward);
    t.field("lvlCompletedTime", &GameManager::lvlCompletedTime);
    t.field("mint", &GameManager::mint);
    t.field("sec", &GameManager::sec);

    t.op("SpawnLevel", &GameManager::SpawnLevel);
    t.op("DeviceRestrictions", &GameManager::DeviceRestrictions);
    t.op("GameSoundSetting", &GameManager::GameSoundSetting);
    t.op("ShowObjectiveText", &GameManager::ShowObjectiveText);
    t.op("ShowGameplayPanel", &GameManager::ShowGameplayPanel);
    t.op("DisableTraffic", &GameManager::DisableTraffic);
    t.op("StartEngine", &GameManager::StartEngine);
    t.op("SetVehicleControlsOnPause", &GameManager::SetVehicleControlsOnPause);
    t.op("SetVehicleControlsOnIcon", &GameManager::SetVehicleControlsOnIcon);
    t.op("SetCameraHeight", &GameManager::SetCameraHeight);
    t.op("SetCameraDistance", &GameManager::SetCameraDistance);
    t.op("SetVolumeForCrane", &GameManager::SetVolumeForCrane);
    t.op("PlayFadeAnimation", &GameManager::PlayFadeAnimation);
    // This name and "LevelFail" lead to the starters, not to the routines themselves, so a call by
    // name still passes the free drive and completing_ checks.
    t.op("LevelComplete", &GameManager::startLevelComplete);
    t.op("LevelFail", &GameManager::startLevelFail);
    t.op("ShowLevelStatus", &GameManager::ShowLevelStatus);
    t.op("LevelReward", &GameManager::LevelReward);
    t.op("GamePause", &GameManager::GamePause);
    t.op("GameResume", &GameManager::GameResume);
    t.op("Home", &GameManager::Home);
    t.op("Restart", &GameManager::Restart);
    t.op("NextLevel", &GameManager::NextLevel);
    // Bound to the plain starter, which launches the routine.
    t.op("LoadScene", &GameManager::startLoadScene);
    t.op("ExtraTimeOnAD", &GameManager::ExtraTimeOnAD);
    t.op("OnVideoADSuccessful", &GameManager::OnVideoADSuccessful);
    t.op("ExtraTimeInfoPanel", &GameManager::ExtraTimeInfoPanel);
    t.op("NoThanksFunction", &GameManager::NoThanksFunction);
    t.op("ADClosedOnPartialVideo", &GameManager::ADClosedOnPartialVideo);
    t.op("RewardDoubleCoins", &GameManager::RewardDoubleCoins);
    t.op("ChangeReSpawnPoint", &GameManager::ChangeReSpawnPoint);
    t.op("RespawnVehicle", &GameManager::RespawnVehicle);
}

} // namespace gw
