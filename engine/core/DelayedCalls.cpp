/*
 * Holds operations waiting for their due time and runs those whose time has come. Cancelling only
 * flags an entry; the erasing is left to the end of runDue, which also drops entries whose target
 * is gone. The order number given at add identifies an entry and breaks ties between equal due
 * times.
 */
#include "engine/core/DelayedCalls.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeInfo.h"

namespace gw {

// A negative delay counts as zero, and a repeat of zero or less means the call runs once.
void DelayedCalls::add(Component& target, const OpInfo& op, float delay, float repeat) {
    calls_.push_back(
        {target.ref(), &target, &op, time_.time() + std::max(0.0f, delay), repeat, nextOrder_++});
}

void DelayedCalls::cancel(const Component& target) {
    for (auto& c : calls_)
        if (c.identity == &target) c.cancelled = true;
}

void DelayedCalls::cancel(const Component& target, const std::string& opName) {
    for (auto& c : calls_)
        if (c.identity == &target && c.op->name == opName) c.cancelled = true;
}

bool DelayedCalls::pending(const Component& target, const std::string& opName) const {
    for (const auto& c : calls_)
        if (c.identity == &target && !c.cancelled && c.op->name == opName && c.target) return true;
    return false;
}

void DelayedCalls::runDue() {
    double now = time_.time();
    std::vector<std::size_t> due;
    // The 1e-9 lets a call run when rounding leaves the clock a hair short of its due time.
    for (std::size_t i = 0; i < calls_.size(); ++i)
        if (!calls_[i].cancelled && calls_[i].due <= now + 1e-9) due.push_back(i);
    std::sort(due.begin(), due.end(), [&](std::size_t a, std::size_t b) {
        if (calls_[a].due != calls_[b].due) return calls_[a].due < calls_[b].due;
        return calls_[a].order < calls_[b].order;
    });
    // Calls added while these run are not in this snapshot, so even one with zero delay waits for
    // the next runDue.
    std::vector<std::uint64_t> dueOrders;
    for (auto i : due)
        dueOrders.push_back(calls_[i].order);
    for (auto order : dueOrders) {
        // Look the call up again: an earlier call may have added or cancelled calls.
        auto it = std::find_if(calls_.begin(), calls_.end(), [&](const Call& c) { return c.order == order; });
        if (it == calls_.end() || it->cancelled) continue;
        Component* target = it->target.get();
        const OpInfo* op = it->op;
        // Settled before the call, because an operation that adds calls can invalidate the
        // iterator. Repeats count from the due time: due 1.0, repeat 0.5 and now 2.0 gives one run
        // and a new due of 1.5, so the next runDue runs it again.
        if (it->repeat > 0.0f)
            it->due += it->repeat;
        else
            it->cancelled = true;
        if (!target || target->isDestroyed()) {
            it->cancelled = true;
            continue;
        }
        try {
            op->call(target->typeInfo()->fromComponent(*target), Value{});
        } catch (const std::exception& ex) {
            log_.error("delayed call " + op->name + " failed: " + ex.what());
        }
    }
    calls_.erase(
        std::remove_if(calls_.begin(), calls_.end(), [](const Call& c) { return c.cancelled || !c.target; }),
        calls_.end());
}

} // namespace gw
