#pragma once
// A banner: a strip (or rectangle) of a given size at a screen position. A new banner view is
// visible, as the mobile SDKs make it; it is drawn while it is visible and has loaded content.
#include <atomic>
#include <memory>

#include "engine/ads/AdObject.h"

namespace gw {

class BannerView : public AdObject {
public:
    /// A banner view of the given unit; nullptr when `ads` is null.
    static std::shared_ptr<BannerView> create(MobileAds* ads, std::string unitId, AdSize size,
                                              AdPosition position);

    void show() { visible_.store(true); }
    void hide() { visible_.store(false); }
    bool isVisible() const { return visible_.load(); }
    /// Visible, loaded and not destroyed: what a person sees on the screen.
    bool isOnScreen() const { return isVisible() && isLoaded(); }
    AdSize size() const { return size_; }
    AdPosition position() const { return position_; }

    BannerView(std::weak_ptr<MobileAds> ads, std::string unitId, AdSize size, AdPosition position);

private:
    AdSize size_;
    AdPosition position_;
    std::atomic<bool> visible_{true};
};

} // namespace gw
