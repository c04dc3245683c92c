#pragma once
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace gw {

class Component;
class GameObject;
class Log;
class Time;

/// Keeps the routines of one world and resumes those whose wait is over, once a frame.
class RoutineScheduler {
public:
    RoutineScheduler(const Time& time, Log& log) : time_(time), log_(log) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    /// Runs the routine up to its first wait and keeps it if it has not finished.
    RoutineHandle start(Component& owner, Routine routine);
    /// Starts `child` for the owner of `parent`; returns false when the child finished at once.
    bool startChild(Routine::Handle parent, Routine::Handle child);
    void stop(const RoutineHandle& handle);
    void stopAll(const Component& owner);
    void stopAll(const GameObject& owner);
    /// Resumes every routine whose wait is over (a wait set in this frame is never over before the next).
    void resumeDue();
    std::size_t count() const;
    const Time& time() const { return time_; }

private:
    struct Entry {
        Routine::Handle handle;
        Ref<Component> owner;
        const GameObject* object = nullptr; // identity only, never dereferenced
        const Component* component = nullptr;
    };
    bool ready(const Routine::promise_type& p) const;
    void run(Entry& e);
    void sweep();

    const Time& time_;
    Log& log_;
    std::vector<Entry> entries_;
    Routine::promise_type* running_ = nullptr;
    bool hasCancelled_ = false;
};

} // namespace gw
