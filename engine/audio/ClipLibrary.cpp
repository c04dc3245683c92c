/*
 * Finds clips by name, looking first among those kept and then asking ClipSynth to build one,
 * which is kept for later callers.
 */
#include "engine/audio/ClipLibrary.h"

#include "engine/audio/ClipSynth.h"

#include <algorithm>
#include <stdexcept>

namespace gw {

std::shared_ptr<const AudioClip> ClipLibrary::find(const std::string& name) {
    if (auto it = clips_.find(name); it != clips_.end()) return it->second;
    auto clip = ClipSynth::build(name);
    // A failed lookup is not stored, so a clip added later under that name is found.
    if (clip) clips_.emplace(name, clip);
    return clip;
}

bool ClipLibrary::contains(const std::string& name) const {
    if (clips_.count(name)) return true;
    const auto& builtin = ClipSynth::builtinNames();
    return std::find(builtin.begin(), builtin.end(), name) != builtin.end();
}

void ClipLibrary::add(std::shared_ptr<const AudioClip> clip) {
    if (!clip) throw std::invalid_argument("ClipLibrary::add: null clip");
    clips_[clip->name()] = std::move(clip);
}

std::vector<std::string> ClipLibrary::names() const {
    std::vector<std::string> out = ClipSynth::builtinNames();
    for (const auto& [name, clip] : clips_)
        out.push_back(name);
    // A built-in clip already in use appears in both sources, and unique() drops only neighbouring
    // duplicates, so sorting comes first.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

} // namespace gw
