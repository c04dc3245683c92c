#pragma once
// Plays the clip an animation event names, once, on one audio source.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace gw {

class AudioSource;
template <class T> class TypeBuilder;

class PlayAnimationSound : public Component {
public:
    static void reflect(TypeBuilder<PlayAnimationSound>& t);

    Ref<AudioSource> audioSource;

    void PlaySound(std::string clip);
};

} // namespace gw
