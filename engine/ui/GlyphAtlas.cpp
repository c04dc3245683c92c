#include "engine/ui/GlyphAtlas.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>

#include <stb_truetype.h>

#include "engine/ui/Font.h"

namespace gw {

namespace {

struct CodepointRange {
    int first;
    int count;
};

// Printable ASCII, Latin-1 and Latin Extended-A, dashes and quotes, bullet and ellipsis, euro,
// arrows and pointing hands (hint captions), multiplication sign is already in Latin-1.
constexpr std::array<CodepointRange, 10> kRanges{{{32, 95},
                                                  {160, 224},
                                                  {0x2013, 2},
                                                  {0x2018, 8},
                                                  {0x2022, 1},
                                                  {0x2026, 1},
                                                  {0x20AC, 1},
                                                  {0x2190, 4},
                                                  {0x261A, 6},
                                                  {0xFFFD, 1}}};

} // namespace

GlyphAtlas::GlyphAtlas(std::shared_ptr<const Font> font, int pixelSize)
    : font_(std::move(font)), pixelSize_(std::clamp(pixelSize, 1, 512)) {
    // Only codepoints the font has are packed, so a failed pack can only mean "bitmap too small".
    std::vector<int> codepoints;
    for (const CodepointRange& r : kRanges)
        for (int cp = r.first; cp < r.first + r.count; ++cp)
            if (cp == ' ' || font_->hasGlyph(char32_t(cp))) codepoints.push_back(cp);
    std::vector<stbtt_packedchar> packed(codepoints.size());
    stbtt_pack_range range{};
    range.font_size = STBTT_POINT_SIZE(float(pixelSize_));
    range.array_of_unicode_codepoints = codepoints.data();
    range.num_chars = int(codepoints.size());
    range.chardata_for_range = packed.data();
    // Grow the bitmap until every glyph fits; 20 px text fits in 256 x 256.
    int side = 128;
    for (;; side *= 2) {
        if (side > 8192) throw std::runtime_error(font_->path() + ": glyphs do not fit an 8192 px atlas");
        pixels_.assign(std::size_t(side) * std::size_t(side), 0);
        stbtt_pack_context pc;
        if (!stbtt_PackBegin(&pc, pixels_.data(), side, side, 0, 1, nullptr))
            throw std::runtime_error(font_->path() + ": cannot start glyph packing");
        const int ok = stbtt_PackFontRanges(&pc, font_->data(), 0, &range, 1);
        stbtt_PackEnd(&pc);
        if (ok) break;
    }
    width_ = height_ = side;
    for (std::size_t i = 0; i < codepoints.size(); ++i) {
        const stbtt_packedchar& pc = packed[i];
        Glyph g;
        g.x0 = pc.xoff;
        g.x1 = pc.xoff2;
        g.y0 = -pc.yoff2; // stb measures down from the baseline
        g.y1 = -pc.yoff;
        g.u0 = float(pc.x0) / float(side);
        g.u1 = float(pc.x1) / float(side);
        g.v0 = float(pc.y1) / float(side); // bottom edge of the glyph
        g.v1 = float(pc.y0) / float(side);
        g.advance = pc.xadvance;
        glyphs_.emplace(char32_t(codepoints[i]), g);
    }
    if (auto it = glyphs_.find(U'?'); it != glyphs_.end()) fallback_ = it->second;
}

const Glyph& GlyphAtlas::glyph(char32_t codepoint) const {
    auto it = glyphs_.find(codepoint);
    return it != glyphs_.end() ? it->second : fallback_;
}

} // namespace gw
