// The bot in a gameplay scene: it closes the objective, starts the engine, hands the level's task to
// the skill of the level's vehicle kind (found through the kind registry), and takes the rewarded
// minute when the time runs out. It reads what a player sees (which panels are up) and acts through
// taps and the driving axes, like a finger on the screen and a thumb on a stick.
#include <memory>
#include <string>

#include "autoplay/AutoplaySkill.h"
#include "engine/core/World.h"
#include "engine/input/BotFinger.h"
#include "engine/nav/Navigation.h"
#include "game/play/GameManager.h"
#include "game/play/Levels.h"
#include "game/play/ShowMeHow.h"
#include "game/play/VehicleKinds.h"
#include "game/play/VehicleSkill.h"

namespace gw {

namespace {

constexpr int kBotPointer = 42;

bool shown(const Ref<GameObject>& o) {
    return o && o->activeInHierarchy();
}
GameObject* shownChild(const Ref<GameObject>& panel, const char* path) {
    if (!shown(panel)) return nullptr;
    Transform* t = panel->transform().find(path);
    return t && t->gameObject().activeInHierarchy() ? &t->gameObject() : nullptr;
}

class LevelSkill : public AutoplaySkill {
public:
    explicit LevelSkill(bool showMeHowOnly) : showMeHowOnly_(showMeHowOnly) {}

    void tick(World& world) override {
        if (finger_.lift(world)) return;
        GameManager* gm = GameManager::Instance.get();
        if (!gm) return;
        VehicleSkill* task = taskFor(*gm);
        if (showMeHowOnly_ && !showingHow(*gm)) {
            // The player has the controls (from the start, or from the moment they took over).
            if (task && hadControls_) task->letGo(world);
            hadControls_ = false;
            return;
        }
        hadControls_ = true;
        bool working = !shown(gm->levelPausePanel) && !gm->levelCompleting() &&
                       (shown(gm->raceUIPanel) || kindPanelShown(*gm));
        if (task) {
            if (working)
                task->play(world, *gm);
            else
                task->letGo(world);
        }
        // The route's mesh bakes while the objective is read.
        if (shown(gm->objectivePanel)) Navigation::of(world).prepare();
        if (!finger_.ready(world)) return;
        if (auto* ok = shownChild(gm->objectivePanel, "Card/ShowGameplayPanel")) return tap(world, *ok);
        if (auto* start = shownChild(gm->engineStartPanel, "StartEngine")) return tap(world, *start);
        if (auto* go = shownChild(gm->infoPanel, "Card/ExtraTimeInfoPanel")) return tap(world, *go);
        // A finished level leads on to the next one, as a player keeps playing; a failed one is retried.
        // The off-road announcement after the fifteenth city level offers the same way on.
        // A level played to show how is the player's to leave.
        if (showMeHowOnly_) return;
        if (auto* next = shownChild(gm->levelCompletePanel, "Card/NextLevel")) return tap(world, *next);
        if (auto* next = shownChild(gm->offroadInfoPanel, "Card/NextLevel")) return tap(world, *next);
        if (auto* again = shownChild(gm->levelFailPanel, "Card/Restart")) return tap(world, *again);
        // A level it showed how to play (asked for by a soak's stray tap, say) it plays again itself.
        if (const ShowMeHow* how = gm->showMeHow.get())
            if (auto* again = shownChild(how->donePanel, "Card/Restart")) return tap(world, *again);
        if (shown(gm->watchADPanel)) {
            // One try per offer: with no video the message shows and the spinner runs out.
            if (!askedForVideo_)
                if (auto* watch = shownChild(gm->watchADPanel, "Card/ExtraTimeOnAD")) {
                    askedForVideo_ = true;
                    return tap(world, *watch);
                }
        } else {
            askedForVideo_ = false;
        }
    }

    void sceneLoaded(World& world, int) override {
        askedForVideo_ = false;
        hadControls_ = false;
        task_.reset();
        taskKind_ = nullptr;
        finger_.reset(world);
    }

private:
    void tap(World& world, GameObject& control) { finger_.tap(world, control); }

    // The level's kind decides how its task is played; a level of a kind the game cannot play yet
    // leaves the bot waiting on the outcome panels only.
    VehicleSkill* taskFor(GameManager& gm) {
        const Levels* record = gm.currentRecord();
        const VehicleKind* kind = record ? VehicleKinds::find(record->playerType) : nullptr;
        if (kind != taskKind_) {
            taskKind_ = kind;
            task_ = kind && kind->makeSkill ? kind->makeSkill() : nullptr;
        }
        return task_.get();
    }

    static bool showingHow(const GameManager& gm) {
        const ShowMeHow* how = gm.showMeHow.get();
        return how && how->botPlaying && !how->finishedByBot();
    }

    static bool kindPanelShown(GameManager& gm) {
        for (const auto& kind : VehicleKinds::all())
            if (kind.ownPanel && shown(gm.panelSlot(kind))) return true;
        return false;
    }

    BotFinger finger_{kBotPointer};
    const VehicleKind* taskKind_ = nullptr;
    std::unique_ptr<VehicleSkill> task_;
    bool askedForVideo_ = false;
    bool showMeHowOnly_ = false;
    bool hadControls_ = false;
};

} // namespace

std::unique_ptr<AutoplaySkill> makeLevelSkill(bool showMeHowOnly) {
    return std::make_unique<LevelSkill>(showMeHowOnly);
}

} // namespace gw
