/*
 * Hands out fonts and glyph atlases from two caches, one keyed by font name, the other by name and
 * pixel size, with an empty name standing for the default font. Atlases are built singly on demand
 * or as a batch up front, and both paths get their font through font(), so they share its
 * fallback.
 */
#include "engine/ui/FontLibrary.h"

#include <algorithm>
#include <future>
#include <iterator>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/ui/Font.h"
#include "engine/ui/GlyphAtlas.h"

namespace gw {

std::shared_ptr<const Font> FontLibrary::font(const std::string& name) {
    const std::string key = name.empty() ? Font::kDefaultFont : name;
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    std::shared_ptr<const Font> loaded;
    try {
        std::string expected;
        if (!Font::acceptName(key, expected)) throw std::runtime_error("font: expected " + expected);
        loaded = Font::load(key);
    } catch (const std::runtime_error& e) {
        // Without this rethrow, a default font that fails to load would make the call below
        // recurse without end.
        if (key == Font::kDefaultFont) throw;
        if (log_) log_->dataError(std::string(e.what()) + "; using " + Font::kDefaultFont + " instead");
        loaded = font(Font::kDefaultFont);
    }
    // A name that failed is stored with the default font, so later requests neither retry the load
    // nor log again.
    fonts_[key] = loaded;
    return loaded;
}

void FontLibrary::makeAtlases(const std::vector<std::pair<std::string, int>>& wanted) {
    using Key = std::pair<std::string, int>;
    std::vector<std::pair<Key, std::future<std::shared_ptr<const GlyphAtlas>>>> jobs;
    for (const auto& [name, size] : wanted) {
        // Names and sizes are normalised before the lookup, so an empty name at 600 and the
        // default font at 512 give one key and one job.
        Key key(name.empty() ? Font::kDefaultFont : name, std::clamp(size, 1, 512));
        if (atlases_.count(key) ||
            std::any_of(jobs.begin(), jobs.end(), [&](const auto& j) { return j.first == key; }))
            continue;
        std::shared_ptr<const Font> f;
        try {
            // Loaded here rather than inside the job, so that fonts_ is touched only by the
            // calling thread.
            f = font(key.first);
        } catch (const std::exception&) {
            continue;
        }
#ifdef __EMSCRIPTEN__
        // A page's threads come from a fixed pool and one made beyond it starts only after this frame,
        // which waits for these: there they are made here, one after the other.
        constexpr auto policy = std::launch::deferred;
#else
        constexpr auto policy = std::launch::async;
#endif
        jobs.emplace_back(key, std::async(policy, [f, size = key.second] {
                              return std::make_shared<const GlyphAtlas>(f, size);
                          }));
    }
    for (auto& [key, job] : jobs) {
        try {
            // get() waits for the job and rethrows its exception, so a failed atlas is neither
            // stored nor counted.
            atlases_[key] = job.get();
            ++generation_;
        } catch (const std::exception&) {
        }
    }
}

void FontLibrary::keepOnly(const std::vector<std::pair<std::string, int>>& kept) {
    std::vector<std::pair<std::string, int>> keys;
    for (const auto& [name, size] : kept)
        keys.emplace_back(name.empty() ? Font::kDefaultFont : name, std::clamp(size, 1, 512));
    // The binary search below needs sorted keys; duplicates do no harm, and an empty list drops
    // every atlas.
    std::sort(keys.begin(), keys.end());
    for (auto it = atlases_.begin(); it != atlases_.end();)
        it = std::binary_search(keys.begin(), keys.end(), it->first) ? std::next(it) : atlases_.erase(it);
}

std::shared_ptr<const GlyphAtlas> FontLibrary::atlas(const std::string& name, int pixelSize) {
    const std::string key = name.empty() ? Font::kDefaultFont : name;
    const auto id = std::make_pair(key, pixelSize);
    if (auto it = atlases_.find(id); it != atlases_.end()) return it->second;
    auto made = std::make_shared<const GlyphAtlas>(font(key), pixelSize);
    atlases_[id] = made;
    ++generation_;
    return made;
}

} // namespace gw
