/*
 * Searches the route again on each update and hands its corners to a line renderer. The path and
 * points members are kept between frames and refilled in place. Other components reach the handler
 * through instance, which awake sets.
 */
#include "game/world/GpsHandler.h"

#include "engine/core/World.h"
#include "engine/nav/Navigation.h"
#include "engine/render/LineRenderer.h"
#include "game/world/VehicleRoutes.h"

namespace gw {

void GpsHandler::awake() {
    instance = ref<GpsHandler>();
    // A renderer set in data wins; the one on the own object is the fallback.
    if (!lineRenderer)
        if (auto* l = getComponent<LineRenderer>()) lineRenderer = l->ref<LineRenderer>();
}

void GpsHandler::update() {
    DrawLine(target.get());
}

void GpsHandler::DrawLine(GameObject* goal) {
    // Returning here leaves the points already given to the renderer as they are.
    if (!goal || !From) return;
    // The line shows a vehicle's way: along the streets, not over the pavements.
    Navigation::of(world()).calculatePath(From->transform().position(), goal->transform().position(), path,
                                          &vehicleRouteCosts());
    if (path.corners.empty()) return;
    points.resize(path.corners.size());
    // Corner heights are dropped: a corner at (3, 7, 5) becomes (3, 0.3, 5) with the default
    // drawHeight.
    for (std::size_t i = 0; i < points.size(); ++i)
        points[i] = Vec3(path.corners[i].x, drawHeight, path.corners[i].z);
    if (lineRenderer) lineRenderer->setPositions(points);
}

void GpsHandler::reflect(TypeBuilder<GpsHandler>& t) {
    t.name("GpsHandler");
    t.field("lineRenderer", &GpsHandler::lineRenderer);
    t.field("From", &GpsHandler::From);
    t.field("target", &GpsHandler::target);
    t.field("drawHeight", &GpsHandler::drawHeight);
}

} // namespace gw
