/*
 * Converts between page indices and scroll offsets, and picks the page a released drag settles on.
 * Page results pass through clampPage(), so an empty view yields page 0.
 */
#include "engine/ui/PageMath.h"

#include <algorithm>
#include <cmath>

namespace gw {

int PageMath::clampPage(int page, int pageCount) {
    if (pageCount <= 0) return 0;
    return std::clamp(page, 0, pageCount - 1);
}

float PageMath::offsetForPage(int page, float pageSize) {
    return float(page) * pageSize;
}

int PageMath::nearestPage(float offset, float pageSize, int pageCount) {
    if (pageSize <= 0.0f || std::isnan(offset)) return 0;
    return clampPage(int(std::lround(offset / pageSize)), pageCount);
}

int PageMath::pageAfterDrag(int startPage, float dragDistance, float pageSize, int pageCount,
                            float threshold) {
    startPage = clampPage(startPage, pageCount);
    if (pageSize <= 0.0f || std::isnan(dragDistance)) return startPage;
    const float pages = dragDistance / pageSize;
    if (std::abs(pages) < threshold) return startPage;
    // Past the threshold at least one page turns: with the default 0.2, a drag of 0.3 pages rounds
    // to 0 and is raised to 1, while 1.6 turns 2.
    const int turned = std::max(1, int(std::lround(std::abs(pages))));
    return clampPage(startPage + (pages > 0 ? turned : -turned), pageCount);
}

} // namespace gw
