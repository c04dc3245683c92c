#pragma once
// Reading a data file the player or a modder can edit: refused when it is not a plain file (a folder,
// a FIFO that would block, a device without end), when it is larger than a limit, or when its JSON
// nests deeper than a limit. Errors name the file, the place (line and column) and what was expected,
// and never escape as an exception other than DataFileError.
#include <cstddef>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "engine/core/DataError.h"

namespace gw {

class DataFileError : public DataError {
public:
    DataFileError(std::string file, std::string place, std::string expected);
    const std::string& file() const { return file_; }
    /// "line 3, column 7", or empty when the problem is the file as a whole.
    const std::string& place() const { return place_; }
    const std::string& expected() const { return expected_; }

private:
    std::string file_;
    std::string place_;
    std::string expected_;
};

class DataFile {
public:
    /// Every data file the game reads is at most this large (assets, prefs, key map, scripts).
    static constexpr std::size_t kMaxBytes = 16u << 20;
    /// JSON arrays and objects nest at most this deep.
    static constexpr int kMaxDepth = 256;

    /// The whole file. Throws DataFileError when it is missing, not a regular file, larger than
    /// `maxBytes` or unreadable. Never blocks on a FIFO.
    static std::string read(const std::filesystem::path& file, std::size_t maxBytes = kMaxBytes);
    /// Parses `text` (named `file` in errors). Syntax errors, numbers out of range, invalid UTF-8 and
    /// nesting deeper than `maxDepth` throw DataFileError with line and column.
    static nlohmann::json parse(const std::string& text, const std::string& file, int maxDepth = kMaxDepth);
    /// read() then parse().
    static nlohmann::json load(const std::filesystem::path& file, const std::string& name = {});
    /// "line L, column C" of byte `offset` of `text`.
    static std::string lineAndColumn(const std::string& text, std::size_t offset);
    /// True when `text` is well-formed UTF-8.
    static bool validUtf8(const std::string& text);
    /// `text` with every byte that does not belong to a well-formed UTF-8 sequence replaced by U+FFFD.
    static std::string repairUtf8(const std::string& text);
};

} // namespace gw
