/*
 * Runs the menu from stored progress to the load of a gameplay scene. awake builds the button
 * lists and reads the unlock counts; start then applies the stored settings and marks locks and
 * results on those buttons, so the lists must exist first. From there button clicks drive it:
 * choosing a mode stores SelectedMode, which the paging routine and SelectLevel read back, and an
 * accepted level is stored under its mode's key before the delayed load. Platform, preferences and
 * ad services are looked up at the moment of use, and their steps are skipped when absent.
 */
#include "game/frontend/MainMenu_Manger.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetError.h"
#include "game/play/Levels.h"
#include "game/play/VehicleKinds.h"

#include <algorithm>

#include "engine/core/TypeBuilder.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/AppServices.h"
#include "engine/platform/SceneManager.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/vehicle/DrivingControls.h"
#include "game/frontend/Splash.h"
#include "game/play/CityLevelsData.h"
#include "game/play/LevelCatalogue.h"
#include "game/play/LevelResults.h"
#include "game/play/LevelStars.h"
#include "game/play/OffRoadLevelsData.h"
#include "game/play/StoreScriptHandler.h"
#include "game/play/TimerScript.h"
#include "game/services/AdsManagerRefined.h"

namespace gw {

// ---- The ad service and analytics: the menu's only calls into them. ----
namespace {

// Null when no ad manager is alive. The wrappers below test for that, so the menu code can call
// them without checking.
AdsManagerRefined* ads() {
    return AdsManagerRefined::Instance.get();
}
void showBanner() {
    if (auto* a = ads()) a->ShowBanner();
}
void hideBanner() {
    if (auto* a = ads()) a->HideBanner();
}
void showRectBanner() {
    if (auto* a = ads()) a->ShowRectBanner();
}
void hideRectBanner() {
    if (auto* a = ads()) a->HideRectBanner();
}
/// The menu interstitial, once a run: only while the service's "game on" flag is set, which this clears.
void offerMenuInterstitial() {
    auto* a = ads();
    if (!a || !a->isGameOn) return;
    a->ShowInterstitialMenu();
    a->isGameOn = false;
}
void logEvent(const std::string& name) {
    if (auto* a = ads()) a->LogEvent(name);
}

} // namespace

// ---- Helpers over the level buttons' children. ----
namespace {

// Null for an unset object as well as for a child that is not there, so a button built from a
// simpler template is skipped rather than dereferenced.
GameObject* childOf(const Ref<GameObject>& object, int index) {
    if (!object) return nullptr;
    Transform* t = object->transform().getChild(index);
    return t ? &t->gameObject() : nullptr;
}

void setChildActive(const Ref<GameObject>& object, int index, bool active) {
    if (auto* c = childOf(object, index)) c->setActive(active);
}

// Panels are optional references: one not set in the scene is passed over, and the rest of a panel
// switch still happens.
void setActive(const Ref<GameObject>& object, bool active) {
    if (object) object->setActive(active);
}

// The path is relative to root and may descend, as "Lock/Number" does. The result is null both
// when the path leads nowhere and when the object found has no T.
template <class T> T* componentAt(GameObject& root, const std::string& path) {
    Transform* t = root.transform().find(path);
    return t ? t->gameObject().getComponent<T>() : nullptr;
}

} // namespace

void MainMenu_Manger::reflect(TypeBuilder<MainMenu_Manger>& t) {
    // buildRepeatedControls wires its buttons through this name and the operation names below, as
    // plain strings looked up at run time. Renaming one here without changing those strings leaves
    // the buttons with a logged warning and no action.
    t.name("MainMenu_Manger");
    t.field("cityLevelsData", &MainMenu_Manger::cityLevelsData);
    t.field("offroadLevelsData", &MainMenu_Manger::offroadLevelsData);
    t.field("mainPanel", &MainMenu_Manger::mainPanel);
    t.field("modePanel", &MainMenu_Manger::modePanel);
    t.field("cityLevelPanel", &MainMenu_Manger::cityLevelPanel);
    t.field("offRoadLevelPanel", &MainMenu_Manger::offRoadLevelPanel);
    t.field("loadingPanel", &MainMenu_Manger::loadingPanel);
    t.field("settingPanel", &MainMenu_Manger::settingPanel);
    t.field("profilePanel", &MainMenu_Manger::profilePanel);
    t.field("exitPanel", &MainMenu_Manger::exitPanel);
    t.field("offRoadMode", &MainMenu_Manger::offRoadMode);
    t.field("offRoadModeUnlockInfo", &MainMenu_Manger::offRoadModeUnlockInfo);
    t.field("lockedLevelInfo", &MainMenu_Manger::lockedLevelInfo);
    t.field("lockedLevelText", &MainMenu_Manger::lockedLevelText);
    t.field("cityLevelsScroll", &MainMenu_Manger::cityLevelsScroll);
    t.field("offRoadLevelsScroll", &MainMenu_Manger::offRoadLevelsScroll);
    t.field("levels", &MainMenu_Manger::levels);
    t.field("offRoadlevels", &MainMenu_Manger::offRoadlevels);
    t.field("coinsText", &MainMenu_Manger::coinsText);
    t.field("totalLevelUnlocked", &MainMenu_Manger::totalLevelUnlocked);
    t.field("totalOffRoadLevelsUnlocked", &MainMenu_Manger::totalOffRoadLevelsUnlocked);
    t.field("avatars", &MainMenu_Manger::avatars);
    t.field("selectedAvatar", &MainMenu_Manger::selectedAvatar);
    t.field("selectedAvatarPos", &MainMenu_Manger::selectedAvatarPos);
    t.field("topBarAvatar", &MainMenu_Manger::topBarAvatar);
    t.field("smallGreenCircle", &MainMenu_Manger::smallGreenCircle);
    t.field("playerName", &MainMenu_Manger::playerName);
    t.field("topBarName", &MainMenu_Manger::topBarName);
    t.field("selectedBox", &MainMenu_Manger::selectedBox);
    t.field("unselectedBox", &MainMenu_Manger::unselectedBox);
    t.field("qualityImages", &MainMenu_Manger::qualityImages);
    t.field("controlsImages", &MainMenu_Manger::controlsImages);
    t.field("avatarGrid", &MainMenu_Manger::avatarGrid);
    t.field("qualityGrid", &MainMenu_Manger::qualityGrid);
    t.field("controlsGrid", &MainMenu_Manger::controlsGrid);
    t.field("qualityNames", &MainMenu_Manger::qualityNames);
    t.field("controlsNames", &MainMenu_Manger::controlsNames);
    t.op("ActiveModePanel", &MainMenu_Manger::ActiveModePanel);
    t.op("ActiveLevelPanel", &MainMenu_Manger::ActiveLevelPanel);
    t.op("ActiveSelectedMode", &MainMenu_Manger::ActiveSelectedMode);
    t.op("ActiveSettingPanel", &MainMenu_Manger::ActiveSettingPanel);
    t.op("ActiveExitPanel", &MainMenu_Manger::ActiveExitPanel);
    t.op("ActiveProfilePanel", &MainMenu_Manger::ActiveProfilePanel);
    t.op("SelectLevel", &MainMenu_Manger::SelectLevel);
    t.op("ChangePaginationOnUnlockLevels", &MainMenu_Manger::ChangePaginationOnUnlockLevels);
    t.op("OpenLink", &MainMenu_Manger::OpenLink);
    t.op("Quit", &MainMenu_Manger::Quit);
    t.op("CheckUnlockedLevels", &MainMenu_Manger::CheckUnlockedLevels);
    t.op("OnAllLevelsCompleted", &MainMenu_Manger::OnAllLevelsCompleted);
    t.op("GetCoins", &MainMenu_Manger::GetCoins);
    t.op("AvatarSelection", &MainMenu_Manger::AvatarSelection);
    t.op("SaveAvatarName", &MainMenu_Manger::SaveAvatarName);
    t.op("SetQualitySetting", &MainMenu_Manger::SetQualitySetting);
    t.op("SetQualitySettingForLowDevices", &MainMenu_Manger::SetQualitySettingForLowDevices);
    t.op("SetVehicleControls", &MainMenu_Manger::SetVehicleControls);
}

// ---- Creation and start-up ----

void MainMenu_Manger::awake() {
    // Comes before everything else because start marks locks, avatars and choices on the buttons
    // made here; with the lists still empty those marks would have nothing to land on.
    buildRepeatedControls();
    if (!instance)
        instance = ref<MainMenu_Manger>();
    else
        world().scene().destroy(gameObject());
    // Without a preferences store the unlock counts keep the values set through their reflected
    // fields, and the name field keeps its own text.
    auto* prefs = world().service<PrefsStore>();
    if (!prefs) return;
    // The stored number is used as the index of the furthest open level, not as a count: 0, with
    // nothing finished yet, means that the first level is open.
    totalLevelUnlocked = prefs->getInt(LevelCatalogue::modeInfo(LevelCatalogue::kCityMode)->unlockKey);
    totalOffRoadLevelsUnlocked =
        prefs->getInt(LevelCatalogue::modeInfo(LevelCatalogue::kOffRoadMode)->unlockKey);
    if (prefs->hasKey("PlayerName") && playerName) {
        const std::string stored = prefs->getString("PlayerName");
        playerName->setText(stored);
        // The field keeps what it can hold; the start-up saves that back, so say so rather than
        // change the player's data without a word.
        if (playerName->text() != stored)
            world().log().write(LogLevel::Warning,
                                "the stored PlayerName (" + std::to_string(stored.size()) +
                                    " bytes) does not fit the name field (at most " +
                                    std::to_string(playerName->characterLimit) +
                                    " characters, no control characters); it is shortened to " +
                                    std::to_string(playerName->text().size()) + " bytes and saved so",
                                true);
    }
    // Written once so that the key exists from the first run on; a choice the player has already
    // made is left alone.
    if (!prefs->hasKey("QualityIndex")) prefs->setInt("QualityIndex", 1);
}

void MainMenu_Manger::start() {
    auto* prefs = world().service<PrefsStore>();
    // Falls back to 0 without a store, which selects the first avatar and the first control
    // scheme.
    auto stored = [prefs](const char* key) { return prefs ? prefs->getInt(key) : 0; };
    auto* app = world().service<AppServices>();
    // On a low-memory device this is the call that sets the level. SetQualitySetting on the next
    // line sees the same memory size, leaves the level as it is, and just marks and stores the
    // player's choice.
    if (app && systemMemory() <= kLowMemoryMB) app->setQualityLevel(kLowDeviceQuality);
    SetQualitySetting(prefs ? prefs->getInt("QualityIndex", 1) : 1);
    CheckUnlockedLevels();
    // Follows CheckUnlockedLevels, so a level list opened straight away already shows its locks,
    // current marker and results.
    OnAllLevelsCompleted();
    GetCoins();
    AvatarSelection(stored("CurrentAvatar"));
    // Runs after awake has put the stored name into the field. It copies that name to the top bar,
    // and gives a player without one the default.
    SaveAvatarName();
    SetVehicleControls(stored("MobileController"));
    if (app) app->setNeverSleep(true);
    logEvent("OnMainMenu");
    showBanner();
    hideRectBanner();
}

int MainMenu_Manger::systemMemory() const {
    auto* app = world().service<AppServices>();
    // Without the platform (a bare test world) the device counts as a large one.
    return app ? app->systemMemorySize() : kLowMemoryMB + 1;
}

// ---- Repeated buttons ----

LevelCatalogue MainMenu_Manger::catalogue(int mode) const {
    return LevelCatalogue::of(mode, cityLevelsData.get(), offroadLevelsData.get());
}

// Finds the operation by name in the type registry and adds a click entry aimed at the menu's own
// object, so the component named by type has to sit on that object. A name that is not registered
// costs the button this one call; its other entries stay.
void MainMenu_Manger::addClick(Button& button, const char* type, const char* op, Value arg) {
    const TypeInfo* info = world().types().find(type);
    const OpInfo* call = info ? info->op(op) : nullptr;
    if (!call) {
        world().log().warning(std::string("menu button '") + button.gameObject().name() + "': no operation " +
                              type + "." + op + " to call");
        return;
    }
    button.onClick.addEntry({refTo(&gameObject()), info, call, std::move(arg), false});
}

void MainMenu_Manger::wire(GameObject& control, const std::string& templatePath, const char* op, int index) {
    auto* button = control.getComponent<Button>();
    if (!button) {
        // Said once a list: every copy of the template lacks it alike.
        if (index == 0)
            world().log().warning("menu button template '" + templatePath + "' has no Button: '" +
                                  control.name() + "' and its copies cannot be pressed");
        return;
    }
    // Two separate entries: the first carries the button's index as its argument, the second takes
    // none. If one cannot be resolved, the other is still added.
    addClick(*button, "MainMenu_Manger", op, index);
    addClick(*button, "PlayClickSound", "PlayClick", {});
}

void MainMenu_Manger::buildRepeatedControls() {
    // Without its catalogue a list is not rebuilt, and the buttons already assigned to the field
    // stay in use. With a catalogue, the result replaces them, even when it is empty because the
    // grid has no template.
    if (cityLevelsData) levels = buildLevelButtons(cityLevelsScroll, catalogue(LevelCatalogue::kCityMode));
    if (offroadLevelsData)
        offRoadlevels = buildLevelButtons(offRoadLevelsScroll, catalogue(LevelCatalogue::kOffRoadMode));

    if (avatarGrid && avatarGrid->item) {
        // One button is requested for each avatar, so a button's index is also its index into
        // avatars and the argument its click passes to AvatarSelection.
        std::vector<Ref<GameObject>> buttons =
            buildChoices(avatarGrid, int(avatars.size()), "AvatarSelection");
        smallGreenCircle.clear();
        // Kept by index, a gap for a button that is not there, so mark i stays avatar i's.
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            Transform* mark = buttons[i] ? buttons[i]->transform().find("smallGreenCircle") : nullptr;
            smallGreenCircle.push_back(mark ? refTo(&mark->gameObject()) : Ref<GameObject>());
            if (!buttons[i]) continue;
            if (auto* picture = componentAt<UiImage>(*buttons[i], "Picture")) picture->setSprite(avatars[i]);
        }
    }
    // Shared by the quality and controls rows. The images are kept by choice index, with an empty
    // reference for a missing button, because markChoice compares positions with the chosen
    // number.
    auto choices = [this](const Ref<GridLayout>& grid, const std::vector<std::string>& names, const char* op,
                          std::vector<Ref<UiImage>>& images) {
        // A row without a grid or template returns before the clear, so images assigned in the
        // scene are kept.
        if (!grid || !grid->item) return;
        images.clear();
        std::vector<Ref<GameObject>> buttons = buildChoices(grid, int(names.size()), op);
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            images.push_back(buttons[i] ? refTo(buttons[i]->getComponent<UiImage>()) : Ref<UiImage>());
            if (!buttons[i]) continue;
            if (auto* label = componentAt<Text>(*buttons[i], "Label")) label->setText(names[i]);
        }
    };
    choices(qualityGrid, qualityNames, "SetQualitySetting", qualityImages);
    choices(controlsGrid, controlsNames, "SetVehicleControls", controlsImages);
}

