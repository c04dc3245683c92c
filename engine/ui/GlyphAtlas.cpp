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

// Packs the codepoints' glyphs into a side x side bitmap; false when they do not fit.
bool packGlyphs(const Font& font, int pixelSize, std::vector<int>& codepoints, int side,
                std::vector<std::uint8_t>& bitmap, std::vector<stbtt_packedchar>& packed) {
    packed.assign(codepoints.size(), stbtt_packedchar{});
    stbtt_pack_range range{};
    range.font_size = STBTT_POINT_SIZE(float(pixelSize));
    range.array_of_unicode_codepoints = codepoints.data();
    range.num_chars = int(codepoints.size());
    range.chardata_for_range = packed.data();
    bitmap.assign(std::size_t(side) * std::size_t(side), 0);
    stbtt_pack_context pc;
    if (!stbtt_PackBegin(&pc, bitmap.data(), side, side, 0, 1, nullptr))
        throw std::runtime_error(font.path() + ": cannot start glyph packing");
    const int ok = stbtt_PackFontRanges(&pc, font.data(), 0, &range, 1);
    stbtt_PackEnd(&pc);
    return ok != 0;
}

} // namespace

GlyphAtlas::GlyphAtlas(std::shared_ptr<const Font> font, int pixelSize)
    : font_(std::move(font)), pixelSize_(std::clamp(pixelSize, 1, 512)) {
    // Only codepoints the font has are packed, so a failed pack can only mean "bitmap too small".
    for (const CodepointRange& r : kRanges)
        for (int cp = r.first; cp < r.first + r.count; ++cp)
            if (cp == ' ' || font_->hasGlyph(char32_t(cp))) codepoints_.push_back(cp);
    std::vector<stbtt_packedchar> packed;
    // Grow the bitmap until every glyph fits; 20 px text fits in 256 x 256.
    int side = 128;
    for (;; side *= 2) {
        if (side > 8192) throw std::runtime_error(font_->path() + ": glyphs do not fit an 8192 px atlas");
        if (packGlyphs(*font_, pixelSize_, codepoints_, side, pixels_, packed)) break;
    }
    // The packer fills rows from the top: the rows below the lowest glyph (up to three quarters of
    // the square) are left out of the bitmap and its texture.
    int used = 1;
    for (const stbtt_packedchar& pc : packed)
        used = std::max(used, int(pc.y1) + 1);
    width_ = side;
    height_ = std::min(side, used);
    pixels_.resize(std::size_t(width_) * std::size_t(height_));
    pixels_.shrink_to_fit();
    for (std::size_t i = 0; i < codepoints_.size(); ++i) {
        const stbtt_packedchar& pc = packed[i];
        Glyph g;
        g.x0 = pc.xoff;
        g.x1 = pc.xoff2;
        g.y0 = -pc.yoff2; // stb measures down from the baseline
        g.y1 = -pc.yoff;
        g.u0 = float(pc.x0) / float(width_);
        g.u1 = float(pc.x1) / float(width_);
        g.v0 = float(pc.y1) / float(height_); // bottom edge of the glyph
        g.v1 = float(pc.y0) / float(height_);
        g.advance = pc.xadvance;
        glyphs_.emplace(char32_t(codepoints_[i]), g);
    }
    if (auto it = glyphs_.find(U'?'); it != glyphs_.end()) fallback_ = it->second;
}

const std::vector<std::uint8_t>& GlyphAtlas::pixels() const {
    if (pixels_.empty()) {
        // The same packing on the same square puts every glyph where it was.
        std::vector<stbtt_packedchar> packed;
        std::vector<int> codepoints = codepoints_;
        packGlyphs(*font_, pixelSize_, codepoints, width_, pixels_, packed);
        pixels_.resize(std::size_t(width_) * std::size_t(height_));
        pixels_.shrink_to_fit();
    }
    return pixels_;
}

void GlyphAtlas::releasePixels() const {
    std::vector<std::uint8_t>().swap(pixels_);
}

const Glyph& GlyphAtlas::glyph(char32_t codepoint) const {
    auto it = glyphs_.find(codepoint);
    return it != glyphs_.end() ? it->second : fallback_;
}

} // namespace gw
