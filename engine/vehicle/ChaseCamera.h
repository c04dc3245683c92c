#pragma once
// Follows a target from behind and above, easing into place: the view while driving. It only moves
// its own transform (the camera component on the same object does the rest).
//
// It keeps the way ahead in sight: the player zooms ("Zoom") and looks round ("OrbitHorizontal");
// backing up turns the view to face the way the machine goes; a raised part of the machine (an
// object named "CameraClearance" under the target: a lifted pallet, a boom's tip) lifts the camera
// until the road ahead shows over it; and a static collider between the machine and the camera
// (a lamp post, a wall) pulls the camera in front of it. Every change eases in, so nothing jumps.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/vehicle/CameraPullIn.h"

namespace gw {

class ChaseCamera : public Component {
public:
    Ref<GameObject> target;
    /// Above the target, world units.
    float height = 3.0f;
    /// Behind the target, world units (horizontal).
    float distance = 7.0f;
    /// How quickly height and heading catch up (per second); 0 follows rigidly.
    float heightDamping = 3.0f;
    float rotationDamping = 4.0f;
    /// The point looked at, above the target's origin.
    float lookAtHeight = 1.0f;

    /// Zoom: height and distance are scaled by a factor within these limits; a second of a fully
    /// pushed "Zoom" changes it by `zoomSpeed`, a wheel notch by `zoomStep`.
    float minZoom = 0.5f;
    float maxZoom = 2.0f;
    float zoomSpeed = 1.0f;
    float zoomStep = 0.15f;
    /// Degrees the view turns round the machine while "OrbitHorizontal" is held fully.
    float lookAngle = 120.0f;
    /// Backing faster than `reverseOnSpeed` km/h for `reverseHold` seconds turns the view round;
    /// driving forward faster than `reverseOffSpeed` for as long turns it back.
    float reverseOnSpeed = 3.0f;
    float reverseOffSpeed = 1.0f;
    float reverseHold = 0.35f;
    /// The road point kept in view over a raised part: this far ahead of the target, on its level.
    float aheadDistance = 25.0f;
    /// The sight line to that point passes this far over the top of a raised part.
    float clearanceMargin = 0.5f;

    static constexpr const char* kClearanceName = "CameraClearance";
    static constexpr const char* kLookAxis = "OrbitHorizontal";
    static constexpr const char* kZoomAxis = "Zoom";

    void SetHeight(float h) { height = h; }
    void SetDistance(float d) { distance = d; }
    void SetTarget(GameObject* t);
    /// Jumps straight to the resting pose behind the target.
    void Snap();

    /// The zoom factor after a change of `change` (positive zooms in), kept within [lo, hi]; a
    /// factor already outside them only moves back towards them.
    static float zoomed(float zoom, float change, float lo, float hi);
    /// The lowest camera height from which the sight line to a point `ahead` (horizontal distance
    /// from the camera) at height `groundY` passes `margin` over a point `along` (horizontal
    /// distance from the camera) at height `topY`. Points behind the camera or beyond the road
    /// point ask for nothing (returns -infinity).
    static float heightToSeeOver(float along, float topY, float ahead, float groundY, float margin);

    bool reversing() const { return reversed_; }
    float zoom() const { return zoom_; }

    void lateUpdate() override;
    static void reflect(TypeBuilder<ChaseCamera>& t);

private:
    void place(float headingDeg, float y);
    void findClearances();
    void updateReverse(float forwardKmh, float dt);

    bool placed_ = false;
    float heading_ = 0.0f;
    float y_ = 0.0f;
    float zoom_ = 1.0f;
    float look_ = 0.0f;
    CameraPullIn pullIn_;
    bool reversed_ = false;
    float reverseTimer_ = 0.0f;
    Vec3 lastTarget_{0.0f};
    std::vector<Ref<GameObject>> clearances_;
};

} // namespace gw
