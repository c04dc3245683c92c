#include "game/play/LevelOverview.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetError.h"
#include "game/play/LevelCatalogue.h"

namespace gw {

namespace {
constexpr const char* kNone = "\u2014";

// Width is counted in bytes, and text that is already wide enough is returned uncut.
std::string padded(std::string s, std::size_t width) {
    if (s.size() < width) s.append(width - s.size(), ' ');
    return s;
}

/// The bot's result for one level, or nothing when it has not played it (or the file is unreadable),
/// or there are no results (an empty folder name).
nlohmann::json botResult(const std::string& dir, int mode, int index) {
    if (dir.empty()) return {};
    char name[32];
    std::snprintf(name, sizeof name, "%d-%02d.json", mode, index);
    std::ifstream in(std::filesystem::path(dir) / name);
    if (!in) return {};
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    return j.is_object() ? j : nlohmann::json{};
}
/// `s` padded to `width` characters on screen (the dash is one character of three bytes).
std::string cell(const std::string& s, std::size_t width) {
    return padded(s, s == kNone ? width + 2 : width);
}

/// A figure of the bot's result with its unit ("4.5 m"), or "—" when the result has none (one written
/// before the figure was measured).
std::string figure(const nlohmann::json& bot, const char* key, const char* unit) {
    if (!bot.contains(key) || !bot[key].is_number()) return kNone;
    char text[32];
    if (bot[key].is_number_integer())
        std::snprintf(text, sizeof text, "%lld%s", static_cast<long long>(bot[key].get<long long>()), unit);
    else
        std::snprintf(text, sizeof text, "%.1f%s", bot[key].get<double>(), unit);
    return text;
}
} // namespace

bool LevelOverview::print(AssetDatabase& assets, const std::string& resultsDir, std::ostream& out,
                          std::ostream& err) {
    // The kind column is as wide as the longest data name ("drillExcavator") and a space.
    // What the level asked, beside the bot's time: the steps of its task, its tightest zone and the
    // route the bot drove (LevelDemand writes them; scripts/level_times.py weighs them into a curve).
    out << "mode     level  kind            time   bot    margin  steps  zone    route   objective\n";
    for (const LevelCatalogue::Mode& mode : LevelCatalogue::modes()) {
        const nlohmann::json* records = nullptr;
        try {
            const nlohmann::json& data = assets.json(mode.file);
            if (data.is_object() && data.contains("components") && data["components"].is_array())
                for (const auto& c : data["components"])
                    if (c.is_object() && c.value("type", "") == mode.componentType &&
                        c.contains(mode.recordsField))
                        records = &c[mode.recordsField];
        } catch (const AssetError& e) {
            err << e.what() << "\n";
            return false;
        }
        if (!records || !records->is_array()) {
            err << mode.file << ": expected a " << mode.componentType << " with its " << mode.recordsField
                << "\n";
            return false;
        }
        for (std::size_t i = 0; i < records->size(); ++i) {
            const nlohmann::json& r = (*records)[i];
            if (!r.is_object()) continue;
            nlohmann::json bot = botResult(resultsDir, mode.mode, static_cast<int>(i));
            std::string botTime =
                bot.contains("botSeconds") ? std::to_string(bot["botSeconds"].get<int>()) + " s" : kNone;
            std::string margin = bot.contains("marginSeconds")
                                     ? std::to_string(bot["marginSeconds"].get<int>()) + " s"
                                     : kNone;
            std::string kind =
                r.value("playerType", nlohmann::json("?")).is_string() ? r.value("playerType", "?") : "?";
            out << padded(mode.mode == 0 ? "city" : "off-road", 9) << padded(std::to_string(i + 1), 7)
                << padded(kind, 16) << padded(std::to_string(r.value("levelTime", 0)) + " s", 7)
                << padded(botTime, bot.contains("botSeconds") ? 7 : 9)
                << padded(margin, bot.contains("marginSeconds") ? 8 : 10) << cell(figure(bot, "steps", ""), 7)
                << cell(figure(bot, "tightestZone", " m"), 8) << cell(figure(bot, "routeMetres", " m"), 8)
                << r.value("levelObjective", "") << "\n";
        }
    }
    return true;
}

} // namespace gw
