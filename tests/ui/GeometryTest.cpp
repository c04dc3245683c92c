// Anchored layout, canvas scaling, fill polygons and the paged scroll view's arithmetic.
#include <gtest/gtest.h>

#include "engine/ui/Affine2.h"
#include "engine/ui/FillGeometry.h"
#include "engine/ui/PageMath.h"
#include "engine/ui/RectLayout.h"

using namespace gw;

// Checks the UI's geometry helpers as plain functions, with no world, window or renderer behind
// them. Each test feeds hand-worked numbers to one helper and compares the result: rectangles from
// anchors, the canvas scale, transform inverses, fill polygons in a unit square and page
// arithmetic. Coordinates have y pointing up throughout, so Top means larger y. Besides ordinary
// values, the tests pin down degenerate input such as a zero-sized window, a NaN fill amount and a
// list without pages.
TEST(RectLayout, PlacesPointAndStretchAnchors) {
    const Rect parent{Vec2(0, 0), Vec2(1000, 500)};
    // Point anchor at the centre, pivot in the middle, moved right by 100.
    RectPlacement p =
        RectLayout::place(parent, Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), Vec2(100, 0), Vec2(200, 50));
    // The anchor lands at (500, 250) and the offset moves it to (600, 250). The local rect is
    // measured from that pivot, so a 200 x 50 size gives -100..100 by -25..25.
    EXPECT_EQ(p.pivotInParent, Vec2(600, 250));
    EXPECT_EQ(p.local.min, Vec2(-100, -25));
    EXPECT_EQ(p.local.max, Vec2(100, 25));
    // Full stretch with 10 units of inset on every side.
    p = RectLayout::place(parent, Vec2(0), Vec2(1), Vec2(0.5f), Vec2(0), Vec2(-20, -20));
    // The size is added to the anchor span: 1000 - 20 by 500 - 20 gives 980 x 480 around (500,
    // 250), hence the inset of 10.
    EXPECT_EQ(p.pivotInParent + p.local.min, Vec2(10, 10));
    EXPECT_EQ(p.pivotInParent + p.local.max, Vec2(990, 490));
    // Top-right corner anchor with the pivot at the corner: the rect hangs inside the parent.
    p = RectLayout::place(parent, Vec2(1), Vec2(1), Vec2(1), Vec2(-5, -5), Vec2(80, 40));
    EXPECT_EQ(p.pivotInParent + p.local.min, Vec2(915, 455));
    EXPECT_EQ(p.pivotInParent + p.local.max, Vec2(995, 495));
    // Stretch along x only (a bar across the bottom).
    p = RectLayout::place(parent, Vec2(0, 0), Vec2(1, 0), Vec2(0.5f, 0), Vec2(0, 20), Vec2(0, 30));
    // The anchors span the full width but no height, so x gets 1000 + 0 and y gets 0 + 30,
    // starting at the offset of 20.
    EXPECT_EQ(p.pivotInParent + p.local.min, Vec2(0, 20));
    EXPECT_EQ(p.pivotInParent + p.local.max, Vec2(1000, 50));
}

TEST(RectLayout, CanvasScaleFollowsReferenceResolution) {
    const Vec2 ref(1280, 720);
    EXPECT_FLOAT_EQ(RectLayout::canvasScale(Vec2(1280, 720), ref, 0.5f), 1.0f);
    EXPECT_FLOAT_EQ(RectLayout::canvasScale(Vec2(2560, 1440), ref, 0.5f), 2.0f);
    // The last argument picks the axis: 0 takes the width ratio, 2560 / 1280 = 2, and 1 takes the
    // height ratio, 720 / 720 = 1.
    EXPECT_FLOAT_EQ(RectLayout::canvasScale(Vec2(2560, 720), ref, 0.0f), 2.0f);
    EXPECT_FLOAT_EQ(RectLayout::canvasScale(Vec2(2560, 720), ref, 1.0f), 1.0f);
    // The ratios are 2 and 0.5. Halfway between them must be their geometric mean, 1; an
    // arithmetic mean would give 1.25.
    EXPECT_NEAR(RectLayout::canvasScale(Vec2(2560, 360), ref, 0.5f), 1.0f, 1e-6f);
    EXPECT_FLOAT_EQ(RectLayout::canvasScale(Vec2(0, 0), ref, 0.5f), 1.0f); // minimised window
}

