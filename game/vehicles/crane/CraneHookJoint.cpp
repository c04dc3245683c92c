#include "game/vehicles/crane/CraneHookJoint.h"

#include "engine/render/LineRenderer.h"

namespace gw {

void CraneHookJoint::DrawArrowLine() {
    LineRenderer* l = line.get();
    if (!l) return;
    // The asset gives the line as many points as there are objects; a shorter line is grown so a
    // point is never written past its end.
    if (l->positionCount() < static_cast<int>(points.size()))
        l->setPositionCount(static_cast<int>(points.size()));
    for (std::size_t i = 0; i < points.size(); ++i)
        if (GameObject* p = points[i].get()) l->setPosition(static_cast<int>(i), p->transform().position());
}

void CraneHookJoint::reflect(TypeBuilder<CraneHookJoint>& t) {
    t.name("CraneHookJoint");
    t.field("line", &CraneHookJoint::line);
    t.field("points", &CraneHookJoint::points);
    t.op("DrawArrowLine", &CraneHookJoint::DrawArrowLine);
}

} // namespace gw
