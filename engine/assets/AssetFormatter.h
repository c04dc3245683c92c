#pragma once
// The one style every asset file is written in, so that a person can read and edit any of them and a
// diff shows only what changed:
//   - two-space indent, one key or item a line, keys in the order the author wrote them;
//   - arrays of numbers that fit in kShortArray characters on one line ("position": [0, 1.5, -2]);
//   - numbers as the shortest text that reads back to the same value (0.1 stays 0.1, 1.0 stays 1.0);
//   - in prefabs and scenes, fields at their default value left out: object keys (tag "Untagged",
//     active true, a transform at the origin with no rotation and unit scale), component "enabled"
//     true, and component and record fields equal to those of a default-constructed instance of the
//     registered type. A prefab instance keeps everything it says (its keys and overrides set values
//     over a template, where the type's default may not be the template's; the objects it adds are
//     pruned as any object), and so do "comment" entries and fields the type marks as required.
// Formatting a formatted file changes nothing.
#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/assets/AssetError.h"

namespace gw {

struct TypeInfo;
class TypeRegistry;

class AssetFormatter {
public:
    /// Longest one-line text of a numeric array written on one line.
    static constexpr std::size_t kShortArray = 60;

    explicit AssetFormatter(const TypeRegistry& types) : types_(types) {}

    struct Result {
        /// The file in the style; empty when it could not be read.
        std::string text;
        /// Why the file could not be formatted (syntax errors with line and column); nothing to write.
        std::vector<AssetProblem> problems;
    };
    /// Formats the text of assets file `relPath` (the path names it in problems).
    Result format(const std::string& relPath, const std::string& text) const;

    /// The layout alone: indent, arrays and numbers, nothing left out.
    static std::string layout(const nlohmann::ordered_json& data);

    /// Where two texts first differ: the 1-based line number (0 when they are equal) and that line of each.
    struct Difference {
        std::size_t line = 0;
        std::string expected;
        std::string found;
    };
    static Difference firstDifference(const std::string& expected, const std::string& found);

private:
    void pruneObject(nlohmann::ordered_json& node) const;
    void pruneComponent(nlohmann::ordered_json& component) const;
    void pruneFields(nlohmann::ordered_json& data, const TypeInfo& type, const nlohmann::json& defaults,
                     bool component) const;
    bool atDefault(const nlohmann::ordered_json& value, const nlohmann::json& fallback,
                   const std::string& typeName) const;

    const TypeRegistry& types_;
};

} // namespace gw
