/*
 * Plays clips through AudioSource components in a stepped world and observes the result on a
 * silent device, which keeps voices and their settings without making sound. The fixture puts that
 * device into an AudioSystem, installs the system as the world's service and keeps a pointer for
 * looking at voices. Tests change a source, step frames, then compare the source's own state with
 * the device's. Voice numbers depend on the order in which voices start, so the order of play
 * calls matters.
 */
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

namespace gw {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto device = std::make_unique<SilentAudioDevice>();
        // Taken before the move below, which leaves the local pointer empty. The system owns the
        // device from then on, and this pointer only observes it.
        device_ = device.get();
        auto system = std::make_shared<AudioSystem>(std::move(device));
        // A one-second test tone and a quarter-second blip keep the timing arithmetic readable.
        system->clips().add(
            std::make_shared<const AudioClip>("tone", 1000, std::vector<std::int16_t>(1000, 500)));
        system->clips().add(
            std::make_shared<const AudioClip>("blip", 1000, std::vector<std::int16_t>(250, 500)));
        // Has to be in place before a source plays: a world without the service ends up with a
        // silent system of its own, and device_ would see no voices.
        world_.setService<AudioSystem>(system);
        registerAudioTypes(world_.types());
    }
    AudioSource& makeSource(const std::string& clip, bool playOnAwake = false) {
        auto& obj = world_.scene().createObject("Speaker");
        // The object stays hidden while the source is set up, so that showing it at the end starts
        // playOnAwake with the clip already chosen.
        obj.setActive(false);
        auto& s = obj.addComponent<AudioSource>();
        s.clip = clip;
        s.playOnAwake = playOnAwake;
        obj.setActive(true);
        return s;
    }
    void run(float seconds) {
        // Adding a half rounds to the nearest frame, as plain truncation could lose one to float
        // error: 0.5 seconds gives 30 steps and 0.3 gives 18.
        for (int i = 0, n = int(seconds / kFrame + 0.5f); i < n; ++i)
            world_.step(kFrame);
    }
    World world_;
    SilentAudioDevice* device_ = nullptr;
};

TEST_F(AudioSourceTest, PlaysToTheEndThenStops) {
    auto& s = makeSource("tone");
    EXPECT_FALSE(s.isPlaying());
    s.play();
    EXPECT_TRUE(s.isPlaying()) << "playing from the moment Play is called";
    EXPECT_EQ(device_->voiceCount(), 1u);
    run(0.5f);
    EXPECT_TRUE(s.isPlaying());
    // The tolerance is a little over one frame of about 0.017 seconds.
    EXPECT_NEAR(s.playbackTime(), 0.5f, 0.02f);
    // Brings the total to 1.1 seconds, past the end of the one-second tone.
    run(0.6f);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(device_->voiceCount(), 0u) << "the device voice is released at the end";
}

TEST_F(AudioSourceTest, PauseHoldsTimeAndUnpauseGoesOn) {
    auto& s = makeSource("tone");
    s.play();
    run(0.3f);
    s.pause();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(s.isPaused());
    const float held = s.playbackTime();
    // Longer than the whole clip, so a clock that kept running could not go unnoticed.
    run(2.0f);
    EXPECT_FLOAT_EQ(s.playbackTime(), held);
    s.unpause();
    EXPECT_TRUE(s.isPlaying());
    run(0.3f);
    EXPECT_NEAR(s.playbackTime(), held + 0.3f, 0.02f);
    s.stop();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_FALSE(s.isPaused());
    EXPECT_FLOAT_EQ(s.playbackTime(), 0.0f);
    s.unpause();
    EXPECT_FALSE(s.isPlaying()) << "unpause does not start a stopped source";
}

