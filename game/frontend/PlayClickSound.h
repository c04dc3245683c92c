#pragma once
// Button clicks and the interaction chime from one audio source, as one-shots that never cut what
// is already sounding. The last one created is reachable through `instance`.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace gw {

class AudioSource;
template <class T> class TypeBuilder;

class PlayClickSound : public Component {
public:
    static void reflect(TypeBuilder<PlayClickSound>& t);
    static inline Ref<PlayClickSound> instance;

    Ref<AudioSource> audioSource;
    std::string buttonClip = "button_click";
    std::string interactionClip = "interaction_chime";

    void awake() override;
    void PlayClick();
    void PlayInteractionSound();
};

} // namespace gw
