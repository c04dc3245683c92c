#pragma once
// A view of the scene. Several may draw at once: lower depth first (a later one with clear "depth"
// draws over it); one with a target size draws into its own texture instead (the map view).
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/RenderEnums.h"

namespace gw {

struct Ray {
    Vec3 origin{0.0f};
    Vec3 direction{0, 0, 1};
};

class Camera : public Component {
public:
    static void reflect(TypeBuilder<Camera>& t);
    // Joins the renderer's lists while active and enabled (RenderRegistry).
    void onEnable() override;
    void onDisable() override;

    float fieldOfView = 60.0f; // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float depth = 0.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;
    CameraClear clearFlags = CameraClear::Sky;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
    Vec4 viewportRect{0, 0, 1, 1};
    // Both above 0: the camera renders into a texture of this size (see Renderer::cameraTexture).
    int targetTextureWidth = 0;
    int targetTextureHeight = 0;

    bool rendersToTexture() const { return targetTextureWidth > 0 && targetTextureHeight > 0; }
    // The GPU-side description for a target of the given pixel size.
    CameraView view() const;
    // Screen points are in pixels from the top left of a screen of width x height pixels; the returned
    // z is the distance in front of the camera (negative behind it).
    Vec3 worldToScreenPoint(Vec3 world, int width, int height) const;
    Ray screenPointToRay(Vec2 screen, int width, int height) const;

    // The camera tagged "MainCamera" if one is active, else the active window camera of lowest depth.
    static Camera* main(World& world);
};

} // namespace gw
