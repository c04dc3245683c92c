#pragma once
#include <string>
#include <vector>

#include "engine/core/Handle.h"

namespace gw {

class Component;
class Log;
class Time;
struct OpInfo;

/// Operations called by name after a delay of scaled time ("ShowGameplayPanel" in 8.5 s).
/// They survive deactivation of their object and end with its destruction.
class DelayedCalls {
public:
    DelayedCalls(const Time& time, Log& log) : time_(time), log_(log) {}
    void add(Component& target, const OpInfo& op, float delay, float repeat);
    void cancel(const Component& target);
    void cancel(const Component& target, const std::string& opName);
    bool pending(const Component& target, const std::string& opName) const;
    /// Runs every call whose time has come, in the order they fall due.
    void runDue();
    std::size_t count() const { return calls_.size(); }

private:
    struct Call {
        Ref<Component> target;
        const Component* identity;
        const OpInfo* op;
        double due;
        float repeat;
        std::uint64_t order;
        bool cancelled = false;
    };
    const Time& time_;
    Log& log_;
    std::vector<Call> calls_;
    std::uint64_t nextOrder_ = 0;
};

} // namespace gw
