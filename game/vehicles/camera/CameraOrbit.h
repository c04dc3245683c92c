#pragma once
// The task camera of the vehicles worked in place: it orbits its target at a fixed distance when the
// player drags across the free part of a control panel (or pushes the pad's right stick), keeps its
// elevation within limits, and rides along when the target moves. A level may set it to a pose of
// its own when the work starts.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/PointerEventData.h"

namespace gw {

class CameraOrbit : public Component {
public:
    /// The orbit camera most recently created.
    static inline Ref<CameraOrbit> instance;

    Ref<GameObject> target;
    float distance = 10.0f;
    /// Degrees per 1000 pixels of drag.
    float xSpeed = 250.0f;
    float ySpeed = 120.0f;
    float yMinLimit = -20.0f;
    float yMaxLimit = 80.0f;
    float x = 0.0f;
    float y = 0.0f;
    Vec3 targetPrevPosition{0.0f};
    float prevDistance = 0.0f;

    /// Pixels of drag one second of a fully pushed stick stands for.
    static constexpr float kStickPixelsPerSecond = 900.0f;
    static constexpr const char* kStickAxisX = "OrbitHorizontal";
    static constexpr const char* kStickAxisY = "OrbitVertical";

    void OnDrag(const PointerEventData& eventData);
    static float ClampAngle(float angle, float min, float max);
    void SetRotation();
    void SetCamera();

    void awake() override;
    void start() override;
    void update() override;
    void lateUpdate() override;
    static void reflect(TypeBuilder<CameraOrbit>& t);

private:
    void placeAtOrbit();
};

} // namespace gw
