#pragma once
// The glyphs of one font at one pixel size, packed into a single 8-bit coverage bitmap that the UI
// renderer uploads as a texture. Covers Latin-1, Latin Extended-A, common punctuation and arrows.
// The bitmap is as tall as its glyphs need, and once uploaded it can be let go: a menu draws text
// at some thirty sizes, and keeping every bitmap beside its texture cost as much as the textures.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace gw {

class Font;

struct Glyph {
    /// Quad corners relative to the pen on the baseline, in pixels, y pointing up.
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    /// Texture coordinates in the atlas (v = 0 is the bitmap's first row).
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    float advance = 0;
};

class GlyphAtlas {
public:
    GlyphAtlas(std::shared_ptr<const Font> font, int pixelSize);

    /// The glyph of a codepoint; codepoints outside the atlas fall back to '?'.
    const Glyph& glyph(char32_t codepoint) const;
    bool contains(char32_t codepoint) const { return glyphs_.count(codepoint) != 0; }
    int pixelSize() const { return pixelSize_; }
    int width() const { return width_; }
    int height() const { return height_; }
    /// The coverage bitmap, width() x height(), first row first; packed again if it was released.
    const std::vector<std::uint8_t>& pixels() const;
    /// Frees the bitmap (the glyphs' places and metrics stay): for the renderer once it has made the
    /// texture. Like pixels(), called from one thread at a time.
    void releasePixels() const;
    bool holdsPixels() const { return !pixels_.empty(); }
    const Font& font() const { return *font_; }

private:
    std::shared_ptr<const Font> font_;
    int pixelSize_;
    int width_ = 0, height_ = 0;
    mutable std::vector<std::uint8_t> pixels_;
    std::vector<int> codepoints_; // the ones the font has, in packing order
    std::unordered_map<char32_t, Glyph> glyphs_;
    Glyph fallback_;
};

} // namespace gw
