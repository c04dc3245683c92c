#pragma once
// A straight arrow line from `pointA` to `pointB`, its arrow texture repeated once per unit of length.
// Level events move the goal with ChangePointB.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TypeBuilder.h"

namespace gw {

class LineRenderer;
class Material;

class DestinationPath : public Component {
public:
    Ref<LineRenderer> line;
    Ref<Material> material;
    Ref<GameObject> pointA;
    Ref<GameObject> pointB;
    Vec3 distance{0.0f};
    float sqrt = 0.0f; // the squared length of `distance`
    float scaleX = 0.0f;
    float scaleY = 1.0f;

    void DrawArrowLine(GameObject* target);
    void ChangePointB(GameObject* target);

    void update() override;
    static void reflect(TypeBuilder<DestinationPath>& t);
};

} // namespace gw
