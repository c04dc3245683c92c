/*
 * Bounds are inclusive and the value is never clamped: with lo 0 and hi 2, 2 passes, while 3 is
 * logged and the caller gets false.
 */
#include "engine/core/ArgumentRange.h"

#include <string>

#include "engine/core/Log.h"

namespace gw {

bool ArgumentRange::check(Log& log, std::string_view operation, std::string_view what, int value, int lo,
                          int hi) {
    if (value >= lo && value <= hi) return true;
    log.dataError(std::string(operation) + ": expected " + std::string(what) + " from " + std::to_string(lo) +
                  " to " + std::to_string(hi) + ", not " + std::to_string(value) + "; ignored");
    return false;
}

} // namespace gw