std::vector<Ref<GameObject>> MainMenu_Manger::buildLevelButtons(const Ref<ScrollView>& list,
                                                                const LevelCatalogue& levels) {
    // Each step allows for the one before it being unset, so a missing list, content object or
    // grid all end in the same warning and an empty result instead of a null access.
    GameObject* content = list ? list->content.get() : nullptr;
    GridLayout* grid = content ? content->getComponent<GridLayout>() : nullptr;
    if (!grid || !grid->item) {
        world().log().warning("the menu's level list '" +
                              (list ? list->gameObject().name() : std::string("?")) +
                              "' has no content with a GridLayout and a button template: no level buttons");
        return {};
    }
    // The list pages by the catalogue's page size; a grid holding another number per page would
    // page to a different level than the one marked.
    if (grid->perPage() != LevelCatalogue::kLevelsPerPage)
        world().log().warning("the menu's level list '" + list->gameObject().name() + "' holds " +
                              std::to_string(grid->perPage()) + " buttons a page, the menu pages by " +
                              std::to_string(LevelCatalogue::kLevelsPerPage));
    // Takes its length from the catalogue, so adding a level there adds a button here.
    std::vector<Ref<GameObject>> buttons = grid->fill(grid->item, levels.size());
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (!buttons[i]) continue;
        // Indices start at 0 and labels at 1: index 6 reads "7". The number is written to the
        // plain label and to those inside the current marker and the lock, since
        // CheckUnlockedLevels switches these two on and off.
        const std::string number = std::to_string(i + 1);
        for (const char* label : {"Number", "Current/Number", "Lock/Number"})
            if (auto* text = componentAt<Text>(*buttons[i], label)) text->setText(number);
        wire(*buttons[i], grid->item.path(), "SelectLevel", int(i));
        showKind(*buttons[i], levels.record(static_cast<int>(i)));
    }
    return buttons;
}

