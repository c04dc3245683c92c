/*
 * Keeps a two-point line stretched between two objects by redrawing it every frame, so either end
 * may move. The length found on the way also sets the texture's horizontal repeat.
 */
#include "game/world/DestinationPath.h"

#include <cmath>

#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"

namespace gw {

void DestinationPath::update() {
    DrawArrowLine(pointB.get());
}

void DestinationPath::DrawArrowLine(GameObject* target) {
    // With either end missing, the line and texture keep their last state.
    if (!pointA || !target) return;
    const Vec3 a = pointA->transform().position();
    const Vec3 b = target->transform().position();
    if (line) {
        line->setPositionCount(2);
        line->setPosition(0, a);
        line->setPosition(1, b);
    }
    distance = a - b;
    sqrt = glm::dot(distance, distance);
    // Ends at (0, 0, 0) and (3, 0, 4) give a squared length of 25 and so five repeats.
    scaleX = std::sqrt(sqrt);
    if (material) material->mainTextureScale = Vec2(scaleX, scaleY);
}

// Null clears the goal, and the next update takes effect without a further call.
void DestinationPath::ChangePointB(GameObject* target) {
    pointB = target ? target->ref() : Ref<GameObject>();
}

void DestinationPath::reflect(TypeBuilder<DestinationPath>& t) {
    t.name("DestinationPath");
    t.field("line", &DestinationPath::line);
    t.field("material", &DestinationPath::material);
    t.field("pointA", &DestinationPath::pointA);
    t.field("pointB", &DestinationPath::pointB);
    t.field("scaleY", &DestinationPath::scaleY);
    t.op("ChangePointB", &DestinationPath::ChangePointB);
}

} // namespace gw
