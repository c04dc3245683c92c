#pragma once
// Turns trigger contacts on its object into event lists set in data: a finish zone that shows a flag,
// a gate that opens. `tagFilter` limits it to colliders whose object carries that tag (empty: any).
// With `once` it reacts to the first matching enter and the first matching leave only.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/EventList.h"
#include "engine/core/TypeBuilder.h"

namespace gw {

class TriggerRelay : public Component {
public:
    std::string tagFilter;
    bool once = false;
    EventList onEnter;
    EventList onExit;

    int enterCount() const { return enters_; }
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;
    static void reflect(TypeBuilder<TriggerRelay>& t);

private:
    bool matches(Collider& other) const;
    int enters_ = 0;
    int exits_ = 0;
};

} // namespace gw
