#include "engine/ads/AdsSettings.h"

#include <stdexcept>

namespace gw {

AdsSettings AdsSettings::fromCommandLine(const std::string& ads, const std::string& network, bool headless) {
    AdsSettings s;
    if (ads == "fill") {
        s.fill = AdFill::Fill;
    } else if (ads == "nofill") {
        s.fill = AdFill::NoFill;
    } else if (ads == "closed-early") {
        s.rewardedOutcome = RewardedOutcome::CloseEarly;
    } else if (ads == "off") {
        s.fill = AdFill::Off;
    } else {
        throw std::invalid_argument("--ads expects fill, nofill, closed-early or off, got '" + ads + "'");
    }
    if (network == "online")
        s.online = true;
    else if (network == "offline")
        s.online = false;
    else
        throw std::invalid_argument("--network expects online or offline, got '" + network + "'");
    // A window shows a person the wait a real network has; headless runs keep it short and
    // reproducible.
    s.latencySeconds = headless ? 0.1 : 0.4;
    s.waitForWorker = headless;
    return s;
}

} // namespace gw
