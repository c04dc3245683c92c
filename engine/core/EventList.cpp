/*
 * Raises an event by calling its data entries in order, on the target object or on one of its
 * components, and then the listeners. Without a log, entries are skipped just the same but without
 * a message.
 */
#include "engine/core/EventList.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeInfo.h"

namespace gw {

void EventList::invoke(const Value& dynamicArg, Log* log) const {
    // Copy: a call may change the list (a panel's button rewiring itself).
    auto entries = entries_;
    auto listeners = listeners_;
    for (const auto& e : entries) {
        GameObject* obj = e.target.get();
        if (!obj || !e.op) {
            if (log) log->warning("event entry skipped: its target is gone");
            continue;
        }
        void* target = obj;
        // The entry stores the object and a type, not the component itself, so the first live
        // component of that type is looked up at each raise.
        if (e.type && e.type->isComponent) {
            Component* c = nullptr;
            for (const auto& comp : obj->components())
                if (!comp->isDestroyed() && e.type->isInstance(*comp)) {
                    c = comp.get();
                    break;
                }
            if (!c) {
                if (log) log->warning("event entry skipped: " + obj->path() + " has no " + e.type->name);
                continue;
            }
            // The operation takes an untyped pointer, so it must get the one fromComponent gives
            // for this type, not the Component base pointer.
            target = e.type->fromComponent(*c);
        }
        try {
            e.op->call(target, e.dynamic ? dynamicArg : e.arg);
        } catch (const std::exception& ex) {
            if (log) log->error("event " + e.op->name + " on " + obj->path() + " failed: " + ex.what());
        }
    }
    for (const auto& l : listeners)
        l(dynamicArg);
}

} // namespace gw
