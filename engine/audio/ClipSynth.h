#pragma once
// The game's sounds, made in code so that no sound files ship: engine hum, horn, clicks, chime, clock
// tick, crane motors, shouts, typing and a music loop. Every clip is deterministic (same samples on
// every run), and the looping ones hold a whole number of cycles so they loop without a click.
#include "engine/audio/AudioClip.h"

#include <memory>
#include <string>
#include <vector>

namespace gw {

class ClipSynth {
public:
    static constexpr int kSampleRate = 22050;

    /// Names of every built-in clip, in a fixed order.
    static const std::vector<std::string>& builtinNames();
    /// The named clip, its samples made when first needed; nullptr when no built-in clip has that name.
    static std::shared_ptr<const AudioClip> build(const std::string& name);
    /// The named clip with its samples made now.
    static std::shared_ptr<const AudioClip> buildNow(const std::string& name);

    /// A steady diesel hum at pitch 1; a vehicle raises the source's pitch with its speed.
    static std::shared_ptr<const AudioClip> engineHum();
    static std::shared_ptr<const AudioClip> horn();
    static std::shared_ptr<const AudioClip> buttonClick();
    static std::shared_ptr<const AudioClip> interactionChime();
    static std::shared_ptr<const AudioClip> clockTick();
    /// Electric motor whine; `variant` 0 slewing, 1 trolley, 2 hoist (each a little different).
    static std::shared_ptr<const AudioClip> craneMotor(int variant);
    /// A short voiced shout; `variant` 0..2 differ in voice pitch and vowel.
    static std::shared_ptr<const AudioClip> shout(int variant);
    static std::shared_ptr<const AudioClip> typingClick();
    /// Eight seconds of a calm four-chord loop.
    static std::shared_ptr<const AudioClip> musicLoop();
};

} // namespace gw
