#pragma once
// A line through a chain of points (the hoist rope, a load's slings): every frame each line point
// takes the world position of its object, so the line follows them while they move.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace gw {

class LineRenderer;

class CraneHookJoint : public Component {
public:
    Ref<LineRenderer> line;
    std::vector<Ref<GameObject>> points;

    void DrawArrowLine();
    void lateUpdate() override { DrawArrowLine(); }
    static void reflect(TypeBuilder<CraneHookJoint>& t);
};

} // namespace gw
