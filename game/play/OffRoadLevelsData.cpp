/*
 * Binds the off-road catalogue's environment prefab and its level list to their data names.
 */
#include "game/play/OffRoadLevelsData.h"

namespace gw {

void OffRoadLevelsData::reflect(TypeBuilder<OffRoadLevelsData>& t) {
    t.name("OffRoadLevelsData");
    t.field("offroadEnv", &OffRoadLevelsData::offroadEnv);
    t.field("offRoadLevels", &OffRoadLevelsData::offRoadLevels);
}

} // namespace gw
