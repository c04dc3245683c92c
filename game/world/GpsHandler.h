#pragma once
// The route line: every frame, a path over the navigation mesh from the route start to the current
// goal, drawn flat at `drawHeight`. A search that finds no corners leaves the last route on screen.
// Both ends are registered by the route-end objects (Formini); nothing is drawn until both are set.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TypeBuilder.h"
#include "engine/nav/NavPath.h"

namespace gw {

class LineRenderer;

class GpsHandler : public Component {
public:
    static inline Ref<GpsHandler> instance;

    Ref<LineRenderer> lineRenderer;
    Ref<GameObject> From;
    Ref<GameObject> target;
    float drawHeight = 0.3f;
    std::vector<Vec3> points;
    NavPath path;

    void DrawLine(GameObject* goal);

    void awake() override;
    void update() override;
    static void reflect(TypeBuilder<GpsHandler>& t);
};

} // namespace gw
