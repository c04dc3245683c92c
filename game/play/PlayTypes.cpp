/*
 * Hands the registry the record and component types of level play, one template call for each. A
 * type listed here needs its header included above, because the call names the class itself.
 * PlayerType has no line of its own: it is an enum, and its FieldCodec specialisation reads and
 * writes it as a field of Levels.
 */
#include "game/play/PlayTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/play/CityLevelHandler.h"
#include "game/play/CityLevelsData.h"
#include "game/play/CityTowerCraneItems.h"
#include "game/play/FinishLevel.h"
#include "game/play/FreeDrive.h"
#include "game/play/GameManager.h"
#include "game/play/LevelBriefing.h"
#include "game/play/LevelDemand.h"
#include "game/play/LevelStars.h"
#include "game/play/Level_Handler.h"
#include "game/play/Levels.h"
#include "game/play/OffRoadLevelHandler.h"
#include "game/play/OffRoadLevelsData.h"
#include "game/play/PlayerHandler.h"
#include "game/play/RestartConfirm.h"
#include "game/play/ShowMeHow.h"
#include "game/play/StoreScriptHandler.h"
#include "game/play/TaskStrip.h"
#include "game/play/TimerScript.h"
#include "game/play/TriggerEvents.h"

namespace gw {

void registerPlayTypes(TypeRegistry& registry) {
    // Levels is a plain struct and not a Component; OffRoadLevelsData holds its level records as a
    // vector of it.
    registry.add<Levels>();
    registry.add<CityLevelsData>();
    registry.add<OffRoadLevelsData>();
    registry.add<StoreScriptHandler>();
    registry.add<GameManager>();
    registry.add<TimerScript>();
    registry.add<Level_Handler>();
    registry.add<CityLevelHandler>();
    registry.add<OffRoadLevelHandler>();
    registry.add<FinishLevel>();
    registry.add<LevelDemand>();
    registry.add<PlayerHandler>();
    registry.add<RestartConfirm>();
    registry.add<TriggerEvents>();
    registry.add<CityTowerCraneItems>();
    registry.add<LevelStars>();
    registry.add<LevelBriefing>();
    registry.add<TaskStrip>();
    registry.add<FreeDrive>();
    registry.add<ShowMeHow>();
}

} // namespace gw
