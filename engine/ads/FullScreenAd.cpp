/*
 * Moves an ad from Loaded through Showing to Idle and raises the matching event at each outcome.
 */
#include "engine/ads/FullScreenAd.h"

#include "engine/ads/MobileAds.h"

namespace gw {

void FullScreenAd::show() {
    if (!isLoaded() || !transition(State::Loaded, State::Showing)) {
        onAdFailedToShow.raise({1, "The ad is not ready to be shown"});
        return;
    }
    auto sdk = ads();
    auto self = std::static_pointer_cast<FullScreenAd>(shared_from_this());
    if (!sdk || !sdk->present(self)) {
        // The state became Showing before the presenter was asked, so a refusal restores Loaded
        // and the ad can be tried again.
        setState(State::Loaded);
        onAdFailedToShow.raise({2, "Another ad is being shown"});
        return;
    }
    onAdOpening.raise();
}

void FullScreenAd::closed(bool raise) {
    if (!transition(State::Showing, State::Idle))
        return; // destroyed while on the screen: it says nothing more
    if (raise) onAdClosed.raise();
}

} // namespace gw
