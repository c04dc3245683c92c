#pragma once
#include <cstdint>
#include <functional>

namespace gw {

/// Scaled and unscaled clocks of one world. A time scale of 0 freezes scaled time (and physics);
/// real-time waits and unscaled deltas keep running.
class Time {
public:
    static constexpr float kFixedDeltaTime = 0.02f;
    /// A long hitch is not replayed in full: at most this much scaled time is simulated per frame.
    static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

    float deltaTime() const { return inFixedStep_ ? kFixedDeltaTime : delta_; }
    float unscaledDeltaTime() const { return unscaledDelta_; }
    double time() const { return time_; }
    double fixedTime() const { return fixedTime_; }
    double realtimeSinceStartup() const { return realtime_; }
    float timeScale() const { return timeScale_; }
    float fixedDeltaTime() const { return kFixedDeltaTime; }
    std::int64_t frameCount() const { return frame_; }
    bool inFixedStep() const { return inFixedStep_; }

    /// Negative scales are clamped to 0. Observers hear every change of value.
    void setTimeScale(float scale);
    void onTimeScaleChanged(std::function<void(float)> observer) { observer_ = std::move(observer); }

    /// Advances the clocks by one frame of `realSeconds`; returns the scaled time to simulate.
    float beginFrame(float realSeconds);
    /// Number of fixed steps due this frame (consumes the accumulator).
    int takeFixedSteps();
    void setInFixedStep(bool v) { inFixedStep_ = v; }
    void advanceFixed() { fixedTime_ += kFixedDeltaTime; }

private:
    float delta_ = 0.0f;
    float unscaledDelta_ = 0.0f;
    double time_ = 0.0;
    double fixedTime_ = 0.0;
    double realtime_ = 0.0;
    double accumulator_ = 0.0;
    float timeScale_ = 1.0f;
    std::int64_t frame_ = 0;
    bool inFixedStep_ = false;
    std::function<void(float)> observer_;
};

} // namespace gw
