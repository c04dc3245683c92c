#pragma once
// The round map in the corner: shows the map camera's picture and keeps a marker on the rim that
// points at the route's goal when the goal is beyond the map's edge. Its player reference is hooked
// up 0.25 s after its first frame, like the map camera's.
#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace gw {

class Camera;
class RectTransform;

class RadarMap : public Component {
public:
    Ref<GameObject> player;
    Ref<Camera> mapCamera;
    /// A child marker kept on the rim in the goal's direction; hidden while the goal is on the map.
    Ref<RectTransform> goalMarker;
    /// World units from the map's centre to its rim.
    float range = 60.0f;

    void ChangePlayer();

    void start() override;
    void lateUpdate() override;
    static void reflect(TypeBuilder<RadarMap>& t);
};

} // namespace gw
