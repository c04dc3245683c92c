#pragma once
// A problem in the game's input (an asset, a script, a player's file): what a player or a data author
// has to see and fix. Caught anywhere, it reaches standard error even while the log is switched off.
#include <stdexcept>

namespace gw {

class DataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace gw