// A player sees on each button which machine the level is played with, locked or not.
void MainMenu_Manger::showKind(GameObject& button, const Levels* record) {
    Transform* slot = button.transform().find("KindIcon");
    const VehicleKind* kind = record ? VehicleKinds::find(record->playerType) : nullptr;
    auto* assets = world().service<AssetDatabase>();
    // The icon is optional: a template without a KindIcon slot, a level without a record or known
    // vehicle kind, or a world without assets leaves the button without one.
    if (!slot || !kind || !assets) return;
    // This runs inside the loop that builds the level list during awake. Catching the error here
    // costs one icon; letting it through would stop the remaining buttons from being built.
    try {
        assets->instantiate(world(), kind->iconPrefab(), slot);
    } catch (const AssetError& e) {
        world().log().error(std::string("the menu: ") + e.what());
    }
}

// Uses grid and its item without a test, so callers must have checked both, as the two call paths
// in buildRepeatedControls do.
std::vector<Ref<GameObject>> MainMenu_Manger::buildChoices(const Ref<GridLayout>& grid, int count,
                                                           const char* op) {
    std::vector<Ref<GameObject>> buttons = grid->fill(grid->item, count);
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i]) wire(*buttons[i], grid->item.path(), op, int(i));
    return buttons;
}

// ---- Panels ----

