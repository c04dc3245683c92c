#pragma once
// What one frame draws, gathered from the scene's components: the GPU side (SceneRenderer) needs
// nothing else, so it can be driven and measured without a scene.
#include "engine/core/Math.h"
#include <vector>

namespace gw {

class GpuMesh;
class RenderTarget;
class Texture;

struct SurfaceParams {
    Color color{1.0f};
    const Texture* texture = nullptr;
    Vec2 textureOffset{0.0f};
    Vec2 textureScale{1.0f};
    bool transparent = false; // blended, drawn after opaque surfaces from back to front
    bool unlit = false;
    bool doubleSided = false;
    float alphaCutoff = 0.0f; // fragments below this alpha are dropped (cut-out textures such as arrows)
};

struct DrawItem {
    const GpuMesh* mesh = nullptr;
    Mat4 model{1.0f};
    SurfaceParams surface;
    bool castShadows = true;
    // Set for geometry already in world space that must not be culled by its mesh bounds.
    bool noCulling = false;
    // For merging surfaces that stand still (StaticBatcher): what the item comes from, only compared
    // from frame to frame and never followed, and the mesh's vertices on the CPU (nullptr: the item
    // is never merged).
    const void* source = nullptr;
    const struct MeshData* meshData = nullptr;
};

enum class CameraClear { Sky, SolidColor, DepthOnly, Nothing };

struct CameraView {
    Vec3 position{0.0f};
    Quat rotation{1, 0, 0, 0};
    float fieldOfView = 60.0f; // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f; // half the view height in world units
    Vec4 viewport{0, 0, 1, 1};     // x, y, width, height as fractions of the target, from the bottom left
    CameraClear clear = CameraClear::Sky;
    Color background{0.2f, 0.3f, 0.4f, 1.0f};
    RenderTarget* target = nullptr; // nullptr: the window
};

struct Environment {
    Vec3 sunDirection = glm::normalize(Vec3(-0.4f, -1.0f, 0.6f)); // the way sunlight travels
    Vec3 sunColor{1.0f, 0.96f, 0.88f};
    float sunIntensity = 1.0f;
    bool sunShadows = true;
    Vec3 ambientSky{0.42f, 0.46f, 0.55f};
    Vec3 ambientGround{0.25f, 0.23f, 0.2f};
    Vec3 skyTop{0.25f, 0.45f, 0.8f};
    Vec3 skyHorizon{0.7f, 0.8f, 0.9f};
    Vec3 groundColor{0.35f, 0.33f, 0.3f};
    bool fog = true;
    Vec3 fogColor{0.7f, 0.8f, 0.9f};
    float fogStart = 60.0f;
    float fogEnd = 300.0f;
};

struct RenderPacket {
    Environment environment;
    std::vector<CameraView> cameras; // drawn in this order (sorted by depth by the caller)
    std::vector<DrawItem> items;
};

/// View and projection for a camera in the game's left-handed frame, producing OpenGL clip space.
Mat4 viewMatrix(const CameraView& camera);
Mat4 projectionMatrix(const CameraView& camera, float aspect, float farClip);

} // namespace gw
