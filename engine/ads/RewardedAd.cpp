/*
 * Makes rewarded ads as shared objects, which show relies on when it calls shared_from_this to
 * hand the ad to the presenter.
 */
#include "engine/ads/RewardedAd.h"

#include "engine/ads/MobileAds.h"

namespace gw {

RewardedAd::RewardedAd(std::weak_ptr<MobileAds> ads, std::string unitId)
    : FullScreenAd(std::move(ads), AdKind::Rewarded, std::move(unitId)) {}

std::shared_ptr<RewardedAd> RewardedAd::create(MobileAds* ads, std::string unitId) {
    if (!ads) return nullptr;
    return std::make_shared<RewardedAd>(ads->weak_from_this(), std::move(unitId));
}

} // namespace gw
