#pragma once
// A sound held in memory: mono 16-bit samples at one sample rate, with the name data uses to pick it.
// A clip can be made lazily: its length is known at once, its samples are made the first time they
// are asked for (or by prepare(), on a worker thread), so a clip that is never heard costs nothing.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace gw {

class AudioClip {
public:
    using Maker = std::function<std::vector<std::int16_t>()>;

    AudioClip(std::string name, int sampleRate, std::vector<std::int16_t> samples);
    /// A clip of `sampleCount` samples that `make` produces when first needed.
    AudioClip(std::string name, int sampleRate, std::size_t sampleCount, Maker make);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    /// The samples, made now (or waited for, when prepare() is making them) the first time.
    const std::vector<std::int16_t>& samples() const;
    /// The samples are there: samples() returns at once.
    bool ready() const { return ready_.load(); }
    /// Starts making the samples on a worker thread, if nobody has yet.
    void prepare() const;
    std::size_t sampleCount() const { return count_; }
    /// Length in seconds (0 for an empty clip).
    float length() const;

private:
    void make() const;

    std::string name_;
    int sampleRate_;
    std::size_t count_;
    mutable std::vector<std::int16_t> samples_;
    mutable Maker maker_;
    mutable std::once_flag once_;
    mutable std::atomic<bool> ready_{false};
    mutable std::mutex workerMutex_;
    mutable std::future<void> worker_;
};

} // namespace gw
