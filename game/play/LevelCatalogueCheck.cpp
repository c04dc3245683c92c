#include "game/play/LevelCatalogueCheck.h"

#include <cstdint>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetError.h"
#include "engine/assets/Instantiator.h"
#include "game/play/PlayerType.h"

namespace gw {

namespace {
/// The text at `key`, or "" when it is missing or not a string (json::value would throw on a number).
std::string textOf(const nlohmann::json& object, const char* key) {
    auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

struct Catalogue {
    const char* file;
    const char* type;
    const char* array;
    int count;
};
const Catalogue kCatalogues[] = {
    {"levels/city.json", "CityLevelsData", "cityLevels", LevelCatalogueCheck::kCityLevels},
    {"levels/offroad.json", "OffRoadLevelsData", "offRoadLevels", LevelCatalogueCheck::kOffRoadLevels},
};

bool hasComponent(const nlohmann::json& node, const std::string& type) {
    if (!node.is_object() || !node.contains("components") || !node["components"].is_array()) return false;
    for (const auto& c : node["components"])
        if (c.is_object() && textOf(c, "type") == type) return true;
    return false;
}
} // namespace

void LevelCatalogueCheck::registerWith(AssetDatabase& assets) {
    std::weak_ptr<AssetDatabase> weak = assets.weak_from_this();
    for (const Catalogue& c : kCatalogues)
        assets.addValidator(c.file, [weak](World& scratch, const nlohmann::json& data,
                                           const std::string& relPath, std::vector<AssetProblem>& problems) {
            auto db = weak.lock();
            if (!db) return;
            auto found = check(*db, scratch, data, relPath);
            problems.insert(problems.end(), found.begin(), found.end());
        });
}

std::vector<AssetProblem> LevelCatalogueCheck::check(AssetDatabase& assets, World& scratch,
                                                     const nlohmann::json& data, const std::string& relPath) {
    // First the checks every prefab gets: types, fields and references.
    Instantiator inst(assets, scratch, true, true);
    inst.buildPrefab(relPath, nullptr);
    std::vector<AssetProblem> problems = inst.finish();

    const Catalogue* which = nullptr;
    for (const Catalogue& c : kCatalogues)
        if (relPath == c.file) which = &c;
    if (!which) return problems;
    auto problem = [&](const std::string& place, const std::string& expected) {
        problems.push_back({relPath, place, expected});
    };

    const nlohmann::json* component = nullptr;
    std::string base;
    if (data.is_object() && data.contains("components") && data["components"].is_array())
        for (std::size_t i = 0; i < data["components"].size(); ++i)
            if (data["components"][i].is_object() && textOf(data["components"][i], "type") == which->type) {
                component = &data["components"][i];
                base = "/components/" + std::to_string(i);
            }
    if (!component) {
        problem("/components", std::string("a ") + which->type + " component");
        return problems;
    }
    const nlohmann::json* records = component->contains(which->array) ? &(*component)[which->array] : nullptr;
    if (!records || !records->is_array()) {
        problem(base + "/" + which->array, "an array of level records");
        return problems;
    }
    if (static_cast<int>(records->size()) != which->count)
        problem(base + "/" + which->array, std::to_string(which->count) + " level records (found " +
                                               std::to_string(records->size()) + ")");

    for (std::size_t i = 0; i < records->size(); ++i) {
        const nlohmann::json& r = (*records)[i];
        std::string at = base + "/" + which->array + "/" + std::to_string(i);
        if (!r.is_object()) {
            problem(at, "a level record object");
            continue;
        }
        std::string templ = textOf(r, "levelTemplate");
        std::string templPath;
        if (!r.contains("levelTemplate") || !r["levelTemplate"].is_string() ||
            !AssetDatabase::parseAssetReference(templ, templPath) || !assets.exists(templPath)) {
            problem(at + "/levelTemplate",
                    "a level template (\"asset:levels/templates/...json\") that exists");
        } else {
            try {
                if (!hasComponent(assets.json(templPath), "Level_Handler"))
                    problem(at + "/levelTemplate",
                            "a template whose root carries a Level_Handler (" + templPath + ")");
            } catch (const AssetError& e) {
                problems.insert(problems.end(), e.problems().begin(), e.problems().end());
            }
        }
        if (!r.contains("levelTime") || !r["levelTime"].is_number_integer() ||
            r["levelTime"].get<std::int64_t>() <= 0)
            problem(at + "/levelTime", "a positive whole number of seconds");
        if (r.contains("levelFinishDelay") &&
            (!r["levelFinishDelay"].is_number() || r["levelFinishDelay"].get<double>() < 0.0))
            problem(at + "/levelFinishDelay", "a number of seconds that is not negative");
        if (!r.contains("playerType") || !r["playerType"].is_number_integer() ||
            r["playerType"].get<std::int64_t>() < 0 ||
            r["playerType"].get<std::int64_t>() >= kPlayerTypeCount)
            problem(at + "/playerType", "a vehicle kind from 0 (fork) to 8 (pathPainter)");
        if (!r.contains("levelObjective") || !r["levelObjective"].is_string() ||
            r["levelObjective"].get<std::string>().empty())
            problem(at + "/levelObjective", "the objective text shown at the start");
    }
    return problems;
}

} // namespace gw
