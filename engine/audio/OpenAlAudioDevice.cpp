/*
 * Plays voices through OpenAL sources. A voice whose samples are not made yet sits in waiting_,
 * and one that has a source sits in voices_. start() picks between them and tick() moves a voice
 * across once its clip is ready, so tick() must keep running for such sounds to be heard. The
 * control calls handle both states, tracking the position of a waiting voice by the clock. Buffers
 * are cached per clip, and stopped sources are reused through freeSources_.
 */
#include "engine/audio/OpenAlAudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace gw {
namespace {

// While OpenAL probes its back-ends, ALSA writes a page of errors to standard error on a machine
// without a sound card. Those lines say nothing a player can act on, so standard error is pointed at
// /dev/null for the duration of the probe and restored afterwards.
class QuietStderr {
public:
    QuietStderr() {
        std::fflush(stderr);
        saved_ = ::dup(2);
        const int devnull = ::open("/dev/null", O_WRONLY);
        // Redirects only if the original descriptor was saved, since it could not be restored
        // otherwise. Descriptor 2 belongs to the whole process, so other threads' error output is
        // dropped too while this object lives.
        if (saved_ >= 0 && devnull >= 0) ::dup2(devnull, 2);
        if (devnull >= 0) ::close(devnull);
    }
    ~QuietStderr() {
        std::fflush(stderr);
        if (saved_ >= 0) {
            ::dup2(saved_, 2);
            ::close(saved_);
        }
    }
    // A copy would restore and close the same saved descriptor a second time.
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};

} // namespace

// Both pointers are set in a constructed device, because open() gives up before construction if
// either is missing.
struct OpenAlAudioDevice::Handles {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
};

std::unique_ptr<OpenAlAudioDevice> OpenAlAudioDevice::open(std::string* why) {
    auto h = std::make_unique<Handles>();
    {
        QuietStderr quiet;
        // A null name asks OpenAL for the default output.
        h->device = alcOpenDevice(nullptr);
        if (h->device) h->context = alcCreateContext(h->device, nullptr);
    }
    if (!h->device) {
        if (why) *why = "no audio output device could be opened";
        return nullptr;
    }
    if (!h->context || !alcMakeContextCurrent(h->context)) {
        // The context belongs to the device, so it is destroyed before the device is closed.
        if (h->context) alcDestroyContext(h->context);
        alcCloseDevice(h->device);
        if (why) *why = "the audio device opened but no OpenAL context could be made current";
        return nullptr;
    }
    const ALCchar* spec = alcGetString(h->device, ALC_DEVICE_SPECIFIER);
    std::string name = spec ? spec : "OpenAL";
    return std::unique_ptr<OpenAlAudioDevice>(new OpenAlAudioDevice(std::move(h), std::move(name)));
}

OpenAlAudioDevice::OpenAlAudioDevice(std::unique_ptr<Handles> handles, std::string name)
    : h_(std::move(handles)), name_(std::move(name)) {
    alListenerf(AL_GAIN, 1.0f);
}

OpenAlAudioDevice::~OpenAlAudioDevice() {
    // OpenAL calls act on the current context, so this one is made current before its objects are
    // deleted.
    alcMakeContextCurrent(h_->context);
    for (auto& [id, source] : voices_) {
        alSourceStop(source);
        alDeleteSources(1, &source);
    }
    for (unsigned source : freeSources_)
        alDeleteSources(1, &source);
    // Buffers go after the sources, because OpenAL refuses to delete a buffer still attached to a
    // source.
    for (auto& [key, cached] : buffers_)
        alDeleteBuffers(1, &cached.buffer);
    // A context should not be current when it is destroyed, so it is released first.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(h_->context);
    alcCloseDevice(h_->device);
}

// Returns 0 on failure, which play() treats as no buffer. Both paths into play() come after
// ready() is true, so the samples already exist here.
unsigned OpenAlAudioDevice::bufferFor(const std::shared_ptr<const AudioClip>& clip) {
    if (auto it = buffers_.find(clip.get()); it != buffers_.end()) return it->second.buffer;
    ALuint buffer = 0;
    // OpenAL keeps an error until it is read, so an old one is cleared before the calls checked
    // below.
    alGetError();
    alGenBuffers(1, &buffer);
    if (alGetError() != AL_NO_ERROR) return 0;
    const auto& samples = clip->samples();
    alBufferData(buffer, AL_FORMAT_MONO16, samples.data(),
                 static_cast<ALsizei>(samples.size() * sizeof(samples[0])), clip->sampleRate());
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        return 0;
    }
    // Keyed by the clip object and not its name, so a clip that replaces another of the same name
    // gets its own buffer.
    buffers_[clip.get()] = CachedBuffer{clip, buffer};
    return buffer;
}

VoiceId OpenAlAudioDevice::start(const std::shared_ptr<const AudioClip>& clip, const VoiceSettings& settings,
                                 float offsetSeconds) {
    // Callers get kNoVoice for an empty clip or when the voice limit is reached, and their own
    // clock carries on without sound.
    if (!clip || clip->sampleCount() == 0 || voiceCount() >= kMaxVoices) return kNoVoice;
    const VoiceId id = next_++;
    if (!clip->ready()) {
        // Not made yet: made on a worker, heard from the frame it is ready (tick), so the frame
        // that starts it does not wait.
        clip->prepare();
        waiting_[id] = Waiting{clip, settings, offsetSeconds, std::chrono::steady_clock::now(), false};
        return id;
    }
    return play(id, clip, settings, offsetSeconds) ? id : kNoVoice;
}

