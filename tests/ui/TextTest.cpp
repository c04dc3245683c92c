// Font loading, the glyph atlas and text layout against the real DejaVu font.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/ui/Font.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/TextLayout.h"

using namespace gw;

namespace {

// The static loads the font on the first call and later calls hand out the same shared_ptr, so the
// tests share one Font. If the load throws, the static stays unset and the next call tries again.
std::shared_ptr<Font> sans() {
    static std::shared_ptr<Font> font = Font::load("DejaVuSans.ttf");
    return font;
}

} // namespace

TEST(Font, LoadsTheSystemFontAndMeasures) {
    auto font = sans();
    // The load was given a bare file name, so this also fixes the system directory where that name
    // is found.
    EXPECT_EQ(font->path(), "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    EXPECT_GT(font->ascent(20), 10.0f);
    EXPECT_LT(font->descent(20), 0.0f);
    EXPECT_GT(font->advance(U'W', 20), font->advance(U'i', 20));
    // Advances grow linearly with size, so they are not rounded to whole pixels.
    EXPECT_FLOAT_EQ(font->advance(U'A', 40), 2.0f * font->advance(U'A', 20));
    EXPECT_TRUE(font->hasGlyph(U'€'));
}

TEST(Font, MissingOrBrokenFileIsAnErrorNamingIt) {
    // The inner catch inspects the message and the outer macro checks the type. Without the
    // rethrow the macro would see no exception and fail.
    EXPECT_THROW(
        {
            try {
                Font::load("NoSuchFont.ttf");
            } catch (const std::runtime_error& e) {
                EXPECT_NE(std::string(e.what()).find("NoSuchFont.ttf"), std::string::npos);
                throw;
            }
        },
        std::runtime_error);
    const auto junk =
        std::filesystem::temp_directory_path() / ("gw_ui_not_a_font_" + std::to_string(::getpid()) + ".ttf");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is loaded.
    std::ofstream(junk) << "this is not a font file at all";
    try {
        Font::load(junk.string());
        FAIL() << "a text file loaded as a font";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(junk.string()), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("TrueType"), std::string::npos);
    }
    std::filesystem::remove(junk);
}

TEST(GlyphAtlas, PacksLatinGlyphsWithCoverage) {
    GlyphAtlas atlas(sans(), 24);
    EXPECT_TRUE(atlas.contains(U'A'));
    EXPECT_TRUE(atlas.contains(U'é'));
    EXPECT_TRUE(atlas.contains(U'→'));
    const Glyph& a = atlas.glyph(U'A');
    EXPECT_GT(a.x1 - a.x0, 5.0f);
    EXPECT_GT(a.y1, 10.0f); // a capital reaches well above the baseline
    EXPECT_NEAR(a.advance, sans()->advance(U'A', 24), 0.01f);
    // The bitmap holds the glyph's ink where its texture coordinates point.
    int ink = 0;
    const int x0 = int(a.u0 * float(atlas.width())), x1 = int(a.u1 * float(atlas.width()));
    // v1 belongs to the glyph's top edge and v0 to its bottom, while bitmap rows count downward,
    // so the row range starts at v1.
    const int y0 = int(a.v1 * float(atlas.height())), y1 = int(a.v0 * float(atlas.height()));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            ink += atlas.pixels()[std::size_t(y * atlas.width() + x)] > 128;
    EXPECT_GT(ink, 20);
    // A codepoint outside the atlas is drawn as '?', not as nothing.
    EXPECT_FLOAT_EQ(atlas.glyph(U'\u4E2D').advance, atlas.glyph(U'?').advance);
}

// The bitmap ends at its lowest glyph, and one let go (as the renderer does once it has the texture)
// is packed again the same when asked for, every glyph where its texture coordinates point.
TEST(GlyphAtlas, TrimsUnusedRowsAndRepacksAReleasedBitmap) {
    for (int size : {18, 56, 96}) {
        GlyphAtlas atlas(sans(), size);
        SCOPED_TRACE(size);
        EXPECT_LT(atlas.height(), atlas.width());
        // One byte per pixel. This is an ASSERT because the loops below index the bitmap by width
        // and height.
        ASSERT_EQ(atlas.pixels().size(), std::size_t(atlas.width()) * std::size_t(atlas.height()));
        float lowest = 1.0f;
        for (char32_t c : {U'A', U'g', U'é', U'→', U'?'})
            lowest = std::min(lowest, atlas.glyph(c).v0);
        EXPECT_GE(lowest, 0.0f);
        bool lastRowBlank = true, someRowInked = false;
        const auto& first = atlas.pixels();
        for (int x = 0; x < atlas.width(); ++x) {
            // For a height of 200 this reads row 199, and the line after it reads row 197. One
            // inked pixel clears this flag; one is enough to set the other.
            lastRowBlank &= first[std::size_t((atlas.height() - 1) * atlas.width() + x)] == 0;
            someRowInked |= first[std::size_t((atlas.height() - 3) * atlas.width() + x)] != 0;
        }
        EXPECT_TRUE(lastRowBlank) << "the packer's padding row";
        EXPECT_TRUE(someRowInked) << "a glyph reaches the bottom rows";
        // A real copy is needed: first refers to the atlas's own storage, so comparing that after
        // the repack would prove nothing.
        const std::vector<std::uint8_t> kept = first;
        atlas.releasePixels();
        // Checked before pixels() is called again, since that call packs the bitmap anew.
        EXPECT_FALSE(atlas.holdsPixels());
        EXPECT_EQ(atlas.pixels(), kept);
    }
}

