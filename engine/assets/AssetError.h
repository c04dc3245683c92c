#pragma once
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/DataError.h"

namespace gw {

/// One problem in a data file: which file, where in it (a JSON pointer, or line and column for
/// syntax errors) and what was expected there.
struct AssetProblem {
    std::string file;
    std::string place;
    std::string expected;
    std::string text() const;
};

/// Thrown when data cannot be loaded; carries every problem found in the file, not just the first.
class AssetError : public DataError {
public:
    explicit AssetError(std::vector<AssetProblem> problems);
    const std::vector<AssetProblem>& problems() const { return problems_; }

private:
    std::vector<AssetProblem> problems_;
};

} // namespace gw
