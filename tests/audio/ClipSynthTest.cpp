/*
 * Judges synthesised clips by measuring their samples instead of comparing them with stored
 * recordings. Loudness is taken as RMS over a range, pitch as the power at one frequency, and loop
 * seams as the step between neighbouring samples. The last test goes through ClipLibrary, which
 * hands out the built-in clips by name and also takes clips of the caller's own.
 */
#include "engine/audio/ClipSynth.h"
#include "engine/audio/ClipLibrary.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace gw {
namespace {

// Covers from up to but not including to, and needs at least one sample because it divides by the
// count. The result is relative to full scale: samples all at 32767 give 1.0.
double rms(const std::vector<std::int16_t>& s, std::size_t from, std::size_t to) {
    double sum = 0.0;
    for (std::size_t i = from; i < to; ++i)
        sum += double(s[i]) * s[i];
    return std::sqrt(sum / double(to - from)) / 32767.0;
}

// Power of one frequency in a clip (Goertzel).
double power(const AudioClip& c, double hz) {
    // Phase step per sample in radians: 2000 Hz at 8000 samples per second would be a quarter
    // turn, pi/2.
    const double w = 2.0 * 3.141592653589793 * hz / c.sampleRate();
    double s1 = 0.0, s2 = 0.0;
    for (auto v : c.samples()) {
        const double s0 = v / 32767.0 + 2.0 * std::cos(w) * s1 - s2;
        // s2 must take the old s1 before s1 is overwritten, as the recurrence needs the last two
        // outputs.
        s2 = s1;
        s1 = s0;
    }
    // Squared magnitude from the last two states. Divided by the length only once, it still grows
    // with the clip, so compare values within one clip only.
    return (s1 * s1 + s2 * s2 - 2.0 * std::cos(w) * s1 * s2) / double(c.samples().size());
}

TEST(ClipSynth, EveryBuiltinClipIsAudibleBoundedAndNamed) {
    for (const auto& name : ClipSynth::builtinNames()) {
        SCOPED_TRACE(name);
        auto clip = ClipSynth::build(name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name(), name);
        EXPECT_EQ(clip->sampleRate(), ClipSynth::kSampleRate);
        EXPECT_GT(clip->length(), 0.01f);
        EXPECT_LT(clip->length(), 10.0f);
        EXPECT_GT(rms(clip->samples(), 0, clip->samples().size()), 0.01) << "clip is (nearly) silent";
        int peak = 0;
        for (auto v : clip->samples())
            peak = std::max(peak, std::abs(int(v)));
        // A sample at either limit fails, as -32768 gives a peak of 32768.
        EXPECT_LT(peak, 32767) << "clip clips";
    }
    EXPECT_EQ(ClipSynth::build("no_such_clip"), nullptr);
}

TEST(ClipSynth, ClipsAreDeterministic) {
    EXPECT_EQ(ClipSynth::shout(1)->samples(), ClipSynth::shout(1)->samples());
    // The argument picks a variant, and variants must differ.
    EXPECT_NE(ClipSynth::shout(0)->samples(), ClipSynth::shout(1)->samples());
}

TEST(ClipSynth, LoopingClipsJoinWithoutAJump) {
    for (auto clip : {ClipSynth::engineHum(), ClipSynth::craneMotor(0), ClipSynth::musicLoop()}) {
        SCOPED_TRACE(clip->name());
        const auto& s = clip->samples();
        // The step from the last sample back to the first is no bigger than an ordinary step inside.
        int maxStep = 0;
        // The subtraction is done in int, so even a jump of 65535 between two 16-bit samples fits.
        for (std::size_t i = 1; i < s.size(); ++i)
            maxStep = std::max(maxStep, std::abs(s[i] - s[i - 1]));
        EXPECT_LE(std::abs(s.front() - s.back()), maxStep);
    }
}

TEST(ClipSynth, ShortSoundsDecayAndTheHornHasItsPitch) {
    for (auto clip : {ClipSynth::buttonClick(), ClipSynth::clockTick(), ClipSynth::typingClick(),
                      ClipSynth::interactionChime()}) {
        SCOPED_TRACE(clip->name());
        const auto n = clip->samples().size();
        // First quarter against last: for 1000 samples, 0 to 249 against 750 to 999.
        EXPECT_GT(rms(clip->samples(), 0, n / 4), 4.0 * rms(clip->samples(), 3 * n / 4, n));
    }
    EXPECT_LT(ClipSynth::buttonClick()->length(), 0.1f);
    // The horn sounds its two tones (349 and 440 Hz), not the notes between; the hum sits low.
    const auto horn = ClipSynth::horn();
    // 395 Hz lies midway between the two tones and serves as the yardstick from the same clip.
    EXPECT_GT(power(*horn, 440.0), 20.0 * power(*horn, 395.0));
    EXPECT_GT(power(*horn, 349.0), 20.0 * power(*horn, 395.0));
    const auto hum = ClipSynth::engineHum();
    EXPECT_GT(power(*hum, 90.0), 20.0 * power(*hum, 440.0));
}

TEST(ClipLibrary, FindsBuiltinsOnceAndAcceptsOwnClips) {
    ClipLibrary lib;
    auto a = lib.find("horn");
    ASSERT_NE(a, nullptr);
    // Comparing shared pointers compares addresses, so this proves the same clip object, not just
    // equal samples.
    EXPECT_EQ(lib.find("horn"), a) << "second lookup synthesises again";
    EXPECT_EQ(lib.find("Horn"), nullptr) << "names are exact";
    EXPECT_TRUE(lib.contains("music_loop"));
    EXPECT_FALSE(lib.contains("beep"));
    lib.add(std::make_shared<const AudioClip>("beep", 8000, std::vector<std::int16_t>(800, 100)));
    ASSERT_TRUE(lib.contains("beep"));
    EXPECT_FLOAT_EQ(lib.find("beep")->length(), 0.1f);
    auto names = lib.names();
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    // Built-ins are listed whether or not they were looked up; the one extra is "beep", and the
    // failed "Horn" lookup left no entry.
    EXPECT_EQ(names.size(), ClipSynth::builtinNames().size() + 1);
}

} // namespace
} // namespace gw
