#pragma once
// An event list is data: an ordered list of (target object, component type or the object itself,
// operation, fixed argument). Raising it calls every entry in order, then the listeners code added.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Value.h"

namespace gw {

class GameObject;
class Log;
struct OpInfo;
struct TypeInfo;

class EventList {
public:
    struct Entry {
        Ref<GameObject> target;
        const TypeInfo* type = nullptr; // the component type, or the object's own operations
        const OpInfo* op = nullptr;
        Value arg;
        /// Takes the value the event is raised with (a slider's new value) instead of `arg`.
        bool dynamic = false;
    };

    void addEntry(Entry e) { entries_.push_back(std::move(e)); }
    void addListener(std::function<void(const Value&)> listener) {
        listeners_.push_back(std::move(listener));
    }
    void addListener(std::function<void()> listener) {
        listeners_.push_back([l = std::move(listener)](const Value&) { l(); });
    }
    void removeAllListeners() { listeners_.clear(); }
    const std::vector<Entry>& entries() const { return entries_; }
    bool empty() const { return entries_.empty() && listeners_.empty(); }

    /// Raises the event. Entries whose target has gone, or whose component is missing, are skipped
    /// with a warning in `log` (if given); a failing call is logged and the rest still run.
    void invoke(const Value& dynamicArg = {}, Log* log = nullptr) const;

private:
    std::vector<Entry> entries_;
    std::vector<std::function<void(const Value&)>> listeners_;
};

} // namespace gw
