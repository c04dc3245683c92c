#pragma once
// What an audio output offers the sources: voices that play a clip with a gain, a pitch and a loop
// flag. The sources keep their own playback clock, so game logic (is it playing, how far in) reads the
// same whether a real device mixes the voices or the silent one drops them.
#include "engine/audio/AudioClip.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace gw {

using VoiceId = std::uint32_t;
inline constexpr VoiceId kNoVoice = 0;

struct VoiceSettings {
    float gain = 1.0f;  ///< 0..1, already including mute
    float pitch = 1.0f; ///< playback rate, > 0
    bool loop = false;
};

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    /// Human-readable name for the log ("silent", "OpenAL Soft", ...).
    virtual std::string name() const = 0;
    virtual bool isSilent() const = 0;

    /// Starts `clip` at `offsetSeconds`; returns kNoVoice when no voice could be had.
    virtual VoiceId start(const std::shared_ptr<const AudioClip>& clip, const VoiceSettings& settings,
                          float offsetSeconds) = 0;
    virtual void apply(VoiceId voice, const VoiceSettings& settings) = 0;
    virtual void pause(VoiceId voice) = 0;
    virtual void resume(VoiceId voice) = 0;
    /// Stops and releases the voice; the id is invalid afterwards. Unknown ids are ignored.
    virtual void stop(VoiceId voice) = 0;
    /// Number of voices started and not yet stopped.
    virtual std::size_t voiceCount() const = 0;
    /// Scales every voice (the listener's volume); 0..1.
    virtual void setMasterGain(float gain) = 0;
    /// Once a frame: a voice whose clip was still being made when it started is heard from here on,
    /// as far into the clip as it would be by now.
    virtual void tick() {}
};

} // namespace gw