TEST(Affine2, InverseUndoesTurnAndScale) {
    // Turn and uneven scale together matter here: the inverse has to unscale after unturning, so
    // negating the inputs and calling trs again would not undo it.
    const Affine2 m = Affine2::trs(Vec2(30, -4), 37.0f, Vec2(2, 0.5f));
    Affine2 inv;
    ASSERT_TRUE(m.inverse(inv));
    const Vec2 p(12, 7);
    const Vec2 back = inv.apply(m.apply(p));
    EXPECT_NEAR(back.x, p.x, 1e-4f);
    EXPECT_NEAR(back.y, p.y, 1e-4f);
    EXPECT_FALSE(Affine2::trs(Vec2(0), 0, Vec2(0, 1)).inverse(inv)); // collapsed: nothing to hit
    // A quarter turn counter-clockwise sends +x to +y.
    const Vec2 q = Affine2::trs(Vec2(0), 90.0f, Vec2(1)).apply(Vec2(1, 0));
    EXPECT_NEAR(q.x, 0.0f, 1e-6f);
    EXPECT_NEAR(q.y, 1.0f, 1e-6f);
}

TEST(FillGeometry, LinearFillsCutTheImage) {
    struct Case {
        FillMethod method;
        FillOrigin origin;
        float amount;
        Vec2 min, max;
    };
    // The polygon lives in the unit square, so a Top fill of 0.6 spans y from 0.4 to 1. The 1.7
    // case must clamp to the whole square.
    for (const Case& c : {Case{FillMethod::Horizontal, FillOrigin::Left, 0.3f, {0, 0}, {0.3f, 1}},
                          Case{FillMethod::Horizontal, FillOrigin::Right, 0.3f, {0.7f, 0}, {1, 1}},
                          Case{FillMethod::Vertical, FillOrigin::Bottom, 0.6f, {0, 0}, {1, 0.6f}},
                          Case{FillMethod::Vertical, FillOrigin::Top, 0.6f, {0, 0.4f}, {1, 1}},
                          Case{FillMethod::Horizontal, FillOrigin::Left, 1.7f, {0, 0}, {1, 1}}}) {
        const auto poly = FillGeometry::polygon(c.method, c.origin, c.amount, false);
        ASSERT_EQ(poly.size(), 4u);
        // The bounds start inside out so that the first point replaces both. Comparing bounds
        // keeps the check independent of corner order.
        Vec2 lo(1e9f), hi(-1e9f);
        for (Vec2 p : poly)
            lo = glm::min(lo, p), hi = glm::max(hi, p);
        EXPECT_NEAR(lo.x, c.min.x, 1e-6f);
        EXPECT_NEAR(lo.y, c.min.y, 1e-6f);
        EXPECT_NEAR(hi.x, c.max.x, 1e-6f);
        EXPECT_NEAR(hi.y, c.max.y, 1e-6f);
    }
    EXPECT_TRUE(FillGeometry::polygon(FillMethod::Horizontal, FillOrigin::Left, 0.0f, false).empty());
    EXPECT_TRUE(FillGeometry::polygon(FillMethod::Radial, FillOrigin::Top, -1.0f, false).empty());
    // NaN fails every ordered comparison, so a test for amount <= 0 alone would let it through.
    EXPECT_TRUE(FillGeometry::polygon(FillMethod::Radial, FillOrigin::Top, std::nanf(""), false).empty());
}

