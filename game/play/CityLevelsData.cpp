/*
 * Registers the city catalogue's environment prefab and level list under their field names.
 */
#include "game/play/CityLevelsData.h"

namespace gw {

void CityLevelsData::reflect(TypeBuilder<CityLevelsData>& t) {
    t.name("CityLevelsData");
    t.field("cityEnv", &CityLevelsData::cityEnv);
    t.field("cityLevels", &CityLevelsData::cityLevels);
}

} // namespace gw
