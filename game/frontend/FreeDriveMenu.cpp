/*
 * Lets the player choose a world and a machine for a free drive, then loads that world's scene.
 * Opening the panel restores the last choice from PrefsStore and calls refresh(), which works out
 * the machines on offer, the message and the buttons from selectedWorld. Choosing a world goes
 * through refresh() again, while choosing a machine just repaints the buttons. StartFreeDrive()
 * checks the choice against machines_, hands it to FreeDriveChoice and loads the scene after a
 * short wait. machines_ and machineButtons_ run in the same order, and selectedMachine is -1 when
 * there is nothing to drive.
 */
#include "game/frontend/FreeDriveMenu.h"

#include <algorithm>

#include "engine/assets/AssetError.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/platform/SceneManager.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/play/CityLevelsData.h"
#include "game/play/FreeDriveChoice.h"
#include "game/play/LevelBriefing.h"
#include "game/play/LevelCatalogue.h"
#include "game/play/OffRoadLevelsData.h"
#include "game/play/ServiceCalls.h"
#include "game/play/VehicleKinds.h"

namespace gw {

namespace {
// With the sizes below, neighbouring buttons sit 204 apart across (190 + 14) and 74 apart down (60
// + 14).
constexpr int kPerRow = 5;
constexpr float kCellWidth = 190.0f, kCellHeight = 60.0f, kGap = 14.0f;
// Nothing waits on a level's briefing here: the panel only covers the load.
constexpr float kLoadSeconds = 2.0f;

// A reference left unset in the data is skipped, so a menu without one of its panels still works.
void setActive(const Ref<GameObject>& o, bool on) {
    if (o) o->setActive(on);
}
} // namespace

// Closing just swaps the two panels back. The choice is read from the preferences on opening, so
// what an earlier opening left in selectedWorld and selectedMachine is overwritten.
void FreeDriveMenu::ActiveFreeDrivePanel(bool open) {
    setActive(modePanel, !open);
    setActive(freeDrivePanel, open);
    if (!open) return;
    ServiceCalls::logEvent(world(), "OnFreeDriveSelection");
    // The world of the last drive, while it is still open.
    auto* prefs = world().service<PrefsStore>();
    const int last = prefs ? prefs->getInt(FreeDriveChoice::kWorldKey) : 0;
    // A stored world that is not open falls back to the city, as does a missing preferences
    // service.
    selectedWorld = prefs && FreeDriveChoice::worldOpen(*prefs, last) ? last : LevelCatalogue::kCityMode;
    const VehicleKind* lastMachine =
        prefs ? VehicleKinds::find(prefs->getString(FreeDriveChoice::kKindKey)) : nullptr;
    // An unknown stored kind gives -1. A known one may still have no work in this world; refresh()
    // then replaces it with the first machine on offer.
    selectedMachine = lastMachine ? static_cast<int>(lastMachine->type) : -1;
    refresh();
}

// The parameter cannot be called world, as in the declaration, because that would hide the world()
// call in the body.
void FreeDriveMenu::SelectFreeDriveWorld(int worldIndex) {
    if (!LevelCatalogue::modeInfo(worldIndex)) {
        world().log().warning("FreeDriveMenu.SelectFreeDriveWorld: " + std::to_string(worldIndex) +
                              " is not a world; expected 0 (city) or 1 (off-road)");
        return;
    }
    // A world that is not open yet can still be selected: refresh() then offers no machines,
    // explains why in the message and keeps DRIVE hidden.
    selectedWorld = worldIndex;
    refresh();
}

// Called by the machine buttons and by refresh(). A kind that is not on offer is ignored and the
// earlier choice stays. The buttons are repainted, not rebuilt, so a click does not destroy the
// button it came from.
void FreeDriveMenu::SelectFreeDriveMachine(int kind) {
    if (std::find(machines_.begin(), machines_.end(), static_cast<PlayerType>(kind)) == machines_.end())
        return;
    selectedMachine = kind;
    // Button i stands for machines_[i]. Both bounds are checked because there are fewer buttons
    // than machines when the build stopped early or had no grid or prefab.
    for (std::size_t i = 0; i < machineButtons_.size() && i < machines_.size(); ++i)
        if (GameObject* b = machineButtons_[i].get())
            if (auto* image = b->getComponent<UiImage>())
                image->setSprite(static_cast<int>(machines_[i]) == kind ? selectedSprite : unselectedSprite);
    // DRIVE is shown nowhere else, so it appears only after a machine has passed the check above.
    setActive(driveButton, true);
}

void FreeDriveMenu::StartFreeDrive() {
    auto* prefs = world().service<PrefsStore>();
    const LevelCatalogue place =
        LevelCatalogue::of(selectedWorld, cityLevelsData.get(), offroadLevelsData.get());
    // selectedMachine may be -1 here; the search through machines_ below turns that away along
    // with a kind that is not on offer.
    const auto kind = static_cast<PlayerType>(selectedMachine);
    if (loading_ || !prefs || place.scene() < 0 ||
        std::find(machines_.begin(), machines_.end(), kind) == machines_.end())
        return;
    // Set before the wait begins and not cleared afterwards, so a second press during the load
    // does not start another one.
    loading_ = true;
    FreeDriveChoice::request(*prefs, selectedWorld, kind);
    if (loadingPanel) {
        // Cleared before the panel is activated, so the briefing already finds it false when it
        // starts to run.
        if (auto* briefing = loadingPanel->getComponent<LevelBriefing>()) briefing->briefLevel = false;
        loadingPanel->setActive(true);
    }
    startRoutine(loadAfter(kLoadSeconds, place.scene()));
}

// The first parameter is called wait because the declaration's name for it, seconds, would hide
// the seconds() function awaited here.
Routine FreeDriveMenu::loadAfter(float wait, int scene) {
    co_await seconds(wait);
    if (auto* scenes = world().service<SceneManager>()) scenes->loadSceneAsync(scene);
}

// Brings the panel in line with selectedWorld. The order matters: the machine list comes first,
// the message and the buttons are made from it, and the selection comes last because it paints
// those buttons.
void FreeDriveMenu::refresh() {
    auto* prefs = world().service<PrefsStore>();
    const LevelCatalogue city(cityLevelsData.get()), offRoad(offroadLevelsData.get());
    const bool open = prefs && FreeDriveChoice::worldOpen(*prefs, selectedWorld);
    // Emptied first, so a closed world or missing preferences leave nothing on offer.
    machines_.clear();
    if (prefs && open)
        machines_ =
            FreeDriveChoice::machinesIn(selectedWorld == LevelCatalogue::kOffRoadMode ? offRoad : city,
                                        FreeDriveChoice::machinesMet(*prefs, city, offRoad));
    // The index in worldImages is the world's number, so the data must list the city (0) before
    // off-road (1).
    for (std::size_t i = 0; i < worldImages.size(); ++i)
        if (worldImages[i])
            worldImages[i]->setSprite(static_cast<int>(i) == selectedWorld ? selectedSprite
                                                                           : unselectedSprite);
    if (messageText) {
        if (!open)
            messageText->setText("Off-road opens when you finish city level 15.");
        else if (machines_.empty())
            messageText->setText(selectedWorld == LevelCatalogue::kOffRoadMode
                                     ? "Finish a level with a machine that works off-road to drive it here."
                                     : "Finish a level to drive its machine here, with no clock.");
        else
            messageText->setText("No clock, no coins: drive and work a machine you have met.");
    }
    buildMachineButtons();
    // The chosen machine survives a change of world if the new world offers it too. Otherwise the
    // first on offer is taken, or -1 when the list is empty.
    const bool keep = std::find(machines_.begin(), machines_.end(),
                                static_cast<PlayerType>(selectedMachine)) != machines_.end();
    if (!keep) selectedMachine = machines_.empty() ? -1 : static_cast<int>(machines_.front());
    // Hidden first, because SelectFreeDriveMachine() shows it again when there is a machine to
    // drive.
    setActive(driveButton, false);
    if (selectedMachine >= 0) SelectFreeDriveMachine(selectedMachine);
}

void FreeDriveMenu::buildMachineButtons() {
    for (auto& old : machineButtons_)
        if (GameObject* o = old.get()) {
            // Taken out of the grid before it is destroyed, so the grid does not hold old and new
            // buttons together even if the object goes away later.
            o->transform().setParent(nullptr);
            world().scene().destroy(*o);
        }
    machineButtons_.clear();
    GameObject* grid = machineGrid.get();
    // Without a grid or a prefab there are no buttons, but machines_ stays filled, so the first
    // machine can still be selected and driven.
    if (!grid || !machineButton) return;
    const int count = static_cast<int>(machines_.size());
    for (int i = 0; i < count; ++i) {
        const int row = i / kPerRow, column = i % kPerRow;
        // A last row that is not full is centred by its own length. With 7 machines, number 6 has
        // row 1, column 1 and inRow min(5, 7 - 5) = 2, so it sits at x = (1 - 0.5) * 204 = 102 and
        // y = -74. Its neighbour, number 5, is at x = -102.
        const int inRow = std::min(kPerRow, count - row * kPerRow);
        const VehicleKind* kind = VehicleKinds::find(machines_[std::size_t(i)]);
        try {
            GameObject& b = machineButton.source->instantiate(world(), &grid->transform());
            const int value = static_cast<int>(machines_[std::size_t(i)]);
            // Named after the kind's value, not its place in the list, so a machine's button keeps
            // its name when the list changes.
            b.setName("SelectFreeDriveMachine" + std::to_string(value));
            if (auto* r = b.getComponent<RectTransform>()) {
                r->anchoredPosition = Vec2((float(column) - float(inRow - 1) / 2.0f) * (kCellWidth + kGap),
                                           -float(row) * (kCellHeight + kGap));
                r->sizeDelta = Vec2(kCellWidth, kCellHeight);
            }
            if (Transform* label = b.transform().find("Label"))
                if (auto* text = label->gameObject().getComponent<Text>()) {
                    text->fontSize = 18;
                    text->setText(kind ? std::string(kind->title) : std::string("MACHINE"));
                }
            if (auto* button = b.getComponent<Button>()) {
                // The listener holds a Ref and looks the menu up at the click, so it does nothing
                // if the menu is gone by then.
                Ref<FreeDriveMenu> self = ref<FreeDriveMenu>();
                button->onClick.addListener([self, value] {
                    if (auto* menu = self.get()) menu->SelectFreeDriveMachine(value);
                });
            }
            machineButtons_.push_back(refTo(&b));
        } catch (const AssetError& e) {
            // One failure ends the build. The buttons made so far stay and still match the start
            // of machines_.
            world().log().error(std::string("the free drive menu: ") + e.what());
            return;
        }
    }
}

// The strings are the names by which data sets the fields and buttons call the operations, so
// renaming one breaks the data that uses it.
void FreeDriveMenu::reflect(TypeBuilder<FreeDriveMenu>& t) {
    t.name("FreeDriveMenu");
    t.field("cityLevelsData", &FreeDriveMenu::cityLevelsData);
    t.field("offroadLevelsData", &FreeDriveMenu::offroadLevelsData);
    t.field("modePanel", &FreeDriveMenu::modePanel);
    t.field("freeDrivePanel", &FreeDriveMenu::freeDrivePanel);
    t.field("loadingPanel", &FreeDriveMenu::loadingPanel);
    t.field("worldImages", &FreeDriveMenu::worldImages);
    t.field("machineGrid", &FreeDriveMenu::machineGrid);
    t.field("machineButton", &FreeDriveMenu::machineButton);
    t.field("messageText", &FreeDriveMenu::messageText);
    t.field("driveButton", &FreeDriveMenu::driveButton);
    t.field("selectedSprite", &FreeDriveMenu::selectedSprite);
    t.field("unselectedSprite", &FreeDriveMenu::unselectedSprite);
    t.field("selectedWorld", &FreeDriveMenu::selectedWorld);
    t.field("selectedMachine", &FreeDriveMenu::selectedMachine);
    t.op("ActiveFreeDrivePanel", &FreeDriveMenu::ActiveFreeDrivePanel);
    t.op("SelectFreeDriveWorld", &FreeDriveMenu::SelectFreeDriveWorld);
    t.op("SelectFreeDriveMachine", &FreeDriveMenu::SelectFreeDriveMachine);
    t.op("StartFreeDrive", &FreeDriveMenu::StartFreeDrive);
}

} // namespace gw
