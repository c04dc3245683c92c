// Built-in clips are made once, when first heard: a silent (headless) run makes none, a lazily made
// clip is the clip made on the spot, and a real device starts a voice whose clip is still being made
// from the frame it is ready.
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipSynth.h"
#include "engine/audio/OpenAlAudioDevice.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace gw {
namespace {

TEST(LazyClip, EveryBuiltinKnowsItsLengthBeforeAndIsTheSameClipWhenMade) {
    for (const auto& name : ClipSynth::builtinNames()) {
        SCOPED_TRACE(name);
        auto lazy = ClipSynth::build(name);
        ASSERT_NE(lazy, nullptr);
        EXPECT_FALSE(lazy->ready());
        auto now = ClipSynth::buildNow(name);
        EXPECT_EQ(lazy->length(), now->length());
        EXPECT_FALSE(lazy->ready()) << "the length alone makes nothing";
        EXPECT_EQ(lazy->samples(), now->samples());
        EXPECT_TRUE(lazy->ready());
    }
}

TEST(LazyClip, PrepareMakesTheSamplesOnAWorkerOnce) {
    int made = 0;
    AudioClip clip("ramp", 1000, 3, [&made] {
        ++made;
        return std::vector<std::int16_t>{1, 2, 3};
    });
    clip.prepare();
    clip.prepare();
    EXPECT_EQ(clip.samples(), (std::vector<std::int16_t>{1, 2, 3})); // waits for the worker
    EXPECT_EQ(made, 1);
    AudioClip wrong("short", 1000, 5, [] { return std::vector<std::int16_t>{1}; });
    EXPECT_THROW(wrong.samples(), std::logic_error);
}

TEST(LazyClip, ASilentWorldPlaysMusicWithoutMakingIt) {
    World world;
    registerAudioTypes(world.types());
    AudioSystem& audio = AudioSystem::of(world); // headless: the silent device
    GameObject& speaker = world.scene().createObject("Music");
    speaker.setActive(false);
    auto& source = speaker.addComponent<AudioSource>();
    source.clip = "music_loop";
    source.playOnAwake = true;
    source.loop = true;
    speaker.setActive(true);
    for (int i = 0; i < 30; ++i)
        world.step(1.0f / 60.0f);
    EXPECT_TRUE(source.isPlaying());
    auto music = audio.clips().find("music_loop");
    ASSERT_NE(music, nullptr);
    EXPECT_NEAR(music->length(), 8.0f, 1e-3f);
    EXPECT_FALSE(music->ready()) << "nothing was heard, so nothing was made";
}

TEST(LazyClip, ARealDeviceStartsTheVoiceOnceItsClipIsMade) {
    ::setenv("ALSOFT_DRIVERS", "null", 1);
    std::string why;
    auto device = OpenAlAudioDevice::open(&why);
    ASSERT_NE(device, nullptr) << why;
    auto music = ClipSynth::build("music_loop");
    const VoiceId v = device->start(music, {0.5f, 1.0f, true}, 0.0f);
    ASSERT_NE(v, kNoVoice) << "the voice is there at once";
    EXPECT_EQ(device->voiceCount(), 1u);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!device->deviceReportsPlaying(v) && std::chrono::steady_clock::now() < deadline) {
        device->tick();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(music->ready());
    EXPECT_TRUE(device->deviceReportsPlaying(v));
    device->stop(v);
    EXPECT_EQ(device->voiceCount(), 0u);
    // Stopped while its clip is still being made: it never starts.
    auto horn = ClipSynth::build("horn");
    const VoiceId w = device->start(horn, {}, 0.0f);
    device->stop(w);
    horn->samples();
    device->tick();
    EXPECT_FALSE(device->deviceReportsPlaying(w));
    EXPECT_EQ(device->voiceCount(), 0u);
}

} // namespace
} // namespace gw