TEST_F(AudioSourceTest, LoopKeepsPlayingAndTimeRunsWhileTheGameIsFrozen) {
    auto& s = makeSource("tone");
    s.loop = true;
    s.play();
    world_.time().setTimeScale(0.0f);
    run(2.5f);
    EXPECT_TRUE(s.isPlaying());
    // After 2.5 seconds the one-second tone has wrapped twice, which leaves 0.5.
    EXPECT_NEAR(s.playbackTime(), 0.5f, 0.03f) << "audio follows real time, not the game clock";
}

TEST_F(AudioSourceTest, OneShotsDoNotCutTheClipOrEachOther) {
    auto& s = makeSource("tone");
    s.play();
    run(0.2f);
    s.playOneShot("blip");
    s.playOneShot("blip");
    EXPECT_TRUE(s.isPlaying());
    EXPECT_EQ(s.oneShotCount(), 2);
    // One voice for the clip and one for each one-shot.
    EXPECT_EQ(device_->voiceCount(), 3u);
    EXPECT_NEAR(s.playbackTime(), 0.2f, 0.02f) << "the clip was not restarted";
    // Enough for the quarter-second blips to end, while the tone only reaches about 0.5.
    run(0.3f);
    EXPECT_EQ(s.oneShotCount(), 0);
    EXPECT_TRUE(s.isPlaying());
    // One-shots on an idle source do not make it report the clip as playing.
    auto& idle = makeSource("tone");
    idle.playOneShot("blip");
    EXPECT_FALSE(idle.isPlaying());
    EXPECT_EQ(idle.oneShotCount(), 1);
    idle.stop();
    EXPECT_EQ(idle.oneShotCount(), 0) << "stop silences one-shots too";
}

TEST_F(AudioSourceTest, MuteVolumeAndPitchReachTheDevice) {
    auto& s = makeSource("tone");
    s.volume = 0.6f;
    s.play();
    world_.step(kFrame);
    // The first voice a new device starts has number 1.
    const auto* v = device_->voice(1);
    ASSERT_NE(v, nullptr);
    EXPECT_FLOAT_EQ(v->settings.gain, 0.6f);
    s.setMute(true);
    s.setPitch(2.0f);
    world_.step(kFrame);
    EXPECT_FLOAT_EQ(device_->voice(1)->settings.gain, 0.0f);
    EXPECT_FLOAT_EQ(device_->voice(1)->settings.pitch, 2.0f);
    EXPECT_TRUE(s.isPlaying()) << "a muted source still plays";
    run(0.25f);
    // One frame and then fifteen more run at double speed, giving about 0.533 seconds. The
    // tolerance leaves room for the earlier frame at normal pitch.
    EXPECT_NEAR(s.playbackTime(), 2.0f * (0.25f + kFrame), 0.04f) << "pitch speeds the clip up";
    s.setVolume(4.0f);
    EXPECT_FLOAT_EQ(s.volume, 1.0f);
}

TEST_F(AudioSourceTest, ClipSwitchStopsAndHidingSilences) {
    auto& s = makeSource("tone");
    s.play();
    s.setClip("tone");
    EXPECT_TRUE(s.isPlaying()) << "setting the same clip changes nothing";
    // Switching to another clip stops the source without starting the new one, hence the second
    // play below.
    s.setClip("blip");
    EXPECT_FALSE(s.isPlaying());
    s.play();
    EXPECT_TRUE(s.isPlaying());
    // Hiding the object also gives its device voice back; it does not just mute it.
    s.gameObject().setActive(false);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(device_->voiceCount(), 0u);
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysEachTimeTheObjectIsShown) {
    auto& s = makeSource("tone", true);
    EXPECT_TRUE(s.isPlaying());
    s.gameObject().setActive(false);
    s.gameObject().setActive(true);
    EXPECT_TRUE(s.isPlaying());
}

