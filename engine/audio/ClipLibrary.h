#pragma once
// Clips by name, as data names them ("clip": "engine_hum"). Built-in clips are synthesised once, when
// first heard (see AudioClip), and kept; a game or test may add its own under a new name.
#include "engine/audio/AudioClip.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace gw {

class ClipLibrary {
public:
    /// The clip of that name, or nullptr when there is none.
    std::shared_ptr<const AudioClip> find(const std::string& name);
    bool contains(const std::string& name) const;
    /// Adds or replaces a clip under its own name.
    void add(std::shared_ptr<const AudioClip> clip);
    /// Every name that `find` accepts, sorted.
    std::vector<std::string> names() const;

private:
    std::map<std::string, std::shared_ptr<const AudioClip>> clips_;
};

} // namespace gw
