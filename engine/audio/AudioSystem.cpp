/*
 * Chooses the output device, ties it to the world as a service and holds the player's volumes.
 * install() belongs before the first source is used, because of() creates a silent system as soon
 * as it finds none. Music and sound volumes are only stored, and sources read them when they
 * compute their gain.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/OpenAlAudioDevice.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

#include <algorithm>

namespace gw {

AudioSystem::AudioSystem(std::unique_ptr<AudioDevice> device) : device_(std::move(device)) {
    if (!device_) device_ = std::make_unique<SilentAudioDevice>();
}

std::unique_ptr<AudioDevice> AudioSystem::openDevice(bool headless, Log* log) {
    if (headless) return std::make_unique<SilentAudioDevice>();
    std::string why;
    if (auto device = OpenAlAudioDevice::open(&why)) {
        if (log) log->info("audio: playing through " + device->name());
        return device;
    }
    if (log) log->info("audio: " + why + "; sounds are tracked but not heard");
    return std::make_unique<SilentAudioDevice>();
}

AudioSystem& AudioSystem::install(World& world) {
    auto system = std::make_shared<AudioSystem>(openDevice(world.headless(), &world.log()));
    AudioSystem& ref = *system;
    // The hook holds a weak reference, so it does not keep the system alive and does nothing once
    // the service is gone.
    std::weak_ptr<AudioSystem> weak = system;
    world.setService<AudioSystem>(std::move(system));
    world.addHook(Phase::Update, HookOrder::Services, [weak] {
        if (auto s = weak.lock()) s->device().tick();
    });
    return ref;
}

AudioSystem& AudioSystem::of(World& world) {
    if (auto* existing = world.service<AudioSystem>()) return *existing;
    auto system = std::make_shared<AudioSystem>(std::make_unique<SilentAudioDevice>());
    AudioSystem& ref = *system;
    world.setService<AudioSystem>(std::move(system));
    return ref;
}

void AudioSystem::setMusicVolume(float volume) {
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
}

void AudioSystem::setSoundVolume(float volume) {
    soundVolume_ = std::clamp(volume, 0.0f, 1.0f);
}

// Pushed to the device at once, since sources do not include the master volume in the gain they
// send.
void AudioSystem::setMasterVolume(float volume) {
    masterVolume_ = std::clamp(volume, 0.0f, 1.0f);
    device_->setMasterGain(masterVolume_);
}

void registerAudioTypes(TypeRegistry& registry) {
    registry.add<AudioSource>();
}

} // namespace gw
