/*
 * Hands the clip name that arrives with the call to the audio source as a one-shot; without a
 * source the call does nothing.
 */
#include "game/frontend/PlayAnimationSound.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/TypeBuilder.h"

namespace gw {

void PlayAnimationSound::reflect(TypeBuilder<PlayAnimationSound>& t) {
    t.name("PlayAnimationSound");
    t.field("audioSource", &PlayAnimationSound::audioSource);
    t.op("PlaySound", &PlayAnimationSound::PlaySound);
}

void PlayAnimationSound::PlaySound(std::string clip) {
    if (audioSource) audioSource->playOneShot(clip);
}

} // namespace gw
