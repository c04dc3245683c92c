#pragma once
// Draws a RenderPacket with OpenGL: shadow pass, sky, opaque then transparent surfaces, for every camera;
// the 3D scene goes through an offscreen buffer so the quality preset can scale and multisample it.
#include "engine/render/QualityPreset.h"
#include "engine/render/RenderPacket.h"
#include <algorithm>
#include <memory>
#include <vector>

namespace gw {

class GpuMesh;
class LitPrograms;
class RenderTarget;
class ShaderProgram;
class ShadowMap;
class Texture;

struct RenderStats {
    int drawCalls = 0;
    int culled = 0;
    int shadowCasters = 0;
};

class SceneRenderer {
public:
    // Needs a current GL 3.3 context; throws std::runtime_error if a shader does not build.
    SceneRenderer();
    ~SceneRenderer();

    void setQuality(const QualityPreset& quality) { quality_ = quality; }
    // The fraction (per side, 0.1 to 1) of the preset's scene resolution to draw at; the window and
    // the picture on it keep their size.
    void setResolutionFactor(float factor) { resolutionFactor_ = std::clamp(factor, 0.1f, 1.0f); }
    float resolutionFactor() const { return resolutionFactor_; }
    const QualityPreset& quality() const { return quality_; }
    // Draws into the window's framebuffer 0 of the given pixel size; overlays come after.
    void render(const RenderPacket& packet, int windowWidth, int windowHeight);
    const RenderStats& stats() const { return stats_; }
    // Draws a few tiny surfaces in every combination a frame can use at the current quality (opaque
    // and blended, textured or not, lit or unlit, cut out or not, one- and two-sided, casting
    // shadows, under the sky, into the window's buffer and into a camera texture), so that the
    // driver has built its code for each before a scene needs it. Leaves the window's back buffer
    // undefined.
    void warmUp(int windowWidth, int windowHeight, const std::vector<const Texture*>& textures = {});

private:
    void renderCamera(const RenderPacket& packet, const CameraView& camera, int x, int y, int w, int h,
                      bool shadows, const Mat4& lightViewProj);
    Mat4 renderShadows(const RenderPacket& packet, const CameraView& mainCamera);

    QualityPreset quality_ = QualityPreset::forLevel(1);
    float resolutionFactor_ = 1.0f;
    std::unique_ptr<LitPrograms> lit_;
    std::unique_ptr<ShaderProgram> depth_, sky_, present_;
    std::unique_ptr<ShadowMap> shadowMap_;
    std::unique_ptr<RenderTarget> sceneTarget_;
    int sceneSamples_ = -1; // as requested; the driver may give fewer
    unsigned emptyVao_ = 0;
    std::unique_ptr<GpuMesh> warmMesh_;
    std::unique_ptr<Texture> warmTexture_;
    std::unique_ptr<RenderTarget> warmTarget_;
    RenderStats stats_;
};

} // namespace gw