void MainMenu_Manger::ActiveModePanel(bool open) {
    if (open) {
        setActive(mainPanel, false);
        setActive(modePanel, true);
        offerMenuInterstitial();
        logEvent("OnModeSelection");
    } else {
        setActive(mainPanel, true);
        setActive(modePanel, false);
    }
}

// Opening hides the mode panel and shows no list: ActiveSelectedMode decides which list appears,
// so a button that opens levels needs both calls. Closing hides both lists because either may be
// the one on screen.
void MainMenu_Manger::ActiveLevelPanel(bool open) {
    if (open) {
        setActive(modePanel, false);
        logEvent("OnLevelSelection");
    } else {
        setActive(modePanel, true);
        setActive(cityLevelPanel, false);
        setActive(offRoadLevelPanel, false);
    }
}

void MainMenu_Manger::ActiveSelectedMode(int mode) {
    if (mode == 1) {
        // Off-road opens on progress in the city levels, hence the city count. While it is locked
        // the method returns before SelectedMode is written, so the earlier mode stays in force.
        if (!LevelCatalogue::offRoadOpen(totalLevelUnlocked)) {
            setActive(offRoadModeUnlockInfo, true);
            return;
        }
        setActive(offRoadLevelPanel, true);
    } else if (mode == 0) {
        setActive(cityLevelPanel, true);
    }
    // Stored before the paging starts, because ChangeLevelsPagination and later SelectLevel take
    // the mode from the store and not from an argument.
    if (auto* prefs = world().service<PrefsStore>()) prefs->setInt("SelectedMode", mode);
    startRoutine(ChangeLevelsPagination());
}

