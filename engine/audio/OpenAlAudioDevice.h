#pragma once
// Sound through OpenAL: one OpenAL source per voice, one buffer per clip (uploaded on first use).
#include "engine/audio/AudioDevice.h"

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace gw {

class OpenAlAudioDevice : public AudioDevice {
public:
    /// Opens the default output. Returns nullptr (and the reason in `why`) when there is none; the
    /// back-end chatter some drivers print on standard error while probing is kept off the terminal.
    static std::unique_ptr<OpenAlAudioDevice> open(std::string* why = nullptr);
    ~OpenAlAudioDevice() override;
    OpenAlAudioDevice(const OpenAlAudioDevice&) = delete;
    OpenAlAudioDevice& operator=(const OpenAlAudioDevice&) = delete;

    std::string name() const override { return name_; }
    bool isSilent() const override { return false; }
    VoiceId start(const std::shared_ptr<const AudioClip>& clip, const VoiceSettings& settings,
                  float offsetSeconds) override;
    void apply(VoiceId voice, const VoiceSettings& settings) override;
    void pause(VoiceId voice) override;
    void resume(VoiceId voice) override;
    void stop(VoiceId voice) override;
    std::size_t voiceCount() const override { return voices_.size() + waiting_.size(); }
    void setMasterGain(float gain) override;
    void tick() override;

    /// True while OpenAL itself reports the voice as playing (for tests of the real path).
    bool deviceReportsPlaying(VoiceId voice) const;

    /// More simultaneous voices than this are dropped (the oldest keep playing).
    static constexpr std::size_t kMaxVoices = 64;

private:
    struct Handles;
    explicit OpenAlAudioDevice(std::unique_ptr<Handles> handles, std::string name);
    unsigned bufferFor(const std::shared_ptr<const AudioClip>& clip);
    bool play(VoiceId id, const std::shared_ptr<const AudioClip>& clip, const VoiceSettings& settings,
              float offsetSeconds);

    std::unique_ptr<Handles> h_;
    std::string name_;
    struct CachedBuffer {
        std::shared_ptr<const AudioClip> clip;
        unsigned buffer = 0;
    };
    std::map<const AudioClip*, CachedBuffer> buffers_;
    std::map<VoiceId, unsigned> voices_;
    // Voices started before their clip was made: the clip is being made on a worker thread.
    struct Waiting {
        std::shared_ptr<const AudioClip> clip;
        VoiceSettings settings;
        float offset = 0.0f; // into the clip, when `since` was
        std::chrono::steady_clock::time_point since;
        bool paused = false;
    };
    std::map<VoiceId, Waiting> waiting_;
    std::vector<unsigned> freeSources_;
    VoiceId next_ = 1;
};

} // namespace gw