// Only the atlases asked to be kept stay (the default font by its empty name too); one forgotten is
// made anew when asked for again.
TEST(FontLibrary, KeepsOnlyTheAtlasesNamed) {
    FontLibrary fonts;
    auto kept = fonts.atlas("", 20);
    auto gone = fonts.atlas("", 30);
    auto bold = fonts.atlas("DejaVuSans-Bold.ttf", 20);
    EXPECT_EQ(fonts.atlasCount(), 3u);
    // An atlas is identified by font name and size together, so both fonts at 20 must be listed.
    fonts.keepOnly({{"", 20}, {"DejaVuSans-Bold.ttf", 20}});
    EXPECT_EQ(fonts.atlasCount(), 2u);
    EXPECT_EQ(fonts.atlas("", 20), kept);
    EXPECT_EQ(fonts.atlas("DejaVuSans-Bold.ttf", 20), bold);
    auto again = fonts.atlas("", 30);
    EXPECT_NE(again, gone);
    // gone is still readable after the library dropped it, because the handle keeps its atlas
    // alive.
    EXPECT_EQ(again->width(), gone->width());
    fonts.keepOnly({});
    EXPECT_EQ(fonts.atlasCount(), 0u);
}

TEST(TextLayout, DecodesUtf8AndReplacesMalformedBytes) {
    EXPECT_EQ(TextLayout::decodeUtf8("Lvl 3"), U"Lvl 3");
    // C3 A9 gives 3 * 64 + 41 = 233, which is U+00E9.
    EXPECT_EQ(TextLayout::decodeUtf8("caf\xC3\xA9 \xE2\x82\xAC"), U"café €");
    // The literal is split because b is a hex digit and would otherwise be read as part of the
    // \xFF escape.
    EXPECT_EQ(TextLayout::decodeUtf8("a\xFF"
                                     "b"),
              U"a\uFFFDb");
    // A sequence cut short gives one replacement for each leftover byte, not one for the whole
    // sequence.
    EXPECT_EQ(TextLayout::decodeUtf8("end\xE2\x82"), U"end\uFFFD\uFFFD");
    EXPECT_EQ(TextLayout::decodeUtf8("\xC0\x80"), U"\uFFFD\uFFFD"); // overlong NUL
}

TEST(TextLayout, AlignsInsideTheBox) {
    GlyphAtlas atlas(sans(), 20);
    const Vec2 box(300, 100);
    struct Case {
        TextAlignment alignment;
        int column; // 0 left, 1 centre, 2 right
        int row;    // 0 top, 1 middle, 2 bottom
    };
    for (const Case c : {Case{TextAlignment::UpperLeft, 0, 0}, Case{TextAlignment::MiddleCenter, 1, 1},
                         Case{TextAlignment::LowerRight, 2, 2}, Case{TextAlignment::UpperRight, 2, 0},
                         Case{TextAlignment::LowerLeft, 0, 2}}) {
        TextLayout layout;
        layout.layout("Start Engine", atlas, box, c.alignment, false);
        // With no quads the extremes below would keep their starting values and the gaps would
        // mean nothing.
        ASSERT_FALSE(layout.quads().empty());
        float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
        for (const GlyphQuad& q : layout.quads()) {
            minX = std::min(minX, q.min.x), maxX = std::max(maxX, q.max.x);
            minY = std::min(minY, q.min.y), maxY = std::max(maxY, q.max.y);
        }
        // Gaps between the text's outer quads and the box edges. y counts upward, so a maxY of 95
        // in the 100 high box leaves a top gap of 5.
        const float left = minX, right = box.x - maxX, bottom = minY, top = box.y - maxY;
        SCOPED_TRACE(int(c.alignment));
        if (c.column == 0) {
            EXPECT_LT(left, 3.0f);
        }
        if (c.column == 1) {
            // Equal gaps mean centred, whatever the text's width.
            EXPECT_NEAR(left, right, 3.0f);
        }
        if (c.column == 2) {
            EXPECT_LT(right, 3.0f);
        }
        if (c.row == 0) {
            EXPECT_LT(top, 8.0f);
        }
        if (c.row == 1) {
            EXPECT_NEAR(top, bottom, 6.0f);
        }
        if (c.row == 2) {
            EXPECT_LT(bottom, 8.0f);
        }
    }
}

TEST(TextLayout, WrapsBetweenWordsAndBreaksOverlongWords) {
    GlyphAtlas atlas(sans(), 20);
    TextLayout layout;
    layout.layout("Drive the mixer to the pit", atlas, Vec2(120, 200), TextAlignment::UpperLeft, true);
    EXPECT_GT(layout.lineCount(), 1);
    EXPECT_LE(layout.size().x, 120.0f);
    // The same layout object is used throughout, so each call must replace the previous result.
    layout.layout("Drive the mixer to the pit", atlas, Vec2(120, 200), TextAlignment::UpperLeft, false);
    EXPECT_EQ(layout.lineCount(), 1);
    // Unwrapped text may run past the box, which also shows that the first call had to wrap.
    EXPECT_GT(layout.size().x, 120.0f);
    layout.layout("Supercalifragilistic", atlas, Vec2(60, 200), TextAlignment::UpperLeft, true);
    // The word has no spaces, so these lines can only come from breaks inside it.
    EXPECT_GT(layout.lineCount(), 2);
    EXPECT_LE(layout.size().x, 60.0f);
    layout.layout("one\ntwo\n\nfour", atlas, Vec2(500, 200), TextAlignment::UpperLeft, false);
    // Newlines break lines even with wrapping off, and the empty line between "two" and "four"
    // counts.
    EXPECT_EQ(layout.lineCount(), 4);
    layout.layout("", atlas, Vec2(500, 200), TextAlignment::UpperLeft, true);
    // The quads of the previous text must be gone too.
    EXPECT_TRUE(layout.quads().empty());
}
