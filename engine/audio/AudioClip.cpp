#include "engine/audio/AudioClip.h"

#include <stdexcept>

namespace gw {

AudioClip::AudioClip(std::string name, int sampleRate, std::vector<std::int16_t> samples)
    : name_(std::move(name)), sampleRate_(sampleRate), samples_(std::move(samples)) {
    if (sampleRate_ <= 0)
        throw std::invalid_argument("audio clip '" + name_ + "': sample rate must be positive");
}

float AudioClip::length() const {
    return static_cast<float>(samples_.size()) / static_cast<float>(sampleRate_);
}

} // namespace gw
