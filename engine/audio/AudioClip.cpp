#include "engine/audio/AudioClip.h"

#include <stdexcept>

#ifdef __linux__
#include <sys/resource.h>
#endif

namespace gw {

AudioClip::AudioClip(std::string name, int sampleRate, std::vector<std::int16_t> samples)
    : name_(std::move(name)), sampleRate_(sampleRate), count_(samples.size()), samples_(std::move(samples)) {
    if (sampleRate_ <= 0)
        throw std::invalid_argument("audio clip '" + name_ + "': sample rate must be positive");
    ready_ = true;
}

AudioClip::AudioClip(std::string name, int sampleRate, std::size_t sampleCount, Maker make)
    : name_(std::move(name)), sampleRate_(sampleRate), count_(sampleCount), maker_(std::move(make)) {
    if (sampleRate_ <= 0)
        throw std::invalid_argument("audio clip '" + name_ + "': sample rate must be positive");
    if (!maker_) throw std::invalid_argument("audio clip '" + name_ + "': nothing makes its samples");
}

AudioClip::~AudioClip() {
    std::lock_guard<std::mutex> lock(workerMutex_);
    if (worker_.valid()) worker_.wait();
}

void AudioClip::make() const {
    std::call_once(once_, [this] {
        std::vector<std::int16_t> s = maker_();
        if (s.size() != count_)
            throw std::logic_error("audio clip '" + name_ + "': made " + std::to_string(s.size()) +
                                   " samples, " + std::to_string(count_) + " were announced");
        samples_ = std::move(s);
        maker_ = nullptr;
        ready_ = true;
    });
}

const std::vector<std::int16_t>& AudioClip::samples() const {
    if (!ready_) make();
    return samples_;
}

void AudioClip::prepare() const {
    if (ready_) return;
    std::lock_guard<std::mutex> lock(workerMutex_);
    if (!worker_.valid())
        worker_ = std::async(std::launch::async, [this] {
#ifdef __linux__
            // Nobody waits for it (the voice is heard from the frame it is ready), so it takes a
            // small share of a busy machine instead of an equal one: a level's music and engine
            // sounds are made in its first frames, when the frames are the longest.
            setpriority(PRIO_PROCESS, 0, 10);
#endif
            make();
        });
}

float AudioClip::length() const {
    return static_cast<float>(count_) / static_cast<float>(sampleRate_);
}

} // namespace gw
