#pragma once
// Fonts by name and their glyph atlases by pixel size, loaded on first use. Fonts are kept for the
// life of the UI; atlases until a scene that does not use them replaces the one that did (see
// keepOnly). A font that cannot be loaded is reported once and replaced by the default font.
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace gw {

class Font;
class GlyphAtlas;
class Log;

class FontLibrary {
public:
    explicit FontLibrary(Log* log = nullptr) : log_(log) {}
    /// Throws only when even the default font cannot be read.
    std::shared_ptr<const Font> font(const std::string& name);
    std::shared_ptr<const GlyphAtlas> atlas(const std::string& name, int pixelSize);
    /// Makes the atlases of these (font, pixel size) pairs that do not exist yet, side by side on
    /// worker threads (a screen of new texts costs the slowest atlas instead of their sum). One that
    /// fails is left out: asking for it with atlas() reports the failure as usual.
    void makeAtlases(const std::vector<std::pair<std::string, int>>& wanted);
    /// Forgets every atlas but these (font, pixel size) pairs: a new scene's texts ask for their own,
    /// and one forgotten is made again when asked for.
    void keepOnly(const std::vector<std::pair<std::string, int>>& kept);
    std::size_t atlasCount() const { return atlases_.size(); }
    /// Bumped when an atlas is added (a renderer uploads new ones).
    int generation() const { return generation_; }

private:
    Log* log_;
    std::map<std::string, std::shared_ptr<const Font>> fonts_;
    std::map<std::pair<std::string, int>, std::shared_ptr<const GlyphAtlas>> atlases_;
    int generation_ = 0;
};

} // namespace gw
