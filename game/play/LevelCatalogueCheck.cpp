/*
 * Adds a validator to the asset database for each mode's catalogue file, so that a faulty level
 * list is reported with the place and the expected value. A check first builds the file as an
 * ordinary prefab in a scratch world, then finds the catalogue component, its array of records and
 * finally each record's fields. Problems are gathered, not thrown: a missing component or array
 * ends the check, while a bad record or field lets the rest go on, so one run can report many
 * faults.
 */
#include "game/play/LevelCatalogueCheck.h"

#include <cstdint>
#include <cstdio>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetError.h"
#include "engine/assets/Instantiator.h"
#include "game/play/GameManager.h"
#include "game/play/LevelCatalogue.h"
#include "game/play/UITextTypeWritter.h"
#include "game/play/VehicleKinds.h"

namespace gw {

namespace {
/// The text at `key`, or "" when it is missing or not a string (json::value would throw on a number).
std::string textOf(const nlohmann::json& object, const char* key) {
    auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// A template whose root is an instance of another template (a level that places the objects of a
// shared one) carries what that template's root carries: an instance can override fields but not
// add components. The chain is followed a few files deep, which no level needs more than.
bool hasComponent(AssetDatabase& assets, const nlohmann::json& node, const std::string& type, int depth = 0) {
    // A node that names a prefab is judged by that prefab's root alone. The depth limit also ends
    // a chain of templates that refer back to one another, which then counts as not having the
    // component.
    if (node.is_object() && node.contains("prefab") && node["prefab"].is_string()) {
        std::string rel;
        if (depth >= 8 || !AssetDatabase::parseAssetReference(node["prefab"].get<std::string>(), rel) ||
            !assets.exists(rel))
            return false;
        return hasComponent(assets, assets.json(rel), type, depth + 1);
    }
    if (!node.is_object() || !node.contains("components") || !node["components"].is_array()) return false;
    // Only the root's own components are searched; one carried by a child object does not count.
    for (const auto& c : node["components"])
        if (c.is_object() && textOf(c, "type") == type) return true;
    return false;
}
} // namespace

std::string LevelCatalogueCheck::objectiveTooLong(const std::string& objective, std::size_t level) {
    // The typing time comes from the typewriter class and the limit from GameManager, so changing
    // either one's timing moves this check with it. An empty result means that the text fits.
    const double typed = UITextTypeWritter::revealSeconds(objective);
    const double card = GameManager::kObjectiveSeconds;
    if (typed <= card + 1e-9) return {};
    // Solves the typing time for the character count. The cast cuts off the fraction, so the small
    // addition keeps a quotient such as 149.9999999999 from being counted as 149 instead of 150.
    const auto most = static_cast<long>(
        (card - UITextTypeWritter::kStartDelay) / UITextTypeWritter::kCharacterDelay + 1e-9);
    char buf[256];
    std::snprintf(
        buf, sizeof buf,
        "level %zu's objective typed whole before its card closes: its %zu characters take %.2f s "
        "(%.1f s, then %.2f s a character) and the card closes at %.1f s, so at most %ld characters",
        level, UITextTypeWritter::revealUnits(objective).size(), typed, UITextTypeWritter::kStartDelay,
        UITextTypeWritter::kCharacterDelay, card, most);
    return buf;
}

void LevelCatalogueCheck::registerWith(AssetDatabase& assets) {
    // The validators are handed to the database itself, so a shared pointer in them could keep it
    // alive for ever. The database must already be owned by a shared_ptr here, or the weak pointer
    // is empty and the validators return without checking.
    std::weak_ptr<AssetDatabase> weak = assets.weak_from_this();
    for (const LevelCatalogue::Mode& c : LevelCatalogue::modes())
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

    // The path decides which component and array to look for; a file that is no mode's catalogue
    // gets only the general prefab checks.
    const LevelCatalogue::Mode* which = LevelCatalogue::modeOfFile(relPath);
    if (!which) return problems;
    auto problem = [&](const std::string& place, const std::string& expected) {
        problems.push_back({relPath, place, expected});
    };

    const nlohmann::json* component = nullptr;
    // Grows into the path reported with a problem, such as "/components/1/cityLevels/3/levelTime",
    // with every index counted from 0.
    std::string base;
    if (data.is_object() && data.contains("components") && data["components"].is_array())
        for (std::size_t i = 0; i < data["components"].size(); ++i)
            if (data["components"][i].is_object() &&
                textOf(data["components"][i], "type") == which->componentType) {
                component = &data["components"][i];
                base = "/components/" + std::to_string(i);
            }
    if (!component) {
        problem("/components", std::string("a ") + which->componentType + " component");
        return problems;
    }
    const nlohmann::json* records =
        component->contains(which->recordsField) ? &(*component)[which->recordsField] : nullptr;
    if (!records || !records->is_array()) {
        problem(base + "/" + which->recordsField, "an array of level records");
        return problems;
    }
    // The menu offers every record, so any number of levels is playable; but the off-road mode only
    // opens from a city level, which the city catalogue must then hold.
    const int needed = LevelCatalogue::minimumSize(which->mode);
    // Too short a list is reported but its records are still checked. The city needs 14 + 1 = 15,
    // so 12 records read "at least 15 level records (found 12)".
    if (static_cast<int>(records->size()) < needed)
        problem(base + "/" + which->recordsField, "at least " + std::to_string(needed) +
                                                      " level records (found " +
                                                      std::to_string(records->size()) + ")");

    for (std::size_t i = 0; i < records->size(); ++i) {
        const nlohmann::json& r = (*records)[i];
        std::string at = base + "/" + which->recordsField + "/" + std::to_string(i);
        // The checks below look up fields by name, so an entry of another type is reported once
        // and passed over.
        if (!r.is_object()) {
            problem(at, "a level record object");
            continue;
        }
        std::string templ = textOf(r, "levelTemplate");
        std::string templPath;
        // The order matters: the parse fills templPath, which the existence test then reads.
        if (!r.contains("levelTemplate") || !r["levelTemplate"].is_string() ||
            !AssetDatabase::parseAssetReference(templ, templPath) || !assets.exists(templPath)) {
            problem(at + "/levelTemplate",
                    "a level template (\"asset:levels/templates/...json\") that exists");
        } else {
            // Reading a template can itself fail. Its problems then join this list, and the
            // record's other fields are still checked.
            try {
                if (!hasComponent(assets, assets.json(templPath), "Level_Handler"))
                    problem(at + "/levelTemplate",
                            "a template whose root carries a Level_Handler (" + templPath + ")");
            } catch (const AssetError& e) {
                problems.insert(problems.end(), e.problems().begin(), e.problems().end());
            }
        }
        // The number must be written as an integer: 90 passes, while 90.0, "90" and 0 do not.
        if (!r.contains("levelTime") || !r["levelTime"].is_number_integer() ||
            r["levelTime"].get<std::int64_t>() <= 0)
            problem(at + "/levelTime", "a positive whole number of seconds");
        // This field may be left out. When present, 0 and 2.5 pass and -1 does not.
        if (r.contains("levelFinishDelay") &&
            (!r["levelFinishDelay"].is_number() || r["levelFinishDelay"].get<double>() < 0.0))
            problem(at + "/levelFinishDelay", "a number of seconds that is not negative");
        // The kind is looked up in the same registry that level play uses, and the message lists
        // its names.
        if (!r.contains("playerType") || !r["playerType"].is_string() ||
            !VehicleKinds::find(r["playerType"].get<std::string>()))
            problem(at + "/playerType",
                    "the name of a vehicle kind the game has (" + VehicleKinds::names() + ")");
        // The length is tested only once there is a text. The path keeps the 0-based index while
        // the message counts from 1, so the record at index 4 is called level 5.
        if (!r.contains("levelObjective") || !r["levelObjective"].is_string() ||
            r["levelObjective"].get<std::string>().empty())
            problem(at + "/levelObjective", "the objective text shown at the start");
        else if (std::string why = objectiveTooLong(r["levelObjective"].get<std::string>(), i + 1);
                 !why.empty())
            problem(at + "/levelObjective", why);
    }
    return problems;
}

} // namespace gw
