/*
 * Sets up the city scene once, in start(), from the GameManager's zero-based level index.
 * Buildings and roads follow index ranges, mixers a single index.
 */
#include "game/play/CityLevelHandler.h"

#include "engine/core/World.h"
#include "game/play/CityLevelsData.h"
#include "game/play/GameManager.h"

namespace gw {

namespace {
// Switches on but never off, so an object whose condition fails keeps the state the scene gave it.
void showIf(const Ref<GameObject>& o, bool condition) {
    if (condition && o) o->setActive(true);
}
} // namespace

void CityLevelHandler::start() {
    GameManager* gm = GameManager::Instance.get();
    if (!gm) return;
    if (gm->cityLevelsData && gm->cityLevelsData->cityEnv)
        gm->cityLevelsData->cityEnv.source->instantiate(world(), nullptr);
    int i = gm->currentLevel;
    showIf(homeFloor, i <= 17);
    showIf(completeHome, i >= 18);
    // The ranges may leave a gap: for indices 26 to 29 neither road nor completeRoad is switched
    // on here, and for 52 to 57 neither bus station object is. The home changes over directly from
    // 17 to 18.
    showIf(road, i <= 25);
    showIf(completeRoad, i >= 30);
    showIf(busStationFloor, i <= 51);
    showIf(completeBusStation, i >= 58);
    showIf(completeBridge, i >= 36);
    showIf(mixerLvl21, i == 20);
    showIf(mixerLvl41, i == 40);
    showIf(mixerLvl52, i == 51);
}

void CityLevelHandler::reflect(TypeBuilder<CityLevelHandler>& t) {
    t.name("CityLevelHandler");
    t.field("mixerLvl21", &CityLevelHandler::mixerLvl21);
    t.field("mixerLvl41", &CityLevelHandler::mixerLvl41);
    t.field("mixerLvl52", &CityLevelHandler::mixerLvl52);
    t.field("road", &CityLevelHandler::road);
    t.field("completeRoad", &CityLevelHandler::completeRoad);
    t.field("homeFloor", &CityLevelHandler::homeFloor);
    t.field("completeHome", &CityLevelHandler::completeHome);
    t.field("busStationFloor", &CityLevelHandler::busStationFloor);
    t.field("completeBridge", &CityLevelHandler::completeBridge);
    t.field("completeBusStation", &CityLevelHandler::completeBusStation);
}

} // namespace gw
