#pragma once
// A load the crane lifts. Attach hangs it on the hook (it rides along as a kinematic body, its slings
// drawn, easing into its hanging pose); Release gives it back to physics, so it drops the last bit
// and settles where it was set down. The level's hook sensors call both.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TypeBuilder.h"

namespace gw {

class CraneLoad : public Component {
public:
    /// The hook's load point.
    Ref<GameObject> attachPoint;
    /// Where the load hangs in the load point's space (its origin below the hook).
    Vec3 hangOffset{0.0f, -1.0f, 0.0f};
    /// The sling lines, shown while the load hangs.
    Ref<GameObject> slings;

    void Attach();
    void Release();
    bool attached() const { return attached_; }

    void update() override;
    static void reflect(TypeBuilder<CraneLoad>& t);

private:
    bool attached_ = false;
    Ref<GameObject> home_;
};

} // namespace gw