void MainMenu_Manger::ActiveSettingPanel(bool open) {
    setActive(mainPanel, !open);
    setActive(settingPanel, open);
    hideRectBanner();
}

// The rectangular banner belongs to this panel: it is shown on opening and hidden on closing.
// Opening also closes the profile and settings panels, so the exit question stands alone.
void MainMenu_Manger::ActiveExitPanel(bool open) {
    if (open) {
        setActive(mainPanel, false);
        setActive(exitPanel, true);
        setActive(profilePanel, false);
        setActive(settingPanel, false);
        showRectBanner();
    } else {
        setActive(mainPanel, true);
        setActive(exitPanel, false);
        hideRectBanner();
    }
}

void MainMenu_Manger::ActiveProfilePanel(bool open) {
    if (open) {
        setActive(profilePanel, true);
        setActive(exitPanel, false);
    } else {
        setActive(profilePanel, false);
        // Closing the panel is what commits an edited name to the store and the top bar; there is
        // no separate confirm step here.
        SaveAvatarName();
    }
    hideBanner();
}

// ---- Levels ----

void MainMenu_Manger::CheckUnlockedLevels() {
    // With unlocked at 3, buttons 0 to 3 lose their lock, button 3 gets the current marker, and
    // the later ones keep their lock. Locks are taken off and never put on, so the template must
    // start with its lock active. A value at or past the end of the list opens every button and
    // marks none as current.
    auto mark = [](const std::vector<Ref<GameObject>>& buttons, int unlocked) {
        for (int i = 0; i < int(buttons.size()); ++i) {
            if (i <= unlocked) setChildActive(buttons[std::size_t(i)], 1, false);
            setChildActive(buttons[std::size_t(i)], 2, i == unlocked);
        }
    };
    mark(levels, totalLevelUnlocked);
    mark(offRoadlevels, totalOffRoadLevelsUnlocked);
    // Decided by the city count, the same test ActiveSelectedMode applies, so the overlay and the
    // button's response agree.
    setChildActive(offRoadMode, 0, !LevelCatalogue::offRoadOpen(totalLevelUnlocked));
    showResults(levels, LevelCatalogue::kCityMode);
    showResults(offRoadlevels, LevelCatalogue::kOffRoadMode);
}

