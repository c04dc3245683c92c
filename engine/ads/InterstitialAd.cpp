/*
 * Creates interstitials and makes a loaded one read as not loaded while pacing holds, so show()
 * refuses it too.
 */
#include "engine/ads/InterstitialAd.h"

#include "engine/ads/MobileAds.h"

namespace gw {

InterstitialAd::InterstitialAd(std::weak_ptr<MobileAds> ads, std::string unitId)
    : FullScreenAd(std::move(ads), AdKind::Interstitial, std::move(unitId)) {}

std::shared_ptr<InterstitialAd> InterstitialAd::create(MobileAds* ads, std::string unitId) {
    if (!ads) return nullptr;
    return std::make_shared<InterstitialAd>(ads->weak_from_this(), std::move(unitId));
}

bool InterstitialAd::isLoaded() const {
    if (!AdObject::isLoaded()) return false;
    auto sdk = ads();
    // Pacing leaves the stored state alone, so no new load is needed afterwards.
    return !(sdk && sdk->interstitialPaced());
}

} // namespace gw
