/*
 * Turns the gameplay scene into an open-ended drive when the preferences hold a request for one.
 * takeChoice runs first and sets `active`; until it has, begin, taskDone and SwitchMachine return
 * at once. begin rearranges the panels straight away and leaves the engine to a routine that waits
 * first. A switch never swaps the vehicle in place: it stores a new request and reloads the scene,
 * where takeChoice picks it up. The home button and SwitchMachine share `leaving_`, so a drive
 * logs "End" at most once.
 */
#include "game/play/FreeDrive.h"

#include <algorithm>

#include "engine/assets/AssetError.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/SceneManager.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleRegistry.h"
#include "game/play/FreeDriveChoice.h"
#include "game/play/GameManager.h"
#include "game/play/LevelBriefing.h"
#include "game/play/LevelCatalogue.h"
#include "game/play/PlayerTypeCodec.h"
#include "game/play/ServiceCalls.h"
#include "game/play/TimerScript.h"
#include "game/play/VehicleKinds.h"

namespace gw {

namespace {
constexpr float kSettleSeconds = 0.5f;   // a level switches its traffic off after as long
constexpr float kTaskNoteSeconds = 5.0f; // the "task done" note stays up
constexpr float kReloadSeconds = 1.5f;   // the loading panel before the scene starts afresh
constexpr float kMachineButtonWidth = 150.0f;
constexpr float kMachineButtonHeight = 40.0f;
constexpr float kMachineButtonGap = 6.0f;
constexpr int kMachinesPerRow = 5;
constexpr const char* kChosenSprite = "sprites/ui/box_selected.png";
constexpr int kMachineFontSize = 24; // a machine's name under the caption, where the clock would be

// A kind without a registry row still gets a readable caption instead of a null dereference.
std::string titleOf(PlayerType kind) {
    const VehicleKind* row = VehicleKinds::find(kind);
    return row ? std::string(row->title) : std::string("MACHINE");
}
} // namespace

// FreeDriveChoice::take clears the pending flag before anything is checked here, so a request that
// cannot be placed is not tried again at the next scene start. The component's own members are
// written only once a level has been found.
bool FreeDrive::takeChoice(GameManager& gm) {
    auto* prefs = world().service<PrefsStore>();
    if (!prefs) return false;
    const auto request = FreeDriveChoice::take(*prefs);
    if (!request) return false;
    const LevelCatalogue place =
        LevelCatalogue::of(request->world, gm.cityLevelsData.get(), gm.offroadLevelsData.get());
    // A stored name the registry does not know arrives as kPlayerTypeFromRegistry. It is screened
    // out before the search, so it ends as -1, just like a world with no catalogue or with no
    // level of that kind.
    const bool known = request->kind != kPlayerTypeFromRegistry;
    const int index = place.info() && known ? FreeDriveChoice::placeOf(*prefs, place, request->kind) : -1;
    if (index < 0) {
        // Only a hand-edited save gets here: the menu offers nothing it cannot place.
        world().log().dataError("FreeDrive: stored " + std::string(FreeDriveChoice::kWorldKey) + " " +
                                std::to_string(request->world) + " and " + FreeDriveChoice::kKindKey + " '" +
                                request->machine +
                                "'; expected a world 0 (city) or 1 (off-road) and a machine (" +
                                VehicleKinds::names() + ") with a level there");
        gm.currentMode = -1; // no catalogue: the level's start-up sends the game to the menu
        return false;
    }
    active = true;
    driveWorld = request->world;
    kind = request->kind;
    gm.currentMode = driveWorld;
    (driveWorld == LevelCatalogue::kOffRoadMode ? gm.currentOffRoadLevel : gm.currentLevel) = index;
    // Both catalogues are read although the drive uses one world: a machine counts as met through
    // a finished level in either, and machinesIn then keeps those that `place` has a level for.
    const LevelCatalogue city(gm.cityLevelsData.get()), offRoad(gm.offroadLevelsData.get());
    machines_ = FreeDriveChoice::machinesIn(place, FreeDriveChoice::machinesMet(*prefs, city, offRoad));
    // A machine asked for by hand that the player has not met still drives; it just is not offered.
    if (std::find(machines_.begin(), machines_.end(), kind) == machines_.end()) machines_.push_back(kind);
    return true;
}

// Each panel reference may be empty, in which case that part is skipped and the drive still
// starts.
void FreeDrive::begin(GameManager& gm) {
    if (!active) return;
    const std::string title =
        "FREE DRIVE · " + FreeDriveChoice::worldTitle(driveWorld) + " · " + titleOf(kind);
    if (captionText) captionText->setText("FREE DRIVE");
    if (machineText) {
        machineText->fontSize = kMachineFontSize;
        machineText->setText(titleOf(kind));
    }
    // No clock at all: whatever would start it (a lesson letting it go), it never counts down to a
    // time-up offer that would freeze the drive.
    if (gm.timerScript) gm.timerScript->setEnabled(false);
    // The pause panel names the drive instead of briefing the level that lends it its place.
    if (gm.levelPausePanel)
        if (auto* briefing = gm.levelPausePanel->getComponent<LevelBriefing>()) briefing->setEnabled(false);
    if (pauseTitle) pauseTitle->setText(title);
    for (const auto& o : levelOnly)
        if (o) o->setActive(false);
    if (pausePart) pausePart->setActive(true);
    buildMachineButtons();
    if (gm.levelPausePanel)
        if (Transform* home = gm.levelPausePanel->transform().find("Card/Home"))
            if (auto* button = home->gameObject().getComponent<Button>()) {
                // The listener keeps a handle and resolves it at the click, so a click after this
                // component is gone does nothing. It only logs and sets `leaving_`, which also
                // makes SwitchMachine ignore presses from then on.
                Ref<FreeDrive> self = ref<FreeDrive>();
                button->onClick.addListener([self] {
                    if (auto* fd = self.get(); fd && !fd->leaving_) {
                        fd->leaving_ = true;
                        fd->logEvent("End");
                    }
                });
            }
    // Logged before the settling wait, so a drive left within its first half second still has a
    // "Start" to match its "End".
    logEvent("Start");
    startRoutine(startMachine(gm.ref<GameManager>()));
}

// The manager comes as a Ref and is resolved after the wait, because it may be destroyed while the
// routine is suspended.
Routine FreeDrive::startMachine(Ref<GameManager> gmRef) {
    co_await seconds(kSettleSeconds);
    GameManager* gm = gmRef.get();
    if (!gm) co_return;
    gm->DisableTraffic();
    gm->ShowGameplayPanel();
    // A driven machine starts at once: nothing waits on a clock, so there is nothing to get ready for.
    if (VehicleRegistry::of(world()).hasActivePlayerVehicle()) {
        // The start panel is hidden only together with starting the engine; with no active player
        // vehicle it stays as it was.
        gm->StartEngine();
        if (gm->engineStartPanel) gm->engineStartPanel->setActive(false);
    }
}

// The flag is set before the routine starts, so repeated reports within one drive log the event
// and show the note a single time.
void FreeDrive::taskDone(GameManager& gm) {
    if (!active || taskDone_) return;
    taskDone_ = true;
    logEvent("TaskDone");
    startRoutine(noteTaskDone(gm.ref<GameManager>()));
}

Routine FreeDrive::noteTaskDone(Ref<GameManager> gmRef) {
    if (taskDoneNote) taskDoneNote->setActive(true);
    // A finish zone stops the machine dead as it reports; in a drive it goes on.
    co_await nextFrame();
    // The manager is resolved again after the frame's wait. A vehicle whose canControl is off
    // keeps its kinematic body, so only one the player may still steer is released.
    if (GameManager* gm = gmRef.get(); gm && gm->player && gm->playerVehicle && gm->playerVehicle->canControl)
        if (auto* body = gm->player->getComponent<Rigidbody>(); body && body->isKinematic)
            body->setKinematic(false);
    co_await seconds(kTaskNoteSeconds);
    if (taskDoneNote) taskDoneNote->setActive(false);
}

// The value arrives as a plain int and the cast checks nothing; membership in `machines_` is what
// validates it. The current machine is in that list, so choosing it passes and restarts the drive.
void FreeDrive::SwitchMachine(int kindValue) {
    if (!active || leaving_) return;
    const auto wanted = static_cast<PlayerType>(kindValue);
    if (std::find(machines_.begin(), machines_.end(), wanted) == machines_.end()) {
        world().log().warning("FreeDrive.SwitchMachine: " + std::to_string(kindValue) +
                              " is not a machine of this drive");
        return;
    }
    auto* prefs = world().service<PrefsStore>();
    GameManager* gm = GameManager::Instance.get();
    if (!prefs || !gm) return;
    // Set only after every early return, so a refused press leaves the drive usable. From here on
    // further presses are dropped while the reload waits.
    leaving_ = true;
    logEvent("End");
    // Must be stored before the scene loads, since the new scene learns its machine from the
    // preferences alone. The world stays the same.
    FreeDriveChoice::request(*prefs, driveWorld, wanted);
    // The buttons sit in the pause panel, so normal speed is restored before reload begins its
    // wait.
    world().time().setTimeScale(1.0f);
    if (gm->levelPausePanel) gm->levelPausePanel->setActive(false);
    ServiceCalls::hideRectBanner(world());
    if (gm->playerVehicle && VehicleRegistry::of(world()).hasActivePlayerVehicle())
        gm->playerVehicle->SetMaxEngineSoundVolume(0.0f);
    if (gm->loadingPanel) {
        // Cleared before the panel is activated, so the briefing is already off when the panel
        // appears.
        if (auto* briefing = gm->loadingPanel->getComponent<LevelBriefing>()) briefing->briefLevel = false;
        gm->loadingPanel->setActive(true);
    }
    // The scene number is read now and passed by value, so the routine needs nothing from the
    // manager after its wait.
    const LevelCatalogue place = gm->catalogue();
    startRoutine(reload(place.scene()));
}

Routine FreeDrive::reload(int scene) {
    co_await seconds(kReloadSeconds);
    if (auto* scenes = world().service<SceneManager>()) scenes->loadScene(scene);
}

// Each row is centred on its own button count. With seven machines the first row holds five, at x
// from -312 to 312 in steps of 156. The second holds min(5, 7 - 5) = 2, so index 5 is column 0 at
// x = (0 - 0.5) * 156 = -78, y = -46, and index 6 lands at x = 78.
void FreeDrive::buildMachineButtons() {
    auto* row = machineRow.get();
    if (!row || !machineButton) return;
    // Rows of up to five, centred, from the row object's place downward.
    const int count = static_cast<int>(machines_.size());
    const float stepX = kMachineButtonWidth + kMachineButtonGap;
    const float stepY = kMachineButtonHeight + kMachineButtonGap;
    for (std::size_t i = 0; i < machines_.size(); ++i) {
        const int rowIndex = static_cast<int>(i) / kMachinesPerRow;
        const int inRow = std::min(kMachinesPerRow, count - rowIndex * kMachinesPerRow);
        const int column = static_cast<int>(i) % kMachinesPerRow;
        const PlayerType k = machines_[i];
        try {
            GameObject& b = machineButton.source->instantiate(world(), &row->transform());
            b.setName("SwitchMachine" + std::to_string(static_cast<int>(k)));
            if (auto* r = b.getComponent<RectTransform>()) {
                r->anchoredPosition =
                    Vec2((float(column) - float(inRow - 1) / 2.0f) * stepX, -float(rowIndex) * stepY);
                r->sizeDelta = Vec2(kMachineButtonWidth, kMachineButtonHeight);
            }
            if (Transform* label = b.transform().find("Label"))
                if (auto* text = label->gameObject().getComponent<Text>()) {
                    text->fontSize = 15;
                    text->setText(titleOf(k));
                }
            // The machine being driven shows as chosen; pressing it starts it afresh.
            if (k == kind)
                if (auto* image = b.getComponent<UiImage>()) image->setSprite(kChosenSprite);
            if (auto* button = b.getComponent<Button>()) {
                // Handle and value are captured by copy because the loop's locals are gone by the
                // time the button is pressed.
                Ref<FreeDrive> self = ref<FreeDrive>();
                const int value = static_cast<int>(k);
                button->onClick.addListener([self, value] {
                    if (auto* fd = self.get()) fd->SwitchMachine(value);
                });
            }
        } catch (const AssetError& e) {
            // All buttons come from the same prefab, so the first failure ends the loop rather
            // than logging once per machine. Buttons already built stay.
            world().log().error(std::string("FreeDrive: ") + e.what());
            return;
        }
    }
}

// Reads the current world and kind, so the "End" logged by SwitchMachine names the machine being
// left, not the one chosen.
void FreeDrive::logEvent(std::string_view what) {
    ServiceCalls::logEvent(world(), FreeDriveChoice::eventName(driveWorld, kind, what));
}

// The run-time state `active`, `driveWorld` and `kind` is registered beside the configured
// references, while `machines_`, `taskDone_` and `leaving_` stay internal.
void FreeDrive::reflect(TypeBuilder<FreeDrive>& t) {
    t.name("FreeDrive");
    t.field("captionText", &FreeDrive::captionText);
    t.field("machineText", &FreeDrive::machineText);
    t.field("taskDoneNote", &FreeDrive::taskDoneNote);
    t.field("pausePart", &FreeDrive::pausePart);
    t.field("machineRow", &FreeDrive::machineRow);
    t.field("machineButton", &FreeDrive::machineButton);
    t.field("pauseTitle", &FreeDrive::pauseTitle);
    t.field("levelOnly", &FreeDrive::levelOnly);
    t.field("active", &FreeDrive::active);
    t.field("driveWorld", &FreeDrive::driveWorld);
    t.field("kind", &FreeDrive::kind);
    t.op("SwitchMachine", &FreeDrive::SwitchMachine);
}

} // namespace gw
