/*
 * Builds level event names from mode, index and outcome: 1, 4 and "Fail" give "OffRoadLevel5Fail".
 */
#include "game/services/AnalyticsEvents.h"

namespace gw {

std::string AnalyticsEvents::levelEvent(int mode, int levelIndex, const std::string& outcome) {
    const char* prefix = mode == 0 ? "Level" : mode == 1 ? "OffRoadLevel" : nullptr;
    if (!prefix) return {};
    return prefix + std::to_string(levelIndex + 1) + outcome;
}

} // namespace gw
