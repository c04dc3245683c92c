#pragma once
// The city catalogue: the shared environment and the level records, in play order.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/PrefabRef.h"
#include "engine/core/TypeBuilder.h"
#include "game/play/LevelCatalogue.h"
#include "game/play/Levels.h"

namespace gw {

class CityLevelsData : public Component {
public:
    PrefabRef cityEnv;
    std::vector<Levels> cityLevels;

    /// The records as the menu, level play and the asset check read them.
    LevelCatalogue catalogue() const { return LevelCatalogue(this); }

    static void reflect(TypeBuilder<CityLevelsData>& t);
};

} // namespace gw
