/*
 * Checks generated images by reading their bytes: size, opacity at chosen points, brightness of
 * the road paint, and how well the noise tiles. Rows are stored from the top down, so a test that
 * thinks in (u, v) with v pointing up flips v before it reads a pixel. Shapes are sampled at a few
 * fixed points, so a change to a texture's proportions can fail a test here without being wrong.
 */
#include "engine/render/ProceduralTextures.h"

#include <cstdlib>
#include <gtest/gtest.h>

using namespace gw;

namespace {

// Mean absolute luminance step between two columns (or rows) of an image.
double step(const Image& img, bool columns, int a, int b) {
    double sum = 0;
    int n = columns ? img.height : img.width;
    for (int i = 0; i < n; ++i) {
        const auto* p = columns ? img.pixel(a, i) : img.pixel(i, a);
        const auto* q = columns ? img.pixel(b, i) : img.pixel(i, b);
        for (int c = 0; c < 3; ++c)
            sum += std::abs(int(p[c]) - int(q[c]));
    }
    // The three colour channels are summed and the sum divided by the line length alone, so the
    // result runs from 0 to 765, not 0 to 255. Alpha is left out.
    return sum / n;
}

} // namespace

TEST(ProceduralTextures, EveryNamedTextureIsMadeAtTheAskedSize) {
    for (const auto& name : ProceduralTextures::names()) {
        SCOPED_TRACE(name);
        Image img = ProceduralTextures::make(name, 64);
        EXPECT_EQ(img.width, 64);
        EXPECT_EQ(img.height, 64);
        EXPECT_EQ(img.rgba.size(), 64u * 64u * 4u);
    }
    EXPECT_TRUE(ProceduralTextures::make("marble", 64).empty());
}

TEST(ProceduralTextures, TheRouteIsTheArrowOnAHalfClearBandThatLeavesTheEdgesClear) {
    Image arrow = ProceduralTextures::make("arrow", 64), route = ProceduralTextures::make("route", 64);
    auto alpha = [](const Image& img, float u, float v) {
        // At size 64, (0.5, 0.3) is column 32 and row 63 - 19 = 44. Both u and v must stay below
        // 1, or the index leaves the image.
        return img.pixel(int(u * img.width), img.height - 1 - int(v * img.height))[3];
    };
    EXPECT_EQ(alpha(route, 0.5f, 0.3f), 255) << "the arrow's shaft";
    EXPECT_EQ(alpha(arrow, 0.2f, 0.3f), 0);
    // The band is 60% opaque, 0.6 * 255 = 153; one step of slack covers rounding to a byte.
    EXPECT_NEAR(alpha(route, 0.2f, 0.3f), 0.6 * 255, 1.0) << "the band beside it";
    EXPECT_EQ(alpha(route, 0.96f, 0.3f), 0) << "the edge";
}

TEST(ProceduralTextures, TheRightArrowIsTheArrowTurnedToPointAlongU) {
    Image up = ProceduralTextures::make("arrow", 64), right = ProceduralTextures::make("arrowRight", 64);
    // Alpha at (u, v) of the right arrow equals alpha at (v, u) of the upward one; rows run from v = 1.
    auto alpha = [](const Image& img, float u, float v) {
        return img.pixel(int(u * img.width), img.height - 1 - int(v * img.height))[3];
    };
    // Both axes truncate alike, so swapped arguments hit exactly mirrored pixels: (0.2, 0.3) reads
    // column 12, row 44 of the right arrow and column 19, row 51 of the upward one.
    for (float a : {0.2f, 0.5f, 0.7f, 0.85f})
        for (float b : {0.3f, 0.5f, 0.6f}) {
            SCOPED_TRACE(testing::Message() << a << ", " << b);
            EXPECT_EQ(alpha(right, a, b), alpha(up, b, a));
        }
    // The comparison above would also hold for two blank images, so two known points are checked
    // as well.
    EXPECT_EQ(alpha(right, 0.7f, 0.5f), 255) << "the head points to +u";
    EXPECT_EQ(alpha(right, 0.05f, 0.5f), 0);
}

TEST(ProceduralTextures, NoiseTexturesTileWithoutAVisibleSeam) {
    for (const char* name : {"asphalt", "dirt", "grass"}) {
        SCOPED_TRACE(name);
        Image img = ProceduralTextures::make(name, 128);
        for (bool columns : {true, false}) {
            double inside = 0;
            for (int i = 0; i + 1 < 128; ++i)
                inside += step(img, columns, i, i + 1) / 127.0;
            // Going from the last line back to the first is the seam a tiled surface shows. It may
            // be twice the average inner step, and the extra 4 keeps a nearly flat texture from
            // failing on tiny differences.
            EXPECT_LT(step(img, columns, 127, 0), inside * 2.0 + 4.0)
                << (columns ? "left/right" : "top/bottom");
        }
    }
}

TEST(ProceduralTextures, ArrowIsOpaqueOnItsShaftAndClearAround) {
    Image a = ProceduralTextures::arrow(64);
    EXPECT_EQ(a.pixel(32, 40)[3], 255); // shaft, lower half of the picture
    EXPECT_EQ(a.pixel(32, 16)[3], 255); // head
    EXPECT_EQ(a.pixel(2, 2)[3], 0);
    EXPECT_EQ(a.pixel(60, 60)[3], 0);
    // The head is wider than the shaft: the arrow points towards the top row (+v).
    auto opaqueWidth = [&](int y) {
        int n = 0;
        for (int x = 0; x < 64; ++x)
            n += a.pixel(x, y)[3] > 0;
        return n;
    };
    // Row 24 crosses the head and row 45 the shaft; an arrow drawn upside down would reverse the
    // two widths.
    EXPECT_GT(opaqueWidth(24), opaqueWidth(45));
}

TEST(ProceduralTextures, RoadMarkingHasBrightLinesOnDarkAsphalt) {
    Image r = ProceduralTextures::roadMarking(128);
    EXPECT_GT(r.pixel(64, 10)[0], 180);  // dashed centre line, painted half
    EXPECT_LT(r.pixel(64, 100)[0], 120); // gap between dashes
    EXPECT_LT(r.pixel(30, 64)[0], 120);  // lane surface
}
