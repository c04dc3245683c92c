/*
 * Keeps a table of voices that start fills and stop empties; nothing here ends a voice because its
 * clip ran out.
 */
#include "engine/audio/SilentAudioDevice.h"

namespace gw {

VoiceId SilentAudioDevice::start(const std::shared_ptr<const AudioClip>& clip, const VoiceSettings& settings,
                                 float) {
    // A null clip uses up no id and adds no entry.
    if (!clip) return kNoVoice;
    const VoiceId id = next_++;
    voices_[id] = VoiceState{clip, settings, false};
    return id;
}

void SilentAudioDevice::apply(VoiceId voice, const VoiceSettings& settings) {
    // Ids that are unknown or already stopped are ignored.
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.settings = settings;
}

void SilentAudioDevice::pause(VoiceId voice) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.paused = true;
}

void SilentAudioDevice::resume(VoiceId voice) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.paused = false;
}

void SilentAudioDevice::stop(VoiceId voice) {
    voices_.erase(voice);
}

// The pointer stays valid while other voices come and go, until this one is stopped.
const SilentAudioDevice::VoiceState* SilentAudioDevice::voice(VoiceId id) const {
    auto it = voices_.find(id);
    return it == voices_.end() ? nullptr : &it->second;
}

} // namespace gw
