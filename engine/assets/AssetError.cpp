/*
 * Joins asset problems into one newline-separated exception message and keeps the list for
 * callers.
 */
#include "engine/assets/AssetError.h"

namespace gw {

std::string AssetProblem::text() const {
    return file + ": at " + (place.empty() ? std::string("/") : place) + ": expected " + expected;
}

namespace {
std::string summary(const std::vector<AssetProblem>& problems) {
    std::string s;
    for (const auto& p : problems)
        s += (s.empty() ? "" : "\n") + p.text();
    return s.empty() ? "asset error" : s;
}
} // namespace

// The base is initialised first, so summary reads the list before it is moved.
AssetError::AssetError(std::vector<AssetProblem> problems)
    : DataError(summary(problems)), problems_(std::move(problems)) {}

} // namespace gw
