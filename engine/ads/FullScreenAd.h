#pragma once
// An interstitial or rewarded ad: loaded once, shown once over the whole screen, then closed by the
// person (the close control) or by itself when it has run its course. Opening, closing and a
// failure to show are raised on the main thread; the earned reward of a rewarded video is reported
// from the SDK's worker thread.
#include "engine/ads/AdObject.h"

namespace gw {

class FullScreenAd : public AdObject {
public:
    /// Shows the ad if it is loaded and nothing else is on the screen; otherwise raises
    /// onAdFailedToShow. Call on the main thread.
    void show();

    AdEvent<> onAdOpening;
    AdEvent<> onAdClosed;
    AdEvent<const AdError&> onAdFailedToShow;

protected:
    using AdObject::AdObject;

private:
    friend class AdPresenter;
    /// The presenter took the ad off the screen.
    void closed(bool raise);
};

} // namespace gw
