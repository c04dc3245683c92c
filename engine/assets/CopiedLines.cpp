/*
 * Finds long runs of lines that a text shares with one given before it. Lines are trimmed and
 * numbered, equal lines getting equal numbers across all the texts, so the search compares
 * integers instead of strings. A rolling hash over windows of fixed length proposes matches, a
 * comparison of the numbers confirms them, and a confirmed match is stretched as far as both texts
 * agree. A run can then be turned into a problem of the later file.
 */
#include "engine/assets/CopiedLines.h"

#include <cstdint>
#include <unordered_map>

namespace gw {

namespace {
// A line of nothing but blanks becomes the empty string, so blank lines match each other.
std::string trimmed(const std::string& line) {
    std::size_t b = line.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    std::size_t e = line.find_last_not_of(" \t\r");
    return line.substr(b, e - b + 1);
}

std::vector<std::uint32_t> lineIds(const std::string& text,
                                   std::unordered_map<std::string, std::uint32_t>& ids) {
    std::vector<std::uint32_t> out;
    std::size_t start = 0;
    // A newline at the very end adds no empty line: "a\n" is one line, and an empty text has none.
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        // The size is taken before the insertion, so new lines get 0, 1, 2 and so on, while a
        // known line keeps its number: "a", "b", "a" gives 0, 1, 0.
        auto [it, added] =
            ids.emplace(trimmed(text.substr(start, end - start)), static_cast<std::uint32_t>(ids.size()));
        out.push_back(it->second);
        start = end + 1;
    }
    return out;
}
} // namespace

bool CopiedLines::covers(const std::string& relPath) {
    for (const char* folder : {"prefabs/", "scenes/", "levels/templates/", "anim/"})
        if (relPath.rfind(folder, 0) == 0) return true;
    return false;
}

std::vector<CopiedLines::Run> CopiedLines::find(const std::vector<std::pair<std::string, std::string>>& files,
                                                std::size_t shortest) {
    std::vector<Run> runs;
    if (shortest == 0) return runs;
    std::unordered_map<std::string, std::uint32_t> ids;
    std::vector<std::vector<std::uint32_t>> lines;
    lines.reserve(files.size());
    for (const auto& f : files)
        lines.push_back(lineIds(f.second, ids));

    // A window of `shortest` lines is keyed by a rolling hash; the first place each key was seen is
    // kept, and a window of a later file with the same key is compared line by line.
    constexpr std::uint64_t kBase = 1000003;
    std::uint64_t top = 1; // kBase^(shortest - 1)
    for (std::size_t i = 1; i < shortest; ++i)
        top *= kBase;
    struct Place {
        std::size_t file, line;
    };
    // Holds at most one place per file for a key, and only files up to the current one, so matches
    // point backwards.
    std::unordered_multimap<std::uint64_t, Place> seen;
    for (std::size_t f = 0; f < lines.size(); ++f) {
        const auto& l = lines[f];
        if (l.size() < shortest) continue;
        std::uint64_t h = 0;
        for (std::size_t i = 0; i < shortest; ++i)
            h = h * kBase + l[i];
        // Windows that start inside a reported run are still recorded in `seen`, just not looked
        // up, or a run of 130 lines would be reported again from its second line.
        std::size_t skipUntil = 0; // lines of this file already inside a reported run
        for (std::size_t i = 0;; ++i) {
            if (i >= skipUntil) {
                auto [from, to] = seen.equal_range(h);
                for (auto it = from; it != to; ++it) {
                    const Place p = it->second;
                    if (p.file == f) continue;
                    const auto& o = lines[p.file];
                    bool same = true;
                    for (std::size_t k = 0; k < shortest && same; ++k)
                        same = o[p.line + k] == l[i + k];
                    if (!same) continue;
                    std::size_t length = shortest;
                    while (p.line + length < o.size() && i + length < l.size() &&
                           o[p.line + length] == l[i + length])
                        ++length;
                    runs.push_back({files[p.file].first, p.line + 1, files[f].first, i + 1, length});
                    skipUntil = i + length;
                    break;
                }
            }
            bool known = false;
            auto [from, to] = seen.equal_range(h);
            for (auto it = from; it != to && !known; ++it)
                known = it->second.file == f;
            if (!known) seen.emplace(h, Place{f, i});
            if (i + shortest >= l.size()) break;
            // Drops the first line and appends the next: with three lines, a*B^2 + b*B + c becomes
            // b*B^2 + c*B + d. Unsigned overflow wraps the same way on both sides, so equal
            // windows keep equal keys.
            h = (h - l[i] * top) * kBase + l[i + shortest];
        }
    }
    return runs;
}

AssetProblem CopiedLines::problem(const Run& run) {
    const std::string lines = [&] {
        return std::to_string(run.secondLine) + "-" + std::to_string(run.secondLine + run.length - 1);
    }();
    return {
        run.second, "lines " + lines,
        "no long copy of another asset, but these " + std::to_string(run.length) + " lines are " + run.first +
            "'s lines " + std::to_string(run.firstLine) + "-" +
            std::to_string(run.firstLine + run.length - 1) +
            (run.second.rfind("anim/", 0) == 0
                 ? " (a controller built on the other, \"base\": \"" + run.first +
                       "\", holds only what differs)"
                 : std::string(" (a shared prefab, a part under prefabs/vehicles/parts/ or a base template "
                               "holds them once)"))};
}

} // namespace gw
