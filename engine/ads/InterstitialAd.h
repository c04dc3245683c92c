#pragma once
// A full-screen card between two screens of the game, with a close control.
#include <memory>

#include "engine/ads/FullScreenAd.h"

namespace gw {

class InterstitialAd : public FullScreenAd {
public:
    /// An interstitial of the given unit; nullptr when `ads` is null.
    static std::shared_ptr<InterstitialAd> create(MobileAds* ads, std::string unitId);
    InterstitialAd(std::weak_ptr<MobileAds> ads, std::string unitId);

    /// Loaded, and the network is not pacing interstitials now (MobileAds::interstitialPaced).
    bool isLoaded() const override;
};

} // namespace gw
