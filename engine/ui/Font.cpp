/*
 * Reads a whole font file into memory and answers layout questions about it through stb_truetype.
 * Everything that can fail happens in load, so a Font that is handed out already has its tables
 * parsed. The metric queries then scale font units to pixels at the size asked for, which lets one
 * Font serve many sizes.
 */
#include "engine/ui/Font.h"

#include <stdexcept>

#include <stb_truetype.h>

#include "engine/core/DataFile.h"

namespace gw {

std::string Font::resolvePath(const std::string& nameOrPath) {
    if (nameOrPath.empty()) return std::string(kSystemFontDir) + kDefaultFont;
    if (nameOrPath.find('/') != std::string::npos) return nameOrPath;
    return std::string(kSystemFontDir) + nameOrPath;
}

bool Font::acceptName(const std::string& name, std::string& expected) {
    // Empty passes because it stands for the default font. A leading dot rules out "..", and a NUL
    // would cut the path short in C file calls.
    if (name.empty() ||
        (name.find('/') == std::string::npos && name.find('\0') == std::string::npos && name[0] != '.'))
        return true;
    expected = std::string("a font file name in ") + kSystemFontDir +
               " such as \"DejaVuSans-Bold.ttf\" (no folders), got '" + name + "'";
    return false;
}

std::shared_ptr<Font> Font::load(const std::string& nameOrPath) {
    std::shared_ptr<Font> font(new Font());
    font->path_ = resolvePath(nameOrPath);
    std::string bytes;
    try {
        bytes = DataFile::read(font->path_, kMaxBytes);
    } catch (const DataFileError& e) {
        throw std::runtime_error(font->path_ + ": cannot open font file (expected " + e.expected() + ")");
    }
    // The parsed info points into these bytes instead of copying them, so bytes_ must stay
    // unchanged for as long as info_ is used.
    font->bytes_.assign(bytes.begin(), bytes.end());
    font->info_ = std::make_unique<stbtt_fontinfo>();
    const int offset = stbtt_GetFontOffsetForIndex(font->bytes_.data(), 0);
    if (font->bytes_.size() < 12 || offset < 0 ||
        !stbtt_InitFont(font->info_.get(), font->bytes_.data(), offset))
        throw std::runtime_error(font->path_ + ": not a TrueType font (no readable font table at offset 0)");
    stbtt_GetFontVMetrics(font->info_.get(), &font->ascent_, &font->descent_, &font->lineGap_);
    return font;
}

Font::~Font() = default;

float Font::scaleForSize(float pixelSize) const {
    // With 2048 units per em, 16 pixels gives 1/128, so an advance of 1024 units becomes 8 pixels.
    return stbtt_ScaleForMappingEmToPixels(info_.get(), pixelSize);
}

float Font::ascent(float pixelSize) const {
    return float(ascent_) * scaleForSize(pixelSize);
}
float Font::descent(float pixelSize) const {
    return float(descent_) * scaleForSize(pixelSize);
}
float Font::lineHeight(float pixelSize) const {
    // Descent is negative, so subtracting it adds its depth: 1900, -500 and gap 0 make 2400 units.
    return float(ascent_ - descent_ + lineGap_) * scaleForSize(pixelSize);
}

float Font::advance(char32_t codepoint, float pixelSize) const {
    int adv = 0, lsb = 0;
    stbtt_GetCodepointHMetrics(info_.get(), int(codepoint), &adv, &lsb);
    return float(adv) * scaleForSize(pixelSize);
}

float Font::kerning(char32_t left, char32_t right, float pixelSize) const {
    return float(stbtt_GetCodepointKernAdvance(info_.get(), int(left), int(right))) * scaleForSize(pixelSize);
}

bool Font::hasGlyph(char32_t codepoint) const {
    // Glyph 0 is the font's missing-glyph entry.
    return stbtt_FindGlyphIndex(info_.get(), int(codepoint)) != 0;
}

} // namespace gw
