#pragma once
// A TrueType font file held in memory, with the metrics text layout needs. Glyph bitmaps live in a
// GlyphAtlas baked from it at one pixel size.
#include <memory>
#include <string>
#include <vector>

struct stbtt_fontinfo;

namespace gw {

class Font {
public:
    /// Where fonts named without a folder are looked up.
    static constexpr const char* kSystemFontDir = "/usr/share/fonts/truetype/dejavu/";
    static constexpr const char* kDefaultFont = "DejaVuSans.ttf";

    /// Loads a font by file name ("DejaVuSans-Bold.ttf", found in kSystemFontDir) or by path.
    /// Throws std::runtime_error naming the file when it cannot be read or is not a TrueType font.
    static std::shared_ptr<Font> load(const std::string& nameOrPath);
    /// Data names fonts by file name only (in kSystemFontDir): no folders, nothing outside it.
    static bool acceptName(const std::string& name, std::string& expected);
    /// A font file is at most this large.
    static constexpr std::size_t kMaxBytes = 32u << 20;
    /// The path a name resolves to (a name with a '/' is taken as a path).
    static std::string resolvePath(const std::string& nameOrPath);

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& path() const { return path_; }
    /// Scale from font units to pixels for a font size in pixels per em.
    float scaleForSize(float pixelSize) const;
    /// Distance from the baseline to the top and (negative) to the bottom of the tallest glyphs, and
    /// the extra gap between lines, all in pixels at `pixelSize`.
    float ascent(float pixelSize) const;
    float descent(float pixelSize) const;
    float lineHeight(float pixelSize) const;
    float advance(char32_t codepoint, float pixelSize) const;
    float kerning(char32_t left, char32_t right, float pixelSize) const;
    bool hasGlyph(char32_t codepoint) const;

    const unsigned char* data() const { return bytes_.data(); }
    const stbtt_fontinfo& info() const { return *info_; }

private:
    Font() = default;
    std::string path_;
    std::vector<unsigned char> bytes_;
    std::unique_ptr<stbtt_fontinfo> info_;
    int ascent_ = 0, descent_ = 0, lineGap_ = 0;
};

} // namespace gw
