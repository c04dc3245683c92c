/*
 * Builds banners as shared objects and registers each with the SDK's presenter, which needs it to
 * list the banner; calling the constructor directly skips that step, so new banners should come
 * from create.
 */
#include "engine/ads/BannerView.h"

#include "engine/ads/MobileAds.h"

namespace gw {

BannerView::BannerView(std::weak_ptr<MobileAds> ads, std::string unitId, AdSize size, AdPosition position)
    : AdObject(std::move(ads), AdKind::Banner, std::move(unitId)), size_(size), position_(position) {}

std::shared_ptr<BannerView> BannerView::create(MobileAds* ads, std::string unitId, AdSize size,
                                               AdPosition position) {
    if (!ads) return nullptr;
    auto banner = std::make_shared<BannerView>(ads->weak_from_this(), std::move(unitId), size, position);
    ads->registerBanner(banner);
    return banner;
}

} // namespace gw
