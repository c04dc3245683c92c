#pragma once
// Places the glyphs of a text inside a box: line breaks, optional word wrap, the nine alignments.
// Works in atlas pixels with y pointing up and the box's lower-left corner at the origin; needs no GL.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace gw {

class Font;
class GlyphAtlas;

enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

struct GlyphQuad {
    Vec2 min, max;     // corners in box pixels
    Vec2 uvMin, uvMax; // atlas coordinates of min and max
};

class TextLayout {
public:
    /// Decodes UTF-8; a malformed or truncated sequence becomes U+FFFD instead of being dropped.
    static std::u32string decodeUtf8(std::string_view text);
    /// Width of `text` as one line in `font` at `pixelSize`, in the same units as the size (a text
    /// can be fitted to its box before it is laid out, with no atlas baked for it).
    static float width(std::string_view text, const Font& font, float pixelSize);

    /// Lays `text` out in a box of `boxSize` pixels. With `wrap`, lines break between words (and
    /// inside a word that alone is wider than the box).
    void layout(std::string_view text, const GlyphAtlas& atlas, Vec2 boxSize, TextAlignment alignment,
                bool wrap, float lineSpacing = 1.0f);

    const std::vector<GlyphQuad>& quads() const { return quads_; }
    int lineCount() const { return lineCount_; }
    /// Width of the widest line and height of the block of lines, in pixels.
    Vec2 size() const { return size_; }

private:
    std::vector<GlyphQuad> quads_;
    std::vector<std::u32string> lines_;
    int lineCount_ = 0;
    Vec2 size_{0.0f};
};

} // namespace gw
