/*
 * Turns UTF-8 text into positioned glyph quads for one box. layout() decodes the bytes, cuts the
 * characters into lines, measures the block they form, then walks each line and places its quads
 * from a baseline. Measuring and placing use the same atlas advances and kerning, so the widths
 * that decide the breaks also hold for alignment. The results stay in the object until the next
 * layout(), while decodeUtf8() and width() keep no state and can be called on their own.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Font.h"
#include "engine/ui/GlyphAtlas.h"

namespace gw {

// The lead byte gives the sequence length. On a fault, one U+FFFD stands for that byte alone and
// decoding resumes at the very next byte, so a good character after a broken one is kept. E2 82 at
// the end of the text gives two U+FFFD: the truncated lead, then the stray continuation byte.
std::u32string TextLayout::decodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        int extra = 0;
        char32_t cp = 0;
        if (c < 0x80) {
            cp = c;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            cp = c & 0x07;
        } else {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // Must come before the continuation bytes are read, since the last of them sits at i +
        // extra.
        bool ok = i + std::size_t(extra) < text.size();
        for (int k = 1; ok && k <= extra; ++k) {
            const auto cc = static_cast<unsigned char>(text[i + std::size_t(k)]);
            if ((cc & 0xC0) != 0x80)
                ok = false;
            else
                cp = (cp << 6) | (cc & 0x3F);
        }
        // Smallest code point allowed for each count of extra bytes. C0 80 decodes to 0, below the
        // 0x80 needed for one extra byte, so that overlong form is refused.
        static constexpr char32_t kMinForLength[4] = {0, 0x80, 0x800, 0x10000};
        if (ok && (cp < kMinForLength[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += std::size_t(extra) + 1;
    }
    return out;
}

// A newline is measured like any other character here, not treated as a break.
float TextLayout::width(std::string_view text, const Font& font, float pixelSize) {
    const std::u32string line = decodeUtf8(text);
    float w = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        w += font.advance(line[i], pixelSize);
        if (i + 1 < line.size()) w += font.kerning(line[i], line[i + 1], pixelSize);
    }
    return w;
}

namespace {

// Kerning depends on neighbours, so two pieces joined can differ in width from their sum; layout()
// has to measure the whole candidate line.
float lineWidth(const std::u32string& line, const GlyphAtlas& atlas) {
    const Font& font = atlas.font();
    const float px = float(atlas.pixelSize());
    float w = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        w += atlas.glyph(line[i]).advance;
        if (i + 1 < line.size()) w += font.kerning(line[i], line[i + 1], px);
    }
    return w;
}

} // namespace

void TextLayout::layout(std::string_view text, const GlyphAtlas& atlas, Vec2 boxSize, TextAlignment alignment,
                        bool wrap, float lineSpacing) {
    quads_.clear();
    lines_.clear();
    const std::u32string chars = decodeUtf8(text);
    const Font& font = atlas.font();
    const float px = float(atlas.pixelSize());

    // Split into lines: hard breaks always, soft breaks between words when wrapping.
    std::u32string current;
    auto flush = [&] {
        lines_.push_back(current);
        current.clear();
    };
    std::size_t i = 0;
    // Runs once past the last character to flush the final line. Empty text therefore gives one
    // empty line, and lineCount_ is at least 1.
    while (i <= chars.size()) {
        if (i == chars.size()) {
            flush();
            break;
        }
        const char32_t c = chars[i];
        if (c == U'\n') {
            flush();
            ++i;
            continue;
        }
        if (c == U'\r') {
            ++i;
            continue;
        }
        if (!wrap) {
            current.push_back(c);
            ++i;
            continue;
        }
        // Take the next word (with the spaces before it) and see whether it fits on this line.
        std::size_t end = i;
        while (end < chars.size() && chars[end] == U' ')
            ++end;
        while (end < chars.size() && chars[end] != U' ' && chars[end] != U'\n')
            ++end;
        std::u32string word(chars.begin() + std::ptrdiff_t(i), chars.begin() + std::ptrdiff_t(end));
        std::u32string candidate = current + word;
        // An empty line takes the word whatever its width; the loop further down cuts it if
        // needed.
        if (current.empty() || lineWidth(candidate, atlas) <= boxSize.x) {
            current = std::move(candidate);
        } else {
            flush();
            std::size_t lead = 0;
            while (lead < word.size() && word[lead] == U' ')
                ++lead; // spaces at a soft break vanish
            current = word.substr(lead);
        }
        // A single word wider than the box breaks between its characters.
        while (current.size() > 1 && lineWidth(current, atlas) > boxSize.x) {
            // At least one character goes on each line, so the loop ends even in a box narrower
            // than a glyph. With 20-pixel characters and a 50-pixel box, "abcde" gives "ab" and
            // "cd", and "e" stays in current for the next word to join.
            std::size_t fit = 1;
            while (fit < current.size() && lineWidth(current.substr(0, fit + 1), atlas) <= boxSize.x)
                ++fit;
            lines_.push_back(current.substr(0, fit));
            current = current.substr(fit);
        }
        i = end;
    }

    lineCount_ = int(lines_.size());
    const float ascent = font.ascent(px);
    const float descent = font.descent(px);
    const float step = font.lineHeight(px) * lineSpacing;
    // Line spacing counts only between baselines, so it leaves a single line's height alone.
    const float blockHeight = (ascent - descent) + step * float(lineCount_ - 1);
    // Relies on the order of TextAlignment, three columns to a row: MiddleRight is 5, so column 2
    // and row 1.
    const int column = int(alignment) % 3;
    const int row = int(alignment) / 3;
    float top = boxSize.y;
    if (row == 1)
        top = (boxSize.y + blockHeight) * 0.5f;
    else if (row == 2)
        top = blockHeight;
    size_ = Vec2(0.0f, blockHeight);

    for (int l = 0; l < lineCount_; ++l) {
        const std::u32string& line = lines_[std::size_t(l)];
        const float w = lineWidth(line, atlas);
        size_.x = std::max(size_.x, w);
        float x = 0;
        if (column == 1)
            x = (boxSize.x - w) * 0.5f;
        else if (column == 2)
            x = boxSize.x - w;
        const float baseline = top - ascent - step * float(l);
        for (std::size_t k = 0; k < line.size(); ++k) {
            const Glyph& g = atlas.glyph(line[k]);
            if (g.x1 > g.x0 && g.y1 > g.y0) {
                // Whole pixels keep small text crisp.
                const float ox = std::round(x), oy = std::round(baseline);
                quads_.push_back({Vec2(ox + g.x0, oy + g.y0), Vec2(ox + g.x1, oy + g.y1), Vec2(g.u0, g.v0),
                                  Vec2(g.u1, g.v1)});
            }
            // The pen keeps its fractions; only the drawn origin is rounded, so rounding errors do
            // not add up along the line.
            x += g.advance;
            if (k + 1 < line.size()) x += font.kerning(line[k], line[k + 1], px);
        }
    }
}

} // namespace gw
