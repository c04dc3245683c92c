/*
 * Turns a camera's fields and transform into the values that drawing and coordinate conversion
 * need. view() gathers them into a CameraView, and both screen conversions build their matrices
 * from such a snapshot, so they agree with each other. Between onEnable and onDisable the
 * component is listed in the world's RenderRegistry, which is the list main() searches.
 */
#include "engine/render/Camera.h"
#include "engine/render/RenderRegistry.h"

#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"

#include <glm/gtc/matrix_inverse.hpp>

namespace gw {

void Camera::reflect(TypeBuilder<Camera>& t) {
    t.name("Camera");
    t.field("fieldOfView", &Camera::fieldOfView);
    t.field("nearClipPlane", &Camera::nearClipPlane);
    t.field("farClipPlane", &Camera::farClipPlane);
    t.field("depth", &Camera::depth);
    t.field("orthographic", &Camera::orthographic);
    t.field("orthographicSize", &Camera::orthographicSize);
    t.field("clearFlags", &Camera::clearFlags);
    t.field("backgroundColor", &Camera::backgroundColor);
    t.field("viewportRect", &Camera::viewportRect);
    t.field("targetTextureWidth", &Camera::targetTextureWidth);
    t.field("targetTextureHeight", &Camera::targetTextureHeight);
}

CameraView Camera::view() const {
    CameraView v;
    v.position = transform().position();
    v.rotation = transform().rotation();
    v.fieldOfView = fieldOfView;
    v.nearClip = nearClipPlane;
    v.farClip = farClipPlane;
    v.orthographic = orthographic;
    v.orthographicSize = orthographicSize;
    v.viewport = viewportRect;
    v.clear = clearFlags;
    v.background = backgroundColor;
    return v;
}

Vec3 Camera::worldToScreenPoint(Vec3 world, int width, int height) const {
    CameraView v = view();
    // viewportRect holds fractions of the screen measured from the bottom left, so w and h are the
    // size in pixels of this camera's part.
    float w = float(width) * viewportRect.z, h = float(height) * viewportRect.w;
    Vec4 clip = projectionMatrix(v, w / std::max(h, 1.0f), farClipPlane) * viewMatrix(v) * Vec4(world, 1.0f);
    Vec3 local = glm::inverse(transform().rotation()) * (world - transform().position());
    // A point level with the camera has w near 0 in perspective; the floor keeps the division
    // finite.
    if (std::abs(clip.w) < 1e-6f) clip.w = 1e-6f;
    Vec2 ndc = Vec2(clip) / clip.w;
    float x = float(width) * viewportRect.x + (ndc.x * 0.5f + 0.5f) * w;
    // Clip space grows upwards but screen y grows downwards: with a full viewport 600 high, ndc.y
    // 0.5 gives 450 from the bottom, returned as 150.
    float yFromBottom = float(height) * viewportRect.y + (ndc.y * 0.5f + 0.5f) * h;
    return {x, float(height) - yFromBottom, local.z};
}

Ray Camera::screenPointToRay(Vec2 screen, int width, int height) const {
    CameraView v = view();
    float w = float(width) * viewportRect.z, h = float(height) * viewportRect.w;
    float nx = ((screen.x - float(width) * viewportRect.x) / std::max(w, 1.0f)) * 2.0f - 1.0f;
    float ny =
        (((float(height) - screen.y) - float(height) * viewportRect.y) / std::max(h, 1.0f)) * 2.0f - 1.0f;
    Mat4 inv = glm::inverse(projectionMatrix(v, w / std::max(h, 1.0f), farClipPlane) * viewMatrix(v));
    // The same pixel is unprojected at both ends of clip depth, so the ray starts on the near
    // plane, and orthographic cameras need no separate case.
    Vec4 a = inv * Vec4(nx, ny, -1, 1), b = inv * Vec4(nx, ny, 1, 1);
    Vec3 nearPoint = Vec3(a) / a.w, farPoint = Vec3(b) / b.w;
    return {nearPoint, glm::normalize(farPoint - nearPoint)};
}

Camera* Camera::main(World& world) {
    Camera* best = nullptr;
    for (Camera* c : RenderRegistry::of(world).active<Camera>()) {
        // Skipped before the tag test, so a tagged camera that draws into a texture is not
        // returned. Equal depths keep the first one listed; with no window camera the result is
        // null.
        if (c->rendersToTexture()) continue;
        if (c->gameObject().compareTag("MainCamera")) return c;
        if (!best || c->depth < best->depth) best = c;
    }
    return best;
}

void Camera::onEnable() {
    RenderRegistry::of(world()).enlist(*this);
}

void Camera::onDisable() {
    if (auto* registry = world().service<RenderRegistry>()) registry->delist(*this);
}

} // namespace gw
