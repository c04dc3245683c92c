#pragma once
// A sound held in memory: mono 16-bit samples at one sample rate, with the name data uses to pick it.
#include <cstdint>
#include <string>
#include <vector>

namespace gw {

class AudioClip {
public:
    AudioClip(std::string name, int sampleRate, std::vector<std::int16_t> samples);

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    const std::vector<std::int16_t>& samples() const { return samples_; }
    /// Length in seconds (0 for an empty clip).
    float length() const;

private:
    std::string name_;
    int sampleRate_;
    std::vector<std::int16_t> samples_;
};

} // namespace gw
