#pragma once
// The arithmetic of a paged scroll view: pages of one viewport each, side by side. The content's
// offset is how far it has been scrolled toward later pages, in canvas units.
namespace gw {

class PageMath {
public:
    /// A page index kept inside [0, pageCount - 1] (0 when there are no pages).
    static int clampPage(int page, int pageCount);
    /// Offset at which `page` fills the viewport.
    static float offsetForPage(int page, float pageSize);
    /// The page whose offset is nearest to `offset`.
    static int nearestPage(float offset, float pageSize, int pageCount);
    /// Page to settle on after a drag that moved the content by `dragDistance` toward later pages
    /// (a finger moving left on a horizontal list) from `startPage`: a drag of at least
    /// `threshold` of a page turns one page per page dragged, rounded to the nearest, but at least one.
    static int pageAfterDrag(int startPage, float dragDistance, float pageSize, int pageCount,
                             float threshold = 0.2f);
};

} // namespace gw
