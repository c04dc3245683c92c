#pragma once
// A video the person chooses to watch for a reward: it counts down, can be closed early (no
// reward), and reports the earned reward from the SDK's worker thread when it has run to the end.
#include <memory>

#include "engine/ads/FullScreenAd.h"

namespace gw {

class RewardedAd : public FullScreenAd {
public:
    /// A rewarded ad of the given unit; nullptr when `ads` is null.
    static std::shared_ptr<RewardedAd> create(MobileAds* ads, std::string unitId);
    RewardedAd(std::weak_ptr<MobileAds> ads, std::string unitId);

    /// What the ad network pays for watching this unit to the end.
    Reward reward() const { return {"Reward", 1.0}; }

    AdEvent<const Reward&> onUserEarnedReward;
};

} // namespace gw
