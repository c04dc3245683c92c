#pragma once
// The asset check of the two level catalogues: beyond building like any prefab, every record must
// name an existing level template whose root carries a Level_Handler, a positive level time, a
// finish delay that is not negative and a known vehicle kind, and each catalogue must hold at least
// one level (the city catalogue: the level that opens the off-road mode). An objective must be
// typed whole on its card before the card closes.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace gw {

class AssetDatabase;
struct AssetProblem;
class World;

class LevelCatalogueCheck {
public:
    /// Registers the check for "levels/city.json" and "levels/offroad.json".
    static void registerWith(AssetDatabase& assets);
    /// The problems of one catalogue file (`relPath` picks which one).
    static std::vector<AssetProblem> check(AssetDatabase& assets, World& scratch, const nlohmann::json& data,
                                           const std::string& relPath);
    /// Why the objective of `level` (1-based) cannot be read whole on its card in time, with the
    /// figures; empty when it can.
    static std::string objectiveTooLong(const std::string& objective, std::size_t level);
};

} // namespace gw
