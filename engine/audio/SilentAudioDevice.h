#pragma once
// The device used headless, in tests and when no sound card opens: voices are tracked but nothing is
// mixed, so every source behaves as it would with sound.
#include "engine/audio/AudioDevice.h"

#include <map>

namespace gw {

class SilentAudioDevice : public AudioDevice {
public:
    struct VoiceState {
        std::shared_ptr<const AudioClip> clip;
        VoiceSettings settings;
        bool paused = false;
    };

    std::string name() const override { return "silent"; }
    bool isSilent() const override { return true; }
    VoiceId start(const std::shared_ptr<const AudioClip>& clip, const VoiceSettings& settings,
                  float offsetSeconds) override;
    void apply(VoiceId voice, const VoiceSettings& settings) override;
    void pause(VoiceId voice) override;
    void resume(VoiceId voice) override;
    void stop(VoiceId voice) override;
    std::size_t voiceCount() const override { return voices_.size(); }
    void setMasterGain(float gain) override { masterGain_ = gain; }

    float masterGain() const { return masterGain_; }
    /// The voice's last state, or nullptr once it has been stopped (for tests and the inspector).
    const VoiceState* voice(VoiceId id) const;

private:
    std::map<VoiceId, VoiceState> voices_;
    VoiceId next_ = 1;
    float masterGain_ = 1.0f;
};

} // namespace gw
