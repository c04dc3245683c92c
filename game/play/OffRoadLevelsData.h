#pragma once
// The off-road catalogue: the shared environment and the level records, in play order.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/PrefabRef.h"
#include "engine/core/TypeBuilder.h"
#include "game/play/Levels.h"

namespace gw {

class OffRoadLevelsData : public Component {
public:
    PrefabRef offroadEnv;
    std::vector<Levels> offRoadLevels;

    static void reflect(TypeBuilder<OffRoadLevelsData>& t);
};

} // namespace gw
