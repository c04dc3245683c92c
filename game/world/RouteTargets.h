#pragma once
// Guides the player through a task with several targets. The route line leads to the next target
// left: the listed `targets` one after the other, then the nearest of `group`'s children. A marker
// (`marker`, made once per target) stands over each target left and goes when it is done.
//
// A target is done once it is hidden, or once a trigger volume that was switched on in it at the
// start is off: the task pieces switch their own trigger off, or hide themselves, when their work is
// done (a pile pushed away, a segment painted, a patch pressed, a pit or form filled, a zone reached).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/PrefabRef.h"
#include "engine/core/TypeBuilder.h"

namespace gw {

class Collider;

class RouteTargets : public Component {
public:
    std::vector<Ref<GameObject>> targets;
    Ref<GameObject> group;
    PrefabRef marker;
    /// How much nearer another target must be before the line turns to it, so that two targets at
    /// about the same distance do not make it flicker between them.
    float switchMargin = 2.0f;

    /// The target the route line leads to now; null when every target is done.
    GameObject* current() const { return current_.get(); }
    /// The marker standing over `target`, or null (no marker prefab, or not a target).
    GameObject* markerOf(const GameObject& target) const;
    int targetsLeft() const;

    void start() override;
    void update() override;
    static void reflect(TypeBuilder<RouteTargets>& t);

private:
    struct Target {
        Ref<GameObject> object;
        std::vector<Ref<Collider>> triggers;
        Ref<GameObject> marker;
        bool ordered = false;
        bool done = false;
    };
    void add(GameObject& object, bool ordered);
    static bool finished(const Target& t);
    GameObject* choose();

    std::vector<Target> targets_;
    Ref<GameObject> current_;
};

} // namespace gw