void MainMenu_Manger::showResults(const std::vector<Ref<GameObject>>& buttons, int mode) {
    auto* prefs = world().service<PrefsStore>();
    if (!prefs) return;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (!buttons[i]) continue;
        Transform* result = buttons[i]->transform().find("Result");
        if (!result) continue;
        const LevelResults::Best best = LevelResults::read(*prefs, mode, int(i));
        // Switched both ways, so a level without a finished result hides the panel whatever state
        // the template gave it.
        result->gameObject().setActive(best.finished());
        if (!best.finished()) continue;
        if (auto* stars = componentAt<LevelStars>(result->gameObject(), "Stars")) stars->Show(best.stars);
        if (auto* time = componentAt<Text>(result->gameObject(), "Best"))
            time->setText(TimerScript::formatClock(float(best.timeLeft)) + " LEFT");
    }
}

// Takes the player directly to the level list of a mode whose completion flag is 1. It goes
// through the same two calls as a button press, so the mode is stored and the list is paged as
// usual.
void MainMenu_Manger::OnAllLevelsCompleted() {
    auto* prefs = world().service<PrefsStore>();
    if (!prefs) return;
    for (const LevelCatalogue::Mode& m : LevelCatalogue::modes()) {
        if (prefs->getInt(m.allCompletedKey) != 1) continue;
        setActive(mainPanel, false);
        ActiveLevelPanel(true);
        ActiveSelectedMode(m.mode);
        // Clearing the flag makes this happen once; otherwise every menu start would jump past the
        // main panel.
        prefs->setInt(m.allCompletedKey, 0);
    }
}

void MainMenu_Manger::ChangePaginationOnUnlockLevels() {
    startRoutine(ChangeLevelsPagination());
}

Routine MainMenu_Manger::ChangeLevelsPagination() {
    // Waiting a frame lets the caller finish first, so a list panel it has just switched on is
    // active by the time its list is paged.
    co_await nextFrame();
    auto* prefs = world().service<PrefsStore>();
    // Read after the wait, so it is the mode in force at that moment. The list then goes to the
    // page holding the furthest open level of that mode.
    const int mode = prefs ? prefs->getInt("SelectedMode") : 0;
    if (mode == 1 && offRoadLevelsScroll)
        offRoadLevelsScroll->goToPage(catalogue(mode).pageOf(totalOffRoadLevelsUnlocked));
    else if (mode == 0 && cityLevelsScroll)
        cityLevelsScroll->goToPage(catalogue(mode).pageOf(totalLevelUnlocked));
}

