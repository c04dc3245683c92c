/*
 * Drives coroutines on behalf of components. A routine runs at once up to its first wait, the
 * awaiter stores that wait in the coroutine's promise, and resumeDue later resumes those that
 * ready accepts. Finishing, failing and stopping only set flags in the routine's state; sweep
 * destroys the flagged frames at the end of a resumeDue pass. The entry list owns the frames and
 * may grow whenever a routine runs, so code that resumes one works on copies of entries.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeInfo.h"

namespace gw {

void WaitAwaiter::await_suspend(Routine::Handle h) {
    auto& p = h.promise();
    const Time& t = p.scheduler->time();
    p.wait = kind;
    // ready compares this with the current frame, so even a wait of 0 seconds lasts until a later
    // frame.
    p.setFrame = t.frameCount();
    p.condition = condition;
    // The deadline is absolute: at scaled time 2.0 a wait of 0.5 ends at 2.5. With a time scale of
    // 0 this clock stands still, while a Real wait runs on.
    if (kind == WaitKind::Scaled) p.until = t.time() + amount;
    if (kind == WaitKind::Real) p.until = t.realtimeSinceStartup() + amount;
}

bool Routine::await_suspend(Handle parent) {
    Handle child = release();
    // Returning false lets the parent continue without suspending, so awaiting an empty routine
    // costs nothing.
    if (!child) return false;
    return parent.promise().scheduler->startChild(parent, child);
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& e : entries_)
        if (e.handle) e.handle.destroy();
}

// `e` must not refer into entries_: resuming can grow the vector, and `e` is read again
// afterwards. The promise lives in the coroutine frame, so `p` stays valid.
void RoutineScheduler::run(Entry& e) {
    auto& p = e.handle.promise();
    // Runs nest when a routine starts another, so the outer one is restored afterwards. While
    // running_ is set, sweep destroys nothing.
    auto* previous = running_;
    running_ = &p;
    p.wait = WaitKind::None;
    e.handle.resume();
    running_ = previous;
    if (p.error) {
        std::string who =
            e.component && e.component->typeInfo() ? e.component->typeInfo()->name : "a component";
        try {
            std::rethrow_exception(p.error);
        } catch (const std::exception& ex) {
            log_.error("routine of " + who + " stopped: " + ex.what());
        } catch (...) {
            log_.error("routine of " + who + " stopped by an unknown exception");
        }
        p.error = nullptr;
        // A failure counts as a cancellation, so a waiting parent carries on and does not receive
        // the exception.
        p.state->cancelled = true;
        hasCancelled_ = true;
    } else if (e.handle.done()) {
        p.state->done = true;
        hasCancelled_ = true;
    }
}

RoutineHandle RoutineScheduler::start(Component& owner, Routine routine) {
    Routine::Handle h = routine.release();
    if (!h) return {};
    h.promise().scheduler = this;
    auto state = h.promise().state;
    entries_.push_back({h, owner.ref(), &owner.gameObject(), &owner});
    // The vector may grow while the routine runs, so run it through its index.
    std::size_t index = entries_.size() - 1;
    Entry copy = entries_[index];
    run(copy);
    return RoutineHandle(state);
}

bool RoutineScheduler::startChild(Routine::Handle parent, Routine::Handle child) {
    const Entry* owner = nullptr;
    for (auto& e : entries_)
        if (e.handle == parent) owner = &e;
    child.promise().scheduler = this;
    // The child takes over the parent's owner, so a stopAll for that component or object reaches
    // both.
    Entry entry{child, owner ? owner->owner : Ref<Component>(), owner ? owner->object : nullptr,
                owner ? owner->component : nullptr};
    auto state = child.promise().state;
    entries_.push_back(entry);
    run(entry);
    if (state->done || state->cancelled) return false;
    auto& p = parent.promise();
    p.wait = WaitKind::Child;
    // The parent keeps the child's state rather than its handle, because sweep may destroy the
    // child's frame before ready looks.
    p.child = state;
    p.setFrame = time_.frameCount();
    return true;
}

void RoutineScheduler::stop(const RoutineHandle& handle) {
    if (!handle.state()) return;
    // Only a flag is set, since the routine may be stopping itself and its frame is then still
    // executing.
    handle.state()->cancelled = true;
    hasCancelled_ = true;
}

void RoutineScheduler::stopAll(const Component& owner) {
    for (auto& e : entries_)
        if (e.component == &owner && !e.handle.promise().state->done) {
            e.handle.promise().state->cancelled = true;
            hasCancelled_ = true;
        }
}

void RoutineScheduler::stopAll(const GameObject& owner) {
    for (auto& e : entries_)
        if (e.object == &owner && !e.handle.promise().state->done) {
            e.handle.promise().state->cancelled = true;
            hasCancelled_ = true;
        }
}

bool RoutineScheduler::ready(const Routine::promise_type& p) const {
    if (p.state->done || p.state->cancelled) return false;
    bool laterFrame = time_.frameCount() > p.setFrame;
    switch (p.wait) {
    case WaitKind::None:
        return false;
    case WaitKind::Scaled:
        return laterFrame && time_.time() >= p.until - 1e-9;
    case WaitKind::Real:
        return laterFrame && time_.realtimeSinceStartup() >= p.until - 1e-9;
    case WaitKind::NextFrame:
        return laterFrame;
    case WaitKind::Until:
        return laterFrame && (!p.condition || p.condition());
    case WaitKind::Child:
        // There is no frame check here: the child's end releases the parent, whether it finished,
        // failed or was stopped.
        return p.child && (p.child->done || p.child->cancelled);
    }
    return false;
}

void RoutineScheduler::resumeDue() {
    // The size is read again on every turn, so routines started during the pass are visited too;
    // their timed waits fail the frame check until later.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry e = entries_[i];
        auto& p = e.handle.promise();
        if (p.state->cancelled || p.state->done) continue;
        if (!e.owner) { // owner gone without telling us
            p.state->cancelled = true;
            hasCancelled_ = true;
            continue;
        }
        if (ready(p)) run(e);
    }
    sweep();
}

void RoutineScheduler::sweep() {
    if (!hasCancelled_ || running_) return;
    // Reset before any frame is destroyed, so a stop made by a destructor in a frame is kept for
    // the next sweep.
    hasCancelled_ = false;
    auto finished = [](const Entry& e) {
        const auto& s = *e.handle.promise().state;
        return s.done || s.cancelled;
    };
    // Sort out the finished entries while their frames still exist, then destroy those frames.
    auto gone =
        std::stable_partition(entries_.begin(), entries_.end(), [&](const Entry& e) { return !finished(e); });
    std::vector<Entry> finishedEntries(std::make_move_iterator(gone),
                                       std::make_move_iterator(entries_.end()));
    entries_.erase(gone, entries_.end());
    for (auto& e : finishedEntries)
        e.handle.destroy();
}

std::size_t RoutineScheduler::count() const {
    std::size_t n = 0;
    for (const auto& e : entries_)
        if (!e.handle.promise().state->done && !e.handle.promise().state->cancelled) ++n;
    return n;
}

} // namespace gw
