#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipSynth.h"
#include "engine/audio/OpenAlAudioDevice.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace gw {
namespace {

// OpenAL Soft's null back-end mixes and discards: the real OpenAL path runs without a sound card.
class OpenAlNull : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("ALSOFT_DRIVERS", "null", 1);
        std::string why;
        device_ = OpenAlAudioDevice::open(&why);
        ASSERT_NE(device_, nullptr) << why;
    }
    std::unique_ptr<OpenAlAudioDevice> device_;
};

TEST_F(OpenAlNull, PlaysPausesAndStopsRealSources) {
    EXPECT_FALSE(device_->isSilent());
    const VoiceId v = device_->start(ClipSynth::engineHum(), {0.8f, 1.2f, true}, 0.0f);
    ASSERT_NE(v, kNoVoice);
    EXPECT_TRUE(device_->deviceReportsPlaying(v));
    device_->pause(v);
    EXPECT_FALSE(device_->deviceReportsPlaying(v));
    device_->resume(v);
    EXPECT_TRUE(device_->deviceReportsPlaying(v));
    device_->stop(v);
    EXPECT_FALSE(device_->deviceReportsPlaying(v));
    EXPECT_EQ(device_->voiceCount(), 0u);
}

TEST_F(OpenAlNull, ShortClipEndsOnTheDeviceAndSourcesAreReused) {
    const VoiceId v = device_->start(ClipSynth::buttonClick(), {1.0f, 1.0f, false}, 0.0f);
    ASSERT_NE(v, kNoVoice);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (device_->deviceReportsPlaying(v) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(device_->deviceReportsPlaying(v)) << "a 35 ms click still plays after 3 s";
    device_->stop(v);
    // Far more starts than the voice limit, each stopped again: the pool never runs dry.
    for (int i = 0; i < 3 * int(OpenAlAudioDevice::kMaxVoices); ++i) {
        const VoiceId w = device_->start(ClipSynth::typingClick(), {}, 0.0f);
        ASSERT_NE(w, kNoVoice) << "start " << i;
        device_->stop(w);
    }
}

TEST_F(OpenAlNull, VoicesBeyondTheLimitAreDroppedNotFatal) {
    std::vector<VoiceId> voices;
    for (std::size_t i = 0; i < OpenAlAudioDevice::kMaxVoices; ++i)
        voices.push_back(device_->start(ClipSynth::musicLoop(), {0.1f, 1.0f, true}, 0.0f));
    for (auto v : voices)
        EXPECT_NE(v, kNoVoice);
    EXPECT_EQ(device_->start(ClipSynth::horn(), {}, 0.0f), kNoVoice);
    for (auto v : voices)
        device_->stop(v);
    EXPECT_NE(device_->start(ClipSynth::horn(), {}, 0.0f), kNoVoice);
}

} // namespace
} // namespace gw

namespace gw {
namespace {

// Without the null driver and without a sound card, opening fails: the probe's ALSA chatter must not
// reach the terminal and the world falls back to the silent device. With a sound card it opens.
TEST(AudioFallback, OpeningWithoutACardIsQuietAndFallsBackToSilence) {
    ::unsetenv("ALSOFT_DRIVERS");
    ::testing::internal::CaptureStderr();
    auto device = AudioSystem::openDevice(false);
    const std::string err = ::testing::internal::GetCapturedStderr();
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(err.find("ALSA lib"), std::string::npos) << err;
    EXPECT_EQ(err.find("AL lib"), std::string::npos) << err;
    if (device->isSilent()) {
        EXPECT_EQ(device->name(), "silent");
    }
}

} // namespace
} // namespace gw
