#pragma once
// The playback clock of one sound, kept by the engine rather than read back from the device, so that
// "is it playing" and "how far in" answer the same with a sound card, the null device or none.
namespace gw {

class PlaybackCursor {
public:
    enum class State { Stopped, Playing, Paused };

    /// Starts from `offset` seconds into a sound of `length` seconds.
    void start(float length, float offset = 0.0f);
    void pause();
    void resume();
    /// Back to the start, not playing.
    void stop();
    /// Advances by `seconds` of real time at `pitch` (playback rate). A looping sound wraps; any other
    /// stops at its end. Returns true when the sound ended during this call.
    bool advance(float seconds, float pitch, bool loop);

    State state() const { return state_; }
    bool playing() const { return state_ == State::Playing; }
    bool paused() const { return state_ == State::Paused; }
    float time() const { return time_; }
    float length() const { return length_; }

private:
    State state_ = State::Stopped;
    float time_ = 0.0f;
    float length_ = 0.0f;
};

} // namespace gw
