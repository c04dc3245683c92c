/*
 * Keeps a sound's position as plain arithmetic on a time held between zero and the length, moved
 * by advance only while the state is Playing.
 */
#include "engine/audio/PlaybackCursor.h"

#include <algorithm>
#include <cmath>

namespace gw {

void PlaybackCursor::start(float length, float offset) {
    length_ = std::max(0.0f, length);
    time_ = std::clamp(offset, 0.0f, length_);
    state_ = length_ > 0.0f ? State::Playing : State::Stopped;
}

void PlaybackCursor::pause() {
    if (state_ == State::Playing) state_ = State::Paused;
}

void PlaybackCursor::resume() {
    if (state_ == State::Paused) state_ = State::Playing;
}

void PlaybackCursor::stop() {
    state_ = State::Stopped;
    time_ = 0.0f;
}

bool PlaybackCursor::advance(float seconds, float pitch, bool loop) {
    if (state_ != State::Playing) return false;
    time_ += std::max(0.0f, seconds) * std::max(0.0f, pitch);
    if (time_ < length_) return false;
    if (loop) {
        // Keeps the overshoot across whole laps: length 2 and time 5 give 1. length_ is above zero
        // here, since start leaves an empty sound Stopped.
        time_ = std::fmod(time_, length_);
        return false;
    }
    stop();
    return true;
}

} // namespace gw
