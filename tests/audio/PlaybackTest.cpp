/*
 * Tests playback bookkeeping without a World: a cursor that moves only by the time it is told has
 * passed, and a silent device that records voices and their settings. No real time is involved, so
 * positions can be worked out exactly.
 */
#include "engine/audio/PlaybackCursor.h"
#include "engine/audio/SilentAudioDevice.h"

#include <gtest/gtest.h>

namespace gw {
namespace {

TEST(PlaybackCursor, PlaysPausesResumesAndEnds) {
    PlaybackCursor c;
    EXPECT_FALSE(c.playing());
    c.start(1.0f);
    EXPECT_TRUE(c.playing());
    EXPECT_FALSE(c.advance(0.4f, 1.0f, false));
    EXPECT_NEAR(c.time(), 0.4f, 1e-6);
    c.pause();
    EXPECT_FALSE(c.playing());
    EXPECT_TRUE(c.paused());
    c.advance(5.0f, 1.0f, false);
    EXPECT_NEAR(c.time(), 0.4f, 1e-6) << "a paused sound does not move";
    c.resume();
    // 0.4 + 0.7 passes the length of 1.0, so an unlooped sound ends and its position returns to 0.
    EXPECT_TRUE(c.advance(0.7f, 1.0f, false)) << "the end is reported once";
    EXPECT_FALSE(c.playing());
    EXPECT_FLOAT_EQ(c.time(), 0.0f);
    EXPECT_FALSE(c.advance(0.1f, 1.0f, false));
}

TEST(PlaybackCursor, PitchScalesTimeAndLoopsWrap) {
    PlaybackCursor c;
    c.start(1.0f);
    c.advance(0.25f, 2.0f, true);
    EXPECT_NEAR(c.time(), 0.5f, 1e-6);
    // 0.5 + 0.5 * 2 = 1.5, which wraps to 0.5 in a clip of length 1.
    c.advance(0.5f, 2.0f, true);
    EXPECT_TRUE(c.playing());
    EXPECT_NEAR(c.time(), 0.5f, 1e-5);
    c.advance(1.0f, 0.0f, true);
    EXPECT_NEAR(c.time(), 0.5f, 1e-5) << "pitch 0 holds the sound";
    PlaybackCursor empty;
    empty.start(0.0f);
    EXPECT_FALSE(empty.playing()) << "an empty clip never plays";
}

TEST(SilentAudioDevice, TracksVoicesAndTheirSettings) {
    SilentAudioDevice d;
    auto clip = std::make_shared<const AudioClip>("x", 1000, std::vector<std::int16_t>(1000, 1));
    const VoiceId a = d.start(clip, {0.5f, 1.0f, true}, 0.0f);
    const VoiceId b = d.start(clip, {1.0f, 1.5f, false}, 0.2f);
    EXPECT_NE(a, kNoVoice);
    EXPECT_NE(a, b);
    EXPECT_EQ(d.voiceCount(), 2u);
    d.apply(a, {0.0f, 1.0f, true});
    EXPECT_FLOAT_EQ(d.voice(a)->settings.gain, 0.0f);
    d.pause(b);
    EXPECT_TRUE(d.voice(b)->paused);
    d.resume(b);
    EXPECT_FALSE(d.voice(b)->paused);
    d.stop(a);
    // Stopping a voice that is already gone must do nothing; b is still counted below.
    d.stop(a);
    EXPECT_EQ(d.voice(a), nullptr);
    EXPECT_EQ(d.voiceCount(), 1u);
    // Without a clip no voice is made.
    EXPECT_EQ(d.start(nullptr, {}, 0.0f), kNoVoice);
}

} // namespace
} // namespace gw
