#pragma once
// The city catalogue: the shared environment and the level records, in play order.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/PrefabRef.h"
#include "engine/core/TypeBuilder.h"
#include "game/play/Levels.h"

namespace gw {

class CityLevelsData : public Component {
public:
    PrefabRef cityEnv;
    std::vector<Levels> cityLevels;

    static void reflect(TypeBuilder<CityLevelsData>& t);
};

} // namespace gw
