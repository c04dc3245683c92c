/*
 * Exposes one scriptable operation that passes a close request to the world's MobileAds, or does
 * nothing without one.
 */
#include "engine/ads/AdOverlay.h"

#include "engine/ads/MobileAds.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"

namespace gw {

void AdOverlay::reflect(TypeBuilder<AdOverlay>& t) {
    t.name("AdOverlay");
    t.op("CloseAd", &AdOverlay::CloseAd);
}

void AdOverlay::CloseAd() {
    if (auto* ads = MobileAds::of(world())) ads->closeAd();
}

} // namespace gw
