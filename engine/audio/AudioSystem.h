#pragma once
// The world's audio service: the output device (OpenAL, or the silent device headless and when no
// output opens) and the library of clips by name. Sources find it through World::service.
#include "engine/audio/AudioDevice.h"
#include "engine/audio/ClipLibrary.h"

#include <memory>
#include <string>

namespace gw {

class Log;
class TypeRegistry;
class World;

class AudioSystem {
public:
    explicit AudioSystem(std::unique_ptr<AudioDevice> device);

    /// OpenAL's default output, or the silent device when `headless` or when none opens; the choice is
    /// written to `log` when one is given.
    static std::unique_ptr<AudioDevice> openDevice(bool headless, Log* log = nullptr);
    /// Opens a device as the world asks (silent when the world is headless) and registers the service.
    static AudioSystem& install(World& world);
    /// The world's audio service; a world that has none gets a silent one, so sources made in a bare
    /// test world keep their playback clock.
    static AudioSystem& of(World& world);

    AudioDevice& device() { return *device_; }
    ClipLibrary& clips() { return clips_; }
    bool silent() const { return device_->isSilent(); }

    /// The listener's volume, 0..1, applied on top of every source.
    void setMasterVolume(float volume);
    float masterVolume() const { return masterVolume_; }
    /// The player's volumes, 0..1: music sources (AudioSource::music) follow one, every other
    /// source the other. They stay for the whole run, across scene loads.
    void setMusicVolume(float volume);
    void setSoundVolume(float volume);
    float musicVolume() const { return musicVolume_; }
    float soundVolume() const { return soundVolume_; }

private:
    std::unique_ptr<AudioDevice> device_;
    ClipLibrary clips_;
    float masterVolume_ = 1.0f;
    float musicVolume_ = 1.0f;
    float soundVolume_ = 1.0f;
};

/// Registers AudioSource with the data layer.
void registerAudioTypes(TypeRegistry& registry);

} // namespace gw
