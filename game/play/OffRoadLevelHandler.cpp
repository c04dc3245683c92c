/*
 * Prepares the off-road scene at start: it spawns the environment prefab, closes the traffic loop
 * if the tunnel has been opened, and then activates props according to the GameManager's current
 * level index. Nothing happens without a GameManager.
 */
#include "game/play/OffRoadLevelHandler.h"

#include "engine/core/World.h"
#include "engine/paths/PathWalker.h"
#include "engine/prefs/PrefsStore.h"
#include "game/play/GameManager.h"
#include "game/play/OffRoadLevelsData.h"

namespace gw {

namespace {
// This can only activate. A false condition leaves the object as the scene has it, so a prop must
// start inactive for its condition to matter.
void showIf(const Ref<GameObject>& o, bool condition) {
    if (condition && o) o->setActive(true);
}
} // namespace

void OffRoadLevelHandler::start() {
    GameManager* gm = GameManager::Instance.get();
    if (!gm) return;
    if (gm->offroadLevelsData && gm->offroadLevelsData->offroadEnv)
        gm->offroadLevelsData->offroadEnv.source->instantiate(world(), nullptr);
    ChangeToCloseLoop();
    int j = gm->currentOffRoadLevel;
    // The index is zero-based, so lvl03 belongs to index 2.
    showIf(lvl03, j == 2);
    showIf(lvl06, j == 5);
    showIf(lvl15, j == 14);
    showIf(mixerLvl16, j == 15);
    showIf(lvl19, j == 18);
    showIf(mixerLvl20, j == 19);
    showIf(lvl26, j == 25);
    showIf(mixerLvl29, j == 28);
    // These four follow ranges instead of single levels. At index 12 the container, road blocker
    // and pit cover are all activated, while the bridge waits for 21.
    showIf(cargoContainer, j >= 6);
    showIf(roadBlocker, j <= 13);
    showIf(bigPitCover, j >= 10);
    showIf(completeBridge, j >= 21);
}

void OffRoadLevelHandler::ChangeToCloseLoop() {
    auto* prefs = world().service<PrefsStore>();
    // Any stored value other than 1 leaves both the walkers and the blockers untouched, which
    // makes the call harmless before the tunnel is open.
    if (!prefs || prefs->getInt("TunnelOpened") != 1) return;
    for (auto& walker : pathWalkers) {
        if (!walker) continue;
        walker->SetLoopType(static_cast<int>(PathLoopType::Loop));
        walker->SetCloseLoop(true);
        walker->SetMoveToPath(true);
    }
    if (blocker01) blocker01->setActive(false);
    if (blocker02) blocker02->setActive(false);
}

void OffRoadLevelHandler::reflect(TypeBuilder<OffRoadLevelHandler>& t) {
    t.name("OffRoadLevelHandler");
    t.field("lvl03", &OffRoadLevelHandler::lvl03);
    t.field("lvl06", &OffRoadLevelHandler::lvl06);
    t.field("lvl15", &OffRoadLevelHandler::lvl15);
    t.field("lvl19", &OffRoadLevelHandler::lvl19);
    t.field("lvl26", &OffRoadLevelHandler::lvl26);
    t.field("mixerLvl16", &OffRoadLevelHandler::mixerLvl16);
    t.field("mixerLvl20", &OffRoadLevelHandler::mixerLvl20);
    t.field("mixerLvl29", &OffRoadLevelHandler::mixerLvl29);
    t.field("cargoContainer", &OffRoadLevelHandler::cargoContainer);
    t.field("bigPitCover", &OffRoadLevelHandler::bigPitCover);
    t.field("roadBlocker", &OffRoadLevelHandler::roadBlocker);
    t.field("completeBridge", &OffRoadLevelHandler::completeBridge);
    t.field("blocker01", &OffRoadLevelHandler::blocker01);
    t.field("blocker02", &OffRoadLevelHandler::blocker02);
    t.field("pathWalkers", &OffRoadLevelHandler::pathWalkers);
    t.op("ChangeToCloseLoop", &OffRoadLevelHandler::ChangeToCloseLoop);
}

} // namespace gw