TEST(FillGeometry, RadialFillSweepsFromItsOrigin) {
    // Quarter and eighth sweeps cover exactly that share of the square.
    EXPECT_NEAR(
        FillGeometry::area(FillGeometry::polygon(FillMethod::Radial, FillOrigin::Bottom, 0.25f, true)), 0.25f,
        1e-5f);
    EXPECT_NEAR(FillGeometry::area(FillGeometry::polygon(FillMethod::Radial, FillOrigin::Top, 0.125f, false)),
                0.125f, 1e-5f);
    EXPECT_NEAR(FillGeometry::area(FillGeometry::polygon(FillMethod::Radial, FillOrigin::Left, 0.5f, true)),
                0.5f, 1e-5f);
    // The tolerance is looser because a sweep by angle covers an equal share of a square's area
    // only at multiples of one eighth.
    EXPECT_NEAR(FillGeometry::area(FillGeometry::polygon(FillMethod::Radial, FillOrigin::Top, 0.999f, true)),
                0.999f, 1e-2f);
    EXPECT_NEAR(FillGeometry::area(FillGeometry::polygon(FillMethod::Radial, FillOrigin::Top, 1.0f, true)),
                1.0f, 1e-6f);
    // Area grows with the amount, and a clockwise sweep from the top starts to the right.
    float last = 0;
    for (int i = 1; i <= 20; ++i) {
        const float a =
            FillGeometry::area(FillGeometry::polygon(FillMethod::Radial, FillOrigin::Top, i / 20.0f, true));
        EXPECT_GT(a, last);
        last = a;
    }
    const auto poly = FillGeometry::polygon(FillMethod::Radial, FillOrigin::Top, 0.1f, true);
    // The fan's order is fixed: centre first, then the rim point where the sweep starts, here the
    // middle of the top edge, and last the point where it ends.
    EXPECT_EQ(poly.front(), Vec2(0.5f));
    EXPECT_NEAR(poly[1].x, 0.5f, 1e-6f);
    EXPECT_NEAR(poly[1].y, 1.0f, 1e-6f);
    EXPECT_GT(poly.back().x, 0.5f);
    const auto ccw = FillGeometry::polygon(FillMethod::Radial, FillOrigin::Top, 0.1f, false);
    EXPECT_LT(ccw.back().x, 0.5f);
}

TEST(PageMath, PagesClampAndSnap) {
    EXPECT_EQ(PageMath::clampPage(3, 6), 3);
    EXPECT_EQ(PageMath::clampPage(9, 6), 5);
    EXPECT_EQ(PageMath::clampPage(-2, 6), 0);
    // With no pages the result is 0, not count - 1, which would be -1.
    EXPECT_EQ(PageMath::clampPage(4, 0), 0);
    EXPECT_FLOAT_EQ(PageMath::offsetForPage(2, 800), 1600);
    struct Snap {
        float offset;
        int page;
    };
    // Offsets round to the closer page: 399 / 800 stays on 0 and 401 / 800 goes to 1. 9000 would
    // round to 11 and is clamped to 5.
    for (const Snap s : {Snap{0, 0}, Snap{399, 0}, Snap{401, 1}, Snap{1599, 2}, Snap{9000, 5}, Snap{-300, 0}})
        EXPECT_EQ(PageMath::nearestPage(s.offset, 800, 6), s.page) << s.offset;
    struct Drag {
        int start;
        float distance;
        int page;
    };
    // A short drag falls back: 100 of 800 stays, while 170 turns one page. Long drags count whole
    // pages, so 1700 from page 2 reaches 4. The result is clamped, and so is a start of 7 in a
    // list of six.
    for (const Drag d : {Drag{2, 100, 2}, Drag{2, 170, 3}, Drag{2, -170, 1}, Drag{2, 1700, 4},
                         Drag{5, 400, 5}, Drag{0, -400, 0}, Drag{7, 0, 5}})
        EXPECT_EQ(PageMath::pageAfterDrag(d.start, d.distance, 800, 6), d.page)
            << d.start << " " << d.distance;
}