void MainMenu_Manger::SelectLevel(int level) {
    auto* prefs = world().service<PrefsStore>();
    // The chosen level is handed on through the store, so without one there is no way to tell
    // which level to play, and nothing is loaded.
    if (!prefs) return;
    const int mode = prefs->getInt("SelectedMode");
    if (mode != 0 && mode != 1) return;
    const auto& buttons = mode == 1 ? offRoadlevels : levels;
    // A level without a button does not exist in the menu, so it cannot be chosen either.
    if (level < 0 || level >= int(buttons.size())) return;
    // The lock object on the button is what decides, not the unlock count, so CheckUnlockedLevels
    // must have run since the buttons were built. A button without a child 1 counts as open.
    GameObject* lock = childOf(buttons[std::size_t(level)], 1);
    if (lock && lock->activeSelf()) {
        showLockedLevelInfo(level);
        return;
    }
    // One load at a time: a second tap during the loading delay would queue a second scene load.
    if (loading_) return;
    // Dereferenced without a null test, which relies on the check above having limited mode to 0
    // and 1.
    const LevelCatalogue::Mode& info = *LevelCatalogue::modeInfo(mode);
    // Written before the routine starts, so the choice is in the store well before the new scene
    // comes up.
    prefs->setInt(info.selectedKey, level);
    startRoutine(LoadSceneAfterTime(info.scene));
}

// The index counts from 0 and the message from 1, so the two offsets cancel: index 7 is the button
// labelled 8, and it needs level 7. The lower bound of 1 keeps index 0 from naming a level 0.
std::string MainMenu_Manger::lockedLevelMessage(int index) {
    // Level n opens when level n - 1 is finished (the first level is always open).
    return "Finish level " + std::to_string(std::max(index, 1)) + " first";
}

void MainMenu_Manger::showLockedLevelInfo(int level) {
    if (lockedLevelText) lockedLevelText->setText(lockedLevelMessage(level));
    setActive(lockedLevelInfo, true);
    // Each press shows the message its full time.
    stopRoutine(lockedInfoHide_);
    // The handle is kept so that the next press can cancel this timer; a timer left running from
    // an earlier press would hide the newer message too soon.
    lockedInfoHide_ = startRoutine(hideLockedLevelInfo());
}

Routine MainMenu_Manger::hideLockedLevelInfo() {
    co_await seconds(kLockedInfoSeconds);
    setActive(lockedLevelInfo, false);
}

Routine MainMenu_Manger::LoadSceneAfterTime(int sceneNumber) {
    // Nothing in this class sets it back, so after the first accepted level SelectLevel ignores
    // further choices for as long as this menu exists.
    loading_ = true;
    setActive(loadingPanel, true);
    // LoadingBar has its own length, also 8 seconds by default. Changing this delay alone would
    // leave such a bar full too early or cut off before the end.
    co_await seconds(kLoadDelay);
    if (auto* scenes = world().service<SceneManager>()) scenes->loadSceneAsync(sceneNumber);
}

void MainMenu_Manger::GetCoins() {
    for (const auto& label : coinsText)
        if (label) label->setText(std::to_string(StoreScriptHandler::GetTotalEarnedCoins(world())));
}

void MainMenu_Manger::OpenLink(std::string url) {
    // A refused address never reaches AppServices, so the player sees nothing and the warning in
    // the log is the only trace.
    if (!isWebLink(url)) {
        world().log().warning("not opening '" + url + "': menu links must be http or https addresses");
        return;
    }
    if (auto* app = world().service<AppServices>()) app->openURL(url);
}

void MainMenu_Manger::Quit() {
    // Sent before the request to quit, while the ad manager is still there to take it.
    logEvent("OnApplicationQuit");
    if (auto* app = world().service<AppServices>())
        app->quit();
    else
        world().requestQuit();
}

// ---- Profile, quality and controls ----

