#pragma once
// The task camera of the vehicles worked in place: it orbits its target at a fixed distance when the
// player drags across the free part of a control panel (or pushes the pad's right stick), keeps its
// elevation within limits, and rides along when the target moves. A level may set it to a pose of
// its own when the work starts.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/PointerEventData.h"
#include "engine/vehicle/CameraPullIn.h"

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

    /// Zoom ("Zoom": the wheel, - / =, the pad's stick clicks) keeps `distance` within these; a
    /// second of a full push changes it by `zoomSpeed` of itself, a wheel notch by `zoomStep`.
    float minDistance = 4.0f;
    float maxDistance = 90.0f;
    float zoomSpeed = 0.5f;
    float zoomStep = 0.1f;
    /// The point the camera keeps a clear line to (the crane's hook): while a static collider
    /// stands between them (the mast), the view turns round the target until it no longer does.
    Ref<GameObject> keepInSight;
    /// The hook view ("HookView", or the panel's button): the orbit moves onto `hookTarget`, this
    /// near and this high, and back to the working view on the second press.
    Ref<GameObject> hookTarget;
    float hookDistance = 12.0f;
    float hookElevation = 55.0f;

    /// Pixels of drag one second of a fully pushed stick stands for.
    static constexpr float kStickPixelsPerSecond = 900.0f;
    static constexpr const char* kStickAxisX = "OrbitHorizontal";
    static constexpr const char* kStickAxisY = "OrbitVertical";
    static constexpr const char* kZoomAxis = "Zoom";
    static constexpr const char* kHookViewAction = "HookView";
    /// Degrees per second the view turns to keep `keepInSight` in sight.
    static constexpr float kClearTurn = 90.0f;

    void OnDrag(const PointerEventData& eventData);
    static float ClampAngle(float angle, float min, float max);
    void SetRotation();
    void SetCamera();
    void ToggleHookView();
    bool inHookView() const { return hookView_; }
    /// True when a static collider stands between `keepInSight` and the orbit pose at `heading`.
    bool sightBlocked(float heading) const;

    void awake() override;
    void start() override;
    void update() override;
    void lateUpdate() override;
    static void reflect(TypeBuilder<CameraOrbit>& t);

private:
    void placeAtOrbit();
    Vec3 orbitPosition(float heading) const;
    void keepClearLine(float dt);

    bool hookView_ = false;
    CameraPullIn pullIn_;
    bool shown_ = false;
    Vec3 wantedAt_{0.0f}, shownAt_{0.0f};
    // The working view the hook view returns to.
    Ref<GameObject> workTarget_;
    float workX_ = 0.0f, workY_ = 0.0f, workDistance_ = 0.0f;
};

} // namespace gw
