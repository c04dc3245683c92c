#pragma once
// A sound emitter on a scene object: one clip that plays, pauses, loops and stops, plus any number of
// one-shots on top that never cut what is playing. Playback time runs on the real-time clock (a
// frozen game still hears its menus), and the same on a sound card, the null device or none.
#include "engine/audio/AudioDevice.h"
#include "engine/audio/PlaybackCursor.h"
#include "engine/core/Component.h"

#include <memory>
#include <string>
#include <vector>

namespace gw {

class AudioClip;

class AudioSource : public Component {
public:
    static void reflect(TypeBuilder<AudioSource>& t);

    // Data fields.
    std::string clip;        ///< clip name ("engine_hum"); empty for none
    bool playOnAwake = true; ///< plays the clip whenever the source becomes enabled
    bool loop = false;
    bool mute = false;
    float volume = 1.0f; ///< 0..1
    float pitch = 1.0f;  ///< playback rate, 0..3 (an engine raises it with speed)
    bool music = false;  ///< follows the player's music volume, not the sound volume (AudioSystem)

    /// Plays the clip from the start (restarts it when it already plays).
    void play();
    void pause();
    /// Resumes a paused clip (and paused one-shots); does nothing otherwise.
    void unpause();
    /// Stops the clip and every one-shot; the clip's time returns to 0.
    void stop();
    /// Plays `clipName` once at volume × `volumeScale`, beside whatever plays.
    void playOneShot(const std::string& clipName, float volumeScale = 1.0f);
    /// The clip only (not one-shots); false while paused.
    bool isPlaying() const { return cursor_.playing(); }
    bool isPaused() const { return cursor_.paused(); }
    /// One-shots still sounding.
    int oneShotCount() const { return static_cast<int>(oneShots_.size()); }
    /// Seconds into the clip.
    float playbackTime() const { return cursor_.time(); }
    void setPlaybackTime(float seconds);

    /// Changing the clip while it plays stops it, as a sound cannot switch mid-way.
    void setClip(const std::string& clipName);
    void setMute(bool on) { mute = on; }
    void setVolume(float v);
    void setPitch(float p);
    void setLoop(bool on) { loop = on; }

    // Operation names for event lists and scripts.
    void Play() { play(); }
    void Pause() { pause(); }
    void UnPause() { unpause(); }
    void Stop() { stop(); }
    void PlayOneShot(std::string clipName) { playOneShot(clipName); }

    void onEnable() override;
    void onDisable() override;
    void update() override;
    void onDestroy() override;

private:
    struct OneShot {
        std::shared_ptr<const AudioClip> clip;
        PlaybackCursor cursor;
        VoiceId voice = kNoVoice;
        float volumeScale = 1.0f;
    };
    std::shared_ptr<const AudioClip> resolve(const std::string& name);
    AudioDevice* device();
    VoiceSettings mainSettings() const;
    VoiceSettings oneShotSettings(const OneShot& s) const;
    float playerVolume() const;
    void stopOneShots();
    /// Advances every clock by `seconds` and keeps the device in step.
    void advance(float seconds);

    std::shared_ptr<const AudioClip> playing_;
    PlaybackCursor cursor_;
    VoiceId voice_ = kNoVoice;
    VoiceSettings applied_;
    std::vector<OneShot> oneShots_;
    std::string reportedMissing_;
};

} // namespace gw
