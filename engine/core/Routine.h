#pragma once
// Timed sequences as C++20 coroutines:
//
//   Routine ShowPanels() {
//       panel->setActive(true);
//       co_await seconds(2);      // scaled time: stands still while the time scale is 0
//       co_await realSeconds(1);  // real time: runs while the game is frozen
//       co_await nextFrame();
//   }
//   startRoutine(ShowPanels());
//
// A routine belongs to the component that started it and ends with that component's object.
#include "engine/core/Coroutine.h"
#include <exception>
#include <functional>
#include <memory>

namespace gw {

class RoutineScheduler;

enum class WaitKind { None, Scaled, Real, NextFrame, Until, Child };

struct RoutineState {
    bool done = false;
    bool cancelled = false;
};

class Routine {
public:
    struct promise_type {
        RoutineScheduler* scheduler = nullptr;
        WaitKind wait = WaitKind::None;
        double until = 0.0;
        long long setFrame = 0;
        std::function<bool()> condition;
        std::shared_ptr<RoutineState> child;
        std::shared_ptr<RoutineState> state = std::make_shared<RoutineState>();
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = o.handle_;
            o.handle_ = nullptr;
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    /// Hands the coroutine frame over (to the scheduler).
    Handle release() {
        Handle h = handle_;
        handle_ = nullptr;
        return h;
    }
    bool valid() const { return handle_ != nullptr; }

    // Awaiting a routine from another one runs it as a child and waits for it to finish.
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}

private:
    Handle handle_;
};

/// What startRoutine returns: lets the starter stop that routine or ask whether it has finished.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> s) : state_(std::move(s)) {}
    bool running() const { return state_ && !state_->done && !state_->cancelled; }
    const std::shared_ptr<RoutineState>& state() const { return state_; }

private:
    std::shared_ptr<RoutineState> state_;
};

struct WaitAwaiter {
    WaitKind kind;
    double amount;
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

/// Waits `s` seconds of scaled time.
inline WaitAwaiter seconds(double s) {
    return {WaitKind::Scaled, s, {}};
}
/// Waits `s` seconds of real time, whatever the time scale.
inline WaitAwaiter realSeconds(double s) {
    return {WaitKind::Real, s, {}};
}
/// Resumes during the next frame.
inline WaitAwaiter nextFrame() {
    return {WaitKind::NextFrame, 0.0, {}};
}
/// Resumes during the first frame in which `condition` holds (checked once a frame).
inline WaitAwaiter waitUntil(std::function<bool()> condition) {
    return {WaitKind::Until, 0.0, std::move(condition)};
}

} // namespace gw
