/*
 * Plays one main clip and a list of overlapping one-shots, each timed by its own cursor and heard
 * through a device voice when one is granted. The cursor decides when a sound ends and the device
 * only follows, so timing goes on even when a start returned kNoVoice. An update turns the current
 * fields into voice settings, moves the clocks, passes changes on to the voices and releases
 * finished ones. Clip names and the player's volumes come from the world's AudioSystem.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"

#include <algorithm>

namespace gw {

void AudioSource::reflect(TypeBuilder<AudioSource>& t) {
    t.name("AudioSource");
    t.field("clip", &AudioSource::clip);
    t.field("playOnAwake", &AudioSource::playOnAwake);
    t.field("loop", &AudioSource::loop);
    t.field("mute", &AudioSource::mute);
    t.field("volume", &AudioSource::volume);
    t.field("pitch", &AudioSource::pitch);
    t.field("music", &AudioSource::music);
    t.op("Play", &AudioSource::Play);
    t.op("Pause", &AudioSource::Pause);
    t.op("UnPause", &AudioSource::UnPause);
    t.op("Stop", &AudioSource::Stop);
    t.op("PlayOneShot", &AudioSource::PlayOneShot);
    t.op("SetClip", &AudioSource::setClip);
    t.op("SetMute", &AudioSource::setMute);
    t.op("SetVolume", &AudioSource::setVolume);
    t.op("SetPitch", &AudioSource::setPitch);
    t.op("SetLoop", &AudioSource::setLoop);
}

// Never null: of() creates a silent system when the world has none, and AudioSystem swaps a null
// device for the silent one.
AudioDevice* AudioSource::device() {
    return &AudioSystem::of(world()).device();
}

std::shared_ptr<const AudioClip> AudioSource::resolve(const std::string& name) {
    if (name.empty()) return nullptr;
    auto& lib = AudioSystem::of(world()).clips();
    if (auto c = lib.find(name)) return c;
    // Once per name, so a wrong name in data is reported without flooding the log every frame.
    if (reportedMissing_ != name) {
        reportedMissing_ = name;
        std::string known;
        for (const auto& n : lib.names())
            known += (known.empty() ? "" : ", ") + n;
        world().log().error("AudioSource on " + gameObject().path() + ": no clip named '" + name +
                            "' (expected one of " + known + ")");
    }
    return nullptr;
}

float AudioSource::playerVolume() const {
    const AudioSystem& audio = AudioSystem::of(world());
    return music ? audio.musicVolume() : audio.soundVolume();
}

// The fields are public and can be written without the setters, so volume and pitch are clamped
// again here. Volume 0.5 with a player volume of 0.4 gives a gain of 0.2; the master volume is
// left out because the device applies it.
VoiceSettings AudioSource::mainSettings() const {
    return {mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f) * playerVolume(), std::clamp(pitch, 0.0f, 3.0f),
            loop};
}

// The scale goes in before the clamp, so it can lift a quiet source but not beyond full: volume
// 0.5 with scale 3 gives 1.5, clamped to 1, then multiplied by the player's volume.
VoiceSettings AudioSource::oneShotSettings(const OneShot& s) const {
    return {mute ? 0.0f : std::clamp(volume * s.volumeScale, 0.0f, 1.0f) * playerVolume(),
            std::clamp(pitch, 0.0f, 3.0f), false};
}

// The old voice is released before the null check, so an empty or unknown clip name leaves the
// source stopped instead of carrying on with the previous clip.
void AudioSource::play() {
    auto c = resolve(clip);
    if (voice_ != kNoVoice) device()->stop(voice_);
    voice_ = kNoVoice;
    cursor_.stop();
    playing_ = c;
    if (!c) return;
    cursor_.start(c->length());
    // Remembered so that advance() calls the device only when a setting has changed since.
    applied_ = mainSettings();
    voice_ = device()->start(c, applied_, 0.0f);
}

void AudioSource::pause() {
    if (cursor_.playing()) {
        cursor_.pause();
        if (voice_ != kNoVoice) device()->pause(voice_);
    }
    for (auto& s : oneShots_) {
        s.cursor.pause();
        if (s.voice != kNoVoice) device()->pause(s.voice);
    }
}

void AudioSource::unpause() {
    if (cursor_.paused()) {
        cursor_.resume();
        if (voice_ != kNoVoice) device()->resume(voice_);
    }
    for (auto& s : oneShots_) {
        if (!s.cursor.paused()) continue;
        s.cursor.resume();
        if (s.voice != kNoVoice) device()->resume(s.voice);
    }
}

void AudioSource::stop() {
    cursor_.stop();
    if (voice_ != kNoVoice) device()->stop(voice_);
    voice_ = kNoVoice;
    stopOneShots();
}

void AudioSource::stopOneShots() {
    for (auto& s : oneShots_)
        if (s.voice != kNoVoice) device()->stop(s.voice);
    // Cleared only after the voices are stopped, because the source keeps their ids nowhere else.
    oneShots_.clear();
}

void AudioSource::playOneShot(const std::string& clipName, float volumeScale) {
    auto c = resolve(clipName);
    if (!c) return;
    OneShot s;
    s.clip = c;
    s.volumeScale = std::max(0.0f, volumeScale);
    s.cursor.start(c->length());
    s.voice = device()->start(c, oneShotSettings(s), 0.0f);
    oneShots_.push_back(std::move(s));
}

void AudioSource::setPlaybackTime(float seconds) {
    if (!playing_ || cursor_.state() == PlaybackCursor::State::Stopped) return;
    const bool wasPaused = cursor_.paused();
    cursor_.start(playing_->length(), seconds);
    if (voice_ != kNoVoice) device()->stop(voice_);
    // Starts at the cursor's own time rather than at `seconds`, so voice and clock agree on the
    // position.
    voice_ = device()->start(playing_, mainSettings(), cursor_.time());
    if (wasPaused) {
        cursor_.pause();
        if (voice_ != kNoVoice) device()->pause(voice_);
    }
}

// The new clip is not started here; that takes a play(). One-shots carry on.
void AudioSource::setClip(const std::string& clipName) {
    if (clipName == clip) return;
    clip = clipName;
    if (cursor_.state() != PlaybackCursor::State::Stopped) {
        cursor_.stop();
        if (voice_ != kNoVoice) device()->stop(voice_);
        voice_ = kNoVoice;
    }
}

void AudioSource::setVolume(float v) {
    volume = std::clamp(v, 0.0f, 1.0f);
}
void AudioSource::setPitch(float p) {
    pitch = std::clamp(p, 0.0f, 3.0f);
}

void AudioSource::onEnable() {
    if (playOnAwake && !clip.empty()) play();
}

// A source on a hidden object falls silent, as a switched-off speaker would.
void AudioSource::onDisable() {
    stop();
}
// After onDisable() this sends nothing more to the device: the voice id is already kNoVoice and
// the one-shot list is empty.
void AudioSource::onDestroy() {
    stop();
}

void AudioSource::update() {
    advance(time().unscaledDeltaTime());
}

void AudioSource::advance(float seconds) {
    AudioDevice* d = device();
    const VoiceSettings now = mainSettings();
    if (cursor_.advance(seconds, now.pitch, now.loop)) {
        if (voice_ != kNoVoice) d->stop(voice_);
        voice_ = kNoVoice;
    } else if (voice_ != kNoVoice &&
               (now.gain != applied_.gain || now.pitch != applied_.pitch || now.loop != applied_.loop)) {
        d->apply(voice_, now);
    }
    applied_ = now;
    for (auto it = oneShots_.begin(); it != oneShots_.end();) {
        if (it->cursor.advance(seconds, now.pitch, false)) {
            if (it->voice != kNoVoice) d->stop(it->voice);
            it = oneShots_.erase(it);
        } else {
            // One-shots keep no record of what was last applied, so their settings are sent on
            // every advance.
            if (it->voice != kNoVoice) d->apply(it->voice, oneShotSettings(*it));
            ++it;
        }
    }
}

} // namespace gw