bool MainMenu_Manger::avatarPosition(int avatar, float& x, float& y) {
    // One row for each avatar index, x then y. The bound below is written out as 8, so adding a
    // tenth avatar position means changing the row count and that bound together.
    static constexpr float kPositions[9][2] = {{6.5f, -15.0f},  {2.5f, -15.0f}, {6.0f, -16.0f},
                                               {-5.0f, -15.0f}, {5.0f, -15.0f}, {7.5f, -15.0f},
                                               {-4.0f, -15.0f}, {0.0f, -15.0f}, {0.0f, -15.0f}};
    // On failure x and y are left untouched, so the caller must test the result before using them.
    if (avatar < 0 || avatar > 8) return false;
    x = kPositions[avatar][0];
    y = kPositions[avatar][1];
    return true;
}

void MainMenu_Manger::AvatarSelection(int avatar) {
    for (int i = 0; i < int(avatars.size()); ++i) {
        // There may be fewer marks than avatars, for instance when the grid was not built; the
        // missing ones become empty references, which setActive ignores.
        Ref<GameObject> mark = i < int(smallGreenCircle.size()) ? smallGreenCircle[std::size_t(i)] : nullptr;
        if (i == avatar) {
            if (selectedAvatar) selectedAvatar->setSprite(avatars[std::size_t(i)]);
            if (topBarAvatar) topBarAvatar->setSprite(avatars[std::size_t(i)]);
            setActive(mark, true);
        } else {
            setActive(mark, false);
        }
    }
    float x = 0.0f, y = 0.0f;
    // An avatar beyond the position table keeps the picture where it last stood, while its sprite
    // and mark are still updated above.
    if (selectedAvatarPos && avatarPosition(avatar, x, y)) selectedAvatarPos->anchoredPosition = Vec2(x, y);
    if (auto* prefs = world().service<PrefsStore>()) prefs->setInt("CurrentAvatar", avatar);
}

void MainMenu_Manger::SaveAvatarName() {
    if (!playerName) return;
    // The fallback goes into the field itself, so the field, the store and the top bar all end up
    // with the same name.
    if (playerName->text().empty()) playerName->setText("player");
    // The field drops control characters itself, so what is stored is what the player sees.
    if (auto* prefs = world().service<PrefsStore>()) prefs->setString("PlayerName", playerName->text());
    if (topBarName) topBarName->setText(playerName->text());
}

// Rewrites every image instead of just the old and new ones, so no earlier choice has to be
// remembered. A chosen index outside the list leaves all of them unselected.
void MainMenu_Manger::markChoice(const std::vector<Ref<UiImage>>& images, int chosen, const std::string& on,
                                 const std::string& off) {
    for (int i = 0; i < int(images.size()); ++i)
        if (const auto& image = images[std::size_t(i)]) image->setSprite(i == chosen ? on : off);
}

void MainMenu_Manger::SetQualitySetting(int quality) {
    auto* app = world().service<AppServices>();
    // The level changes only above 2048 MB and for choices 0 to 2. On a smaller device the choice
    // is still marked and stored below, so the panel shows what the player picked while the
    // low-device level stays in force.
    if (app && systemMemory() > kLowMemoryMB && quality >= 0 && quality <= 2)
        app->setQualityLevel(quality, false);
    markChoice(qualityImages, quality, selectedBox, unselectedBox);
    if (auto* prefs = world().service<PrefsStore>()) prefs->setInt("QualityIndex", quality);
}

void MainMenu_Manger::SetQualitySettingForLowDevices() {
    auto* app = world().service<AppServices>();
    // Uses the same limit as SetQualitySetting but the opposite side of it, so exactly 2048 MB
    // counts as low in both, and a larger device ignores this call.
    if (app && systemMemory() <= kLowMemoryMB) app->setQualityLevel(kLowDeviceQuality, true);
}

void MainMenu_Manger::SetVehicleControls(int controls) {
    // Takes effect for this world at once; the stored copy below is what start passes back in at
    // the next menu start.
    DrivingControls::of(world()).setMode(controls);
    markChoice(controlsImages, controls, selectedBox, unselectedBox);
    if (auto* prefs = world().service<PrefsStore>()) prefs->setInt("MobileController", controls);
}

} // namespace gw
