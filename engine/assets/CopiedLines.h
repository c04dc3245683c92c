#pragma once
// Long runs of lines that two asset files share. Data a person edits holds a repeated thing once (a
// prefab placed as instances, a shared part, a base template with overrides); a long copy in two files
// is one that will drift, so the asset check reports it. Lines compare without their indent, so a
// copy placed at another depth is found too.
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/AssetError.h"

namespace gw {

class CopiedLines {
public:
    /// The shortest run reported: longer than any of the small shapes that recur by themselves (a
    /// component with a few fields, a short event list).
    static constexpr std::size_t kShortestCopy = 100;

    struct Run {
        std::string first;         ///< the file the lines were seen in first (in the order given)
        std::size_t firstLine = 0; ///< 1-based
        std::string second;
        std::size_t secondLine = 0;
        std::size_t length = 0;
    };

    /// Whether the asset at `relPath` is held to the rule: the files of objects (prefabs, scenes,
    /// level templates), where an instance of a shared prefab or a base template holds a repeated
    /// part once, and the animation controllers, where a controller built on a base does. Level
    /// catalogues have no way to share a part, so they are not.
    static bool covers(const std::string& relPath);

    /// Every run of at least `shortest` lines that a later file repeats from an earlier one, each
    /// reported once and as long as it goes. `files` holds (name, text) pairs.
    static std::vector<Run> find(const std::vector<std::pair<std::string, std::string>>& files,
                                 std::size_t shortest = kShortestCopy);
    /// The runs as problems of the second file.
    static AssetProblem problem(const Run& run);
};

} // namespace gw