bool OpenAlAudioDevice::play(VoiceId id, const std::shared_ptr<const AudioClip>& clip,
                             const VoiceSettings& settings, float offsetSeconds) {
    const ALuint buffer = bufferFor(clip);
    if (!buffer) return false;
    ALuint source = 0;
    // A reused source keeps the position and roll-off set when it was created. Gain, pitch and
    // looping are set afresh by apply() below.
    if (!freeSources_.empty()) {
        source = freeSources_.back();
        freeSources_.pop_back();
    } else {
        alGetError();
        alGenSources(1, &source);
        if (alGetError() != AL_NO_ERROR) return false;
        // Every game sound is two-dimensional: no distance fall-off, heard the same everywhere.
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
        alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
    }
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    // Must be stored before apply(), which finds the source through this map.
    voices_[id] = source;
    apply(id, settings);
    alSourcef(source, AL_SEC_OFFSET, std::clamp(offsetSeconds, 0.0f, clip->length()));
    alSourcePlay(source);
    return true;
}

void OpenAlAudioDevice::tick() {
    const auto now = std::chrono::steady_clock::now();
    for (auto it = waiting_.begin(); it != waiting_.end();) {
        Waiting& w = it->second;
        if (!w.clip->ready()) {
            ++it;
            continue;
        }
        float at = w.offset;
        // Skips ahead by the time spent waiting: offset 0.2 s, a 0.5 s wait and pitch 2 give 1.2
        // s. On a 1 s clip, a looping voice starts at 0.2 s and any other is dropped. A paused
        // voice already has its elapsed time in the offset.
        if (!w.paused) at += std::chrono::duration<float>(now - w.since).count() * w.settings.pitch;
        const float length = w.clip->length();
        const VoiceId id = it->first;
        Waiting ready = std::move(w);
        // Removed before play(), because apply() would otherwise find the waiting entry and never
        // set up the source.
        it = waiting_.erase(it);
        if (ready.settings.loop && length > 0.0f) at = std::fmod(at, length);
        if (at >= length) continue; // over before it was heard; its source stops it as usual
        // Started and then paused, since resume() acts only on a source in the paused state.
        if (play(id, ready.clip, ready.settings, at) && ready.paused) pause(id);
    }
}

void OpenAlAudioDevice::apply(VoiceId voice, const VoiceSettings& settings) {
    if (auto w = waiting_.find(voice); w != waiting_.end()) {
        auto now = std::chrono::steady_clock::now();
        // Adds the time so far at the old pitch before the new one takes over: 0.4 s at pitch 1
        // and then 0.3 s at pitch 2 make 1.0 s. Resetting since stops that span from being counted
        // twice.
        if (!w->second.paused)
            w->second.offset +=
                std::chrono::duration<float>(now - w->second.since).count() * w->second.settings.pitch;
        w->second.since = now;
        w->second.settings = settings;
        return;
    }
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    alSourcef(it->second, AL_GAIN, std::clamp(settings.gain, 0.0f, 1.0f));
    // The floor keeps the rate above zero, so a pitch of 0 reaches OpenAL as 0.01.
    alSourcef(it->second, AL_PITCH, std::clamp(settings.pitch, 0.01f, 4.0f));
    alSourcei(it->second, AL_LOOPING, settings.loop ? AL_TRUE : AL_FALSE);
}

void OpenAlAudioDevice::pause(VoiceId voice) {
    if (auto w = waiting_.find(voice); w != waiting_.end()) {
        // A second pause must not add the silent time since the first.
        if (!w->second.paused)
            w->second.offset +=
                std::chrono::duration<float>(std::chrono::steady_clock::now() - w->second.since).count() *
                w->second.settings.pitch;
        w->second.paused = true;
        return;
    }
    if (auto it = voices_.find(voice); it != voices_.end()) alSourcePause(it->second);
}

void OpenAlAudioDevice::resume(VoiceId voice) {
    if (auto w = waiting_.find(voice); w != waiting_.end()) {
        // Restarts the clock, so the time spent paused is not added to the offset.
        if (w->second.paused) w->second.since = std::chrono::steady_clock::now();
        w->second.paused = false;
        return;
    }
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    ALint state = 0;
    alGetSourcei(it->second, AL_SOURCE_STATE, &state);
    // Playing a source that is already playing would restart it from the beginning, and a finished
    // one would sound again.
    if (state == AL_PAUSED) alSourcePlay(it->second);
}

void OpenAlAudioDevice::stop(VoiceId voice) {
    // A voice stopped while waiting is never started, even if its samples become ready later.
    waiting_.erase(voice);
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    alSourceStop(it->second);
    // Detached only after stopping, because OpenAL rejects a buffer change on a playing or paused
    // source.
    alSourcei(it->second, AL_BUFFER, 0);
    freeSources_.push_back(it->second);
    voices_.erase(it);
}

// Listener gain scales all sources in the context, so the voices' own gains stay untouched.
void OpenAlAudioDevice::setMasterGain(float gain) {
    alListenerf(AL_GAIN, std::clamp(gain, 0.0f, 1.0f));
}

bool OpenAlAudioDevice::deviceReportsPlaying(VoiceId voice) const {
    auto it = voices_.find(voice);
    // A voice still waiting for its samples has no source and counts as not playing.
    if (it == voices_.end()) return false;
    ALint state = 0;
    alGetSourcei(it->second, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

} // namespace gw
