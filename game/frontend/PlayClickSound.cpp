/*
 * Two operations without arguments, bound by name, each play their own configured clip on the
 * shared audio source and do nothing when no source is set.
 */
#include "game/frontend/PlayClickSound.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/TypeBuilder.h"

namespace gw {

void PlayClickSound::reflect(TypeBuilder<PlayClickSound>& t) {
    t.name("PlayClickSound");
    t.field("audioSource", &PlayClickSound::audioSource);
    t.field("buttonClip", &PlayClickSound::buttonClip);
    t.field("interactionClip", &PlayClickSound::interactionClip);
    t.op("PlayClick", &PlayClickSound::PlayClick);
    t.op("PlayInteractionSound", &PlayClickSound::PlayInteractionSound);
}

void PlayClickSound::awake() {
    // Each awake overwrites the shared reference, so with two such objects callers reach the one
    // that woke later.
    instance = ref<PlayClickSound>();
}

void PlayClickSound::PlayClick() {
    if (audioSource) audioSource->playOneShot(buttonClip);
}

void PlayClickSound::PlayInteractionSound() {
    if (audioSource) audioSource->playOneShot(interactionClip);
}

} // namespace gw