TEST_F(AudioSourceTest, UnknownClipIsReportedOnceAndPlaysNothing) {
    std::vector<std::string> errors;
    world_.log().setObserver([&](LogLevel level, std::string_view text) {
        if (level == LogLevel::Error) errors.emplace_back(text);
    });
    auto& s = makeSource("enginehum");
    // Both calls fail on the same missing clip, but only the first may log, so a source played
    // again and again does not flood the log.
    s.play();
    s.play();
    EXPECT_FALSE(s.isPlaying());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("/Speaker"), std::string::npos);
    EXPECT_NE(errors[0].find("'enginehum'"), std::string::npos);
    // This name is not one the fixture added, so the list must include the built-in clips.
    EXPECT_NE(errors[0].find("engine_hum"), std::string::npos) << "the message lists the known names";
}

TEST_F(AudioSourceTest, OperationsAreReachableByName) {
    auto& s = makeSource("tone");
    const TypeInfo* type = world_.types().find("AudioSource");
    ASSERT_NE(type, nullptr);
    for (const char* field : {"clip", "playOnAwake", "loop", "mute", "volume", "pitch"})
        EXPECT_NE(type->field(field), nullptr) << field;
    // Calls go through the type description with a bare pointer and a Value, the way callers that
    // know only the name reach them. Empty braces mean no argument.
    type->op("Play")->call(&s, {});
    EXPECT_TRUE(s.isPlaying());
    type->op("PlayOneShot")->call(&s, Value(std::string("blip")));
    EXPECT_EQ(s.oneShotCount(), 1);
    type->op("SetMute")->call(&s, Value(true));
    EXPECT_TRUE(s.mute);
    type->op("Pause")->call(&s, {});
    EXPECT_TRUE(s.isPaused());
    type->op("UnPause")->call(&s, {});
    type->op("Stop")->call(&s, {});
    EXPECT_FALSE(s.isPlaying());
}

TEST(AudioSystem, HeadlessWorldsAndBareWorldsAreSilent) {
    World world;
    world.setHeadless(true);
    EXPECT_TRUE(AudioSystem::install(world).silent());
    World bare;
    auto& obj = bare.scene().createObject("Speaker");
    auto& s = obj.addComponent<AudioSource>();
    s.clip = "horn";
    s.play();
    EXPECT_TRUE(s.isPlaying()) << "a world without audio service still keeps the clock";
    // The test installed no service, so this one came into being through the source's use of it.
    ASSERT_NE(bare.service<AudioSystem>(), nullptr);
    EXPECT_TRUE(bare.service<AudioSystem>()->silent());
}

TEST_F(AudioSourceTest, MusicAndSoundsFollowThePlayersVolumesAndMuteStillSilences) {
    auto& music = makeSource("tone");
    music.music = true;
    music.setVolume(0.5f);
    auto& sound = makeSource("tone");
    music.play(); // voice 1
    sound.play(); // voice 2
    auto& audio = AudioSystem::of(world_);
    audio.setMusicVolume(0.4f);
    audio.setSoundVolume(0.25f);
    run(kFrame);
    // The source's own volume is multiplied by the player's volume for its group: 0.5 * 0.4 = 0.2
    // for music, and 1 * 0.25 for the other source.
    EXPECT_FLOAT_EQ(device_->voice(1)->settings.gain, 0.5f * 0.4f);
    EXPECT_FLOAT_EQ(device_->voice(2)->settings.gain, 0.25f);
    audio.setMusicVolume(2.0f); // clamped
    music.setMute(true);
    run(kFrame);
    EXPECT_EQ(audio.musicVolume(), 1.0f);
    EXPECT_FLOAT_EQ(device_->voice(1)->settings.gain, 0.0f) << "the switch still mutes";
    sound.playOneShot("blip", 0.8f); // voice 3
    // No frame has run since the one-shot began, so its gain must include the sound volume from
    // the start: 0.8 * 0.25 = 0.2.
    EXPECT_FLOAT_EQ(device_->voice(3)->settings.gain, 0.8f * 0.25f);
}

} // namespace
} // namespace gw
