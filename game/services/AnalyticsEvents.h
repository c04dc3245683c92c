#pragma once
// Names of the level events the game reports: "Level" + n + outcome in the city, "OffRoadLevel" +
// n + outcome off-road, where n is the level index + 1.
#include <string>

namespace gw {

class AnalyticsEvents {
public:
    /// The event name for level `levelIndex` (0-based) of `mode` (0 city, 1 off-road) and
    /// `outcome` ("Start", "Complete", "Fail"); empty for any other mode, which logs no level event.
    static std::string levelEvent(int mode, int levelIndex, const std::string& outcome);
};

} // namespace gw
