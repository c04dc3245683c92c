#include "engine/render/SceneRenderer.h"

#include "engine/render/GpuMesh.h"
#include "engine/render/LitPrograms.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/RenderShaders.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/ShadowMap.h"
#include "engine/render/Texture.h"

#include "engine/render/GlApi.h"
#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace gw {

Mat4 viewMatrix(const CameraView& camera) {
    Vec3 forward = camera.rotation * Vec3(0, 0, 1);
    Vec3 up = camera.rotation * Vec3(0, 1, 0);
    // The game's frame is left-handed; the LH view keeps +Z in front of the camera and GL's clip space
    // comes out of the LH projection, so no axis of the game's data is ever flipped.
    return glm::lookAtLH(camera.position, camera.position + forward, up);
}

Mat4 projectionMatrix(const CameraView& camera, float aspect, float farClip) {
    float nearClip = std::max(camera.nearClip, 0.001f);
    farClip = std::max(farClip, nearClip + 0.01f);
    if (camera.orthographic) {
        float h = camera.orthographicSize;
        return glm::orthoLH_NO(-h * aspect, h * aspect, -h, h, nearClip, farClip);
    }
    float fov = glm::radians(std::clamp(camera.fieldOfView, 1.0f, 179.0f));
    return glm::perspectiveLH_NO(fov, std::max(aspect, 0.001f), nearClip, farClip);
}

namespace {

constexpr int kTextureUnit = 0;
constexpr int kShadowUnit = 1;

struct Frustum {
    std::array<Vec4, 6> planes;
    explicit Frustum(const Mat4& m) {
        Vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]);
        Vec4 r1(m[0][1], m[1][1], m[2][1], m[3][1]);
        Vec4 r2(m[0][2], m[1][2], m[2][2], m[3][2]);
        Vec4 r3(m[0][3], m[1][3], m[2][3], m[3][3]);
        planes = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
        for (auto& p : planes)
            p /= glm::length(Vec3(p));
    }
    bool sphereVisible(Vec3 c, float r) const {
        for (const auto& p : planes)
            if (glm::dot(Vec3(p), c) + p.w < -r) return false;
        return true;
    }
};

float maxScale(const Mat4& m) {
    return std::max({glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))});
}

bool visible(const DrawItem& item, const Frustum& f) {
    if (item.noCulling) return true;
    Vec3 c(item.model[3]);
    return f.sphereVisible(c, item.mesh->boundingRadius() * maxScale(item.model));
}

} // namespace

SceneRenderer::SceneRenderer() {
    lit_ = std::make_unique<LitPrograms>();
    depth_ = std::make_unique<ShaderProgram>("shadow depth", RenderShaders::depthVertex,
                                             RenderShaders::depthFragment);
    sky_ = std::make_unique<ShaderProgram>("sky", RenderShaders::skyVertex, RenderShaders::skyFragment);
    present_ = std::make_unique<ShaderProgram>("present", RenderShaders::presentVertex,
                                               RenderShaders::presentFragment);
    glGenVertexArrays(1, &emptyVao_);
}

SceneRenderer::~SceneRenderer() {
    if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
}

void SceneRenderer::warmUp(int windowWidth, int windowHeight, const std::vector<const Texture*>& textures) {
    if (!warmMesh_) {
        warmMesh_ = std::make_unique<GpuMesh>(MeshBuilder::box(Vec3(1.0f)));
        Image white(4, 4);
        std::fill(white.rgba.begin(), white.rgba.end(), std::uint8_t(255));
        warmTexture_ = std::make_unique<Texture>(white);
        warmTarget_ = std::make_unique<RenderTarget>(8, 8);
    }
    RenderPacket packet;
    CameraView toTexture;
    toTexture.position = Vec3(0, 0, -5);
    toTexture.target = warmTarget_.get();
    // The window's camera covers a few pixels only: the driver's code depends on the states, not on
    // how much is drawn.
    CameraView window = toTexture;
    window.target = nullptr;
    window.viewport = Vec4(0, 0, 0.02f, 0.02f);
    packet.cameras = {toTexture, window};
    // The driver's code also depends on how a texture is sampled (its size, mipmaps, wrapping), so
    // each texture the scenes use is drawn with too.
    std::vector<const Texture*> samples = {nullptr, warmTexture_.get()};
    samples.insert(samples.end(), textures.begin(), textures.end());
    for (int blended = 0; blended < 2; ++blended)
        for (const Texture* texture : samples)
            for (int unlit = 0; unlit < 2; ++unlit)
                for (int cutOut = 0; cutOut <= (texture ? 1 : 0); ++cutOut) {
                    const int textured = texture ? 1 : 0;
                    DrawItem item;
                    item.mesh = warmMesh_.get();
                    item.surface.transparent = blended;
                    item.surface.texture = texture;
                    item.surface.unlit = unlit;
                    item.surface.alphaCutoff = cutOut ? 0.5f : 0.0f;
                    item.surface.doubleSided = (blended + textured + unlit) % 2;
                    item.castShadows = !blended;
                    packet.items.push_back(item);
                }
    render(packet, windowWidth, windowHeight);
}

Mat4 SceneRenderer::renderShadows(const RenderPacket& packet, const CameraView& cam) {
    const Environment& env = packet.environment;
    float radius = quality_.shadowDistance * 0.5f;
    Vec3 forward = cam.rotation * Vec3(0, 0, 1);
    Vec3 center = cam.position + forward * radius;
    Vec3 dir = glm::normalize(env.sunDirection);
    Vec3 up = std::abs(dir.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
    float depthRange = radius * 6.0f;
    Mat4 lightView = glm::lookAtLH(Vec3(0), dir, up);
    // Snap the centre to whole shadow-map texels so the edges do not crawl as the camera moves.
    float texel = 2.0f * radius / float(shadowMap_->size());
    Vec3 ls = Vec3(lightView * Vec4(center, 1));
    ls.x = std::floor(ls.x / texel) * texel;
    ls.y = std::floor(ls.y / texel) * texel;
    Mat4 proj = glm::orthoLH_NO(ls.x - radius, ls.x + radius, ls.y - radius, ls.y + radius,
                                ls.z - depthRange * 0.5f, ls.z + depthRange * 0.5f);
    Mat4 lightViewProj = proj * lightView;

    shadowMap_->bindForDrawing();
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE); // thin parts (planes, road strips) must cast too
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    depth_->use();
    depth_->set("uLightViewProj", lightViewProj);
    Frustum f(lightViewProj);
    for (const auto& item : packet.items) {
        if (!item.castShadows || item.surface.transparent || !item.mesh) continue;
        if (!visible(item, f)) continue;
        depth_->set("uModel", item.model);
        item.mesh->draw();
        ++stats_.shadowCasters;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    return lightViewProj;
}

void SceneRenderer::render(const RenderPacket& packet, int windowWidth, int windowHeight) {
    stats_ = {};
    if (windowWidth <= 0 || windowHeight <= 0) return;

    // With no surfaces at all (a menu over the sky) the window's cameras draw straight into the window:
    // the offscreen buffer would only add a copy of a picture that needs no scaling or multisampling.
    const bool direct = packet.items.empty();
    bool shadows =
        !direct && packet.environment.sunShadows && quality_.shadowMapSize > 0 && quality_.shadowDistance > 0;
    int sceneW = std::max(1, int(std::lround(float(windowWidth) * quality_.resolutionScale)));
    int sceneH = std::max(1, int(std::lround(float(windowHeight) * quality_.resolutionScale)));
    // The buffer keeps the preset's size; a smaller resolution factor draws into its lower left.
    const int drawnW = std::clamp(int(std::lround(float(sceneW) * resolutionFactor_)), 1, sceneW);
    const int drawnH = std::clamp(int(std::lround(float(sceneH) * resolutionFactor_)), 1, sceneH);
    if (!direct && (!sceneTarget_ || sceneTarget_->width() != sceneW || sceneTarget_->height() != sceneH ||
                    sceneSamples_ != quality_.msaaSamples)) {
        sceneTarget_ = std::make_unique<RenderTarget>(sceneW, sceneH, quality_.msaaSamples);
        sceneSamples_ = quality_.msaaSamples;
    }
    if (shadows && (!shadowMap_ || shadowMap_->size() != quality_.shadowMapSize ||
                    shadowMap_->smooth() != quality_.smoothShadows))
        shadowMap_ = std::make_unique<ShadowMap>(quality_.shadowMapSize, quality_.smoothShadows);
    if (!shadows) shadowMap_.reset();

    // The window first gets a neutral colour so a frame without any camera is not garbage; when the
    // offscreen picture is copied over all of it, that copy is the clear.
    const bool coversWindow = !direct && std::any_of(packet.cameras.begin(), packet.cameras.end(),
                                                     [](auto& c) { return !c.target; });
    if (!coversWindow) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, windowWidth, windowHeight);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

    bool sceneUsed = false;
    Mat4 lightViewProj(1.0f);
    bool shadowsDrawn = false;
    for (const auto& camera : packet.cameras) {
        if (shadows && !shadowsDrawn) {
            // The shadow map follows the first camera that draws to the window (the main view).
            const CameraView* main = &camera;
            for (const auto& c : packet.cameras)
                if (!c.target) {
                    main = &c;
                    break;
                }
            lightViewProj = renderShadows(packet, *main);
            shadowsDrawn = true;
        }
        if (direct && !camera.target) {
            // The window was cleared above, like the offscreen buffer would have been.
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            int x = int(std::lround(camera.viewport.x * float(windowWidth)));
            int y = int(std::lround(camera.viewport.y * float(windowHeight)));
            int w = int(std::lround(camera.viewport.z * float(windowWidth)));
            int h = int(std::lround(camera.viewport.w * float(windowHeight)));
            if (w > 0 && h > 0) renderCamera(packet, camera, x, y, w, h, false, lightViewProj);
            glDisable(GL_SCISSOR_TEST);
            continue;
        }
        RenderTarget* target = camera.target ? camera.target : sceneTarget_.get();
        if (!camera.target && !sceneUsed) {
            // Cameras that clear only depth still need a defined colour under them.
            target->bindForDrawing();
            glClearColor(0, 0, 0, 1);
            glDepthMask(GL_TRUE);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            sceneUsed = true;
        }
        target->bindForDrawing();
        const float tw = float(camera.target ? target->width() : drawnW);
        const float th = float(camera.target ? target->height() : drawnH);
        int x = int(std::lround(camera.viewport.x * tw));
        int y = int(std::lround(camera.viewport.y * th));
        int w = int(std::lround(camera.viewport.z * tw));
        int h = int(std::lround(camera.viewport.w * th));
        if (w <= 0 || h <= 0) continue;
        // The shadow map covers the ground around the main view; a camera drawing into a texture
        // (the map) looks at more than that and goes without.
        renderCamera(packet, camera, x, y, w, h, shadows && !camera.target, lightViewProj);
        // Blits obey the scissor box; the camera's viewport must not crop the copies.
        glDisable(GL_SCISSOR_TEST);
        if (camera.target) camera.target->resolve();
    }
    if (sceneUsed) {
        sceneTarget_->resolve();
        // Drawn as one textured triangle rather than blitted: the software rasteriser's blit takes a
        // general path several milliseconds slower over a window's worth of pixels.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, windowWidth, windowHeight);
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        glDepthMask(GL_FALSE);
        present_->use();
        present_->set("uScene", kTextureUnit);
        present_->set("uUvScale", Vec2(float(drawnW) / float(sceneW), float(drawnH) / float(sceneH)));
        // Half a texel in from the drawn part's edge, so filtering never reaches the undrawn part.
        present_->set("uUvMax",
                      Vec2((float(drawnW) - 0.5f) / float(sceneW), (float(drawnH) - 0.5f) / float(sceneH)));
        glActiveTexture(GL_TEXTURE0 + kTextureUnit);
        glBindTexture(GL_TEXTURE_2D, sceneTarget_->colorTexture());
        glBindVertexArray(emptyVao_);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, windowWidth, windowHeight);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    glUseProgram(0);
}

void SceneRenderer::renderCamera(const RenderPacket& packet, const CameraView& camera, int x, int y, int w,
                                 int h, bool shadows, const Mat4& lightViewProj) {
    const Environment& env = packet.environment;
    glViewport(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    float aspect = float(w) / float(h);
    float farClip = std::min(camera.farClip, quality_.drawDistance);
    Mat4 view = viewMatrix(camera);
    Mat4 proj = projectionMatrix(camera, aspect, farClip);
    Mat4 viewProj = proj * view;

    glDepthMask(GL_TRUE);
    switch (camera.clear) {
    case CameraClear::Sky:
        glClear(GL_DEPTH_BUFFER_BIT);
        break;
    case CameraClear::SolidColor:
        glClearColor(camera.background.r, camera.background.g, camera.background.b, camera.background.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        break;
    case CameraClear::DepthOnly:
        glClear(GL_DEPTH_BUFFER_BIT);
        break;
    case CameraClear::Nothing:
        break;
    }
    Vec3 sunColor = env.sunColor * env.sunIntensity;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glFrontFace(GL_CW); // the game's triangles wind clockwise seen from the front in GL's window space

    const bool sampleShadows = shadows && shadowMap_;
    const int taps = sampleShadows ? std::max(1, quality_.shadowFilterTaps | 1) : 0;
    if (shadowMap_) shadowMap_->bindTexture(kShadowUnit);
    ShaderProgram* current = nullptr;
    std::vector<const ShaderProgram*> prepared;
    auto variantOf = [&](const SurfaceParams& s) {
        return LitVariant{s.texture != nullptr, s.alphaCutoff > 0.0f, s.unlit, taps};
    };
    // Switches to the surface's program; the first time in this view it also gets the view's values.
    auto use = [&](const SurfaceParams& s) -> ShaderProgram& {
        ShaderProgram& p = lit_->get(variantOf(s));
        if (&p == current) return p;
        p.use();
        current = &p;
        if (std::find(prepared.begin(), prepared.end(), &p) != prepared.end()) return p;
        prepared.push_back(&p);
        p.set("uViewProj", viewProj);
        p.set("uLightViewProj", lightViewProj);
        p.set("uToSun", -glm::normalize(env.sunDirection));
        p.set("uSunColor", sunColor);
        p.set("uAmbientSky", env.ambientSky);
        p.set("uAmbientGround", env.ambientGround);
        p.set("uCameraPos", camera.position);
        p.set("uFogColor", env.fogColor);
        p.set("uFogStart", env.fogStart);
        // Fog reaches full strength no later than the draw distance, so clipped objects fade out.
        p.set("uFogScale",
              env.fog ? 1.0f / std::max(std::min(env.fogEnd, farClip) - env.fogStart, 0.001f) : 0.0f);
        p.set("uTexture", kTextureUnit);
        p.set("uShadowMap", kShadowUnit);
        p.set("uShadowTexel", shadowMap_ ? 1.0f / float(shadowMap_->size()) : 0.0f);
        return p;
    };

    Frustum frustum(viewProj);
    struct Queued {
        int program;
        float distance;
        const DrawItem* item;
    };
    std::vector<Queued> opaque, transparent;
    // How many pixels of this view one metre at one metre's distance spans (at any distance in an
    // orthographic view): a surface whose bounds come out under the preset's smallest radius is
    // skipped, since it costs a draw like any other and shows as a speck.
    const float pixelsPerMetre =
        camera.orthographic
            ? float(h) * 0.5f / std::max(camera.orthographicSize, 1e-3f)
            : float(h) * 0.5f / std::tan(glm::radians(std::clamp(camera.fieldOfView, 1.0f, 179.0f)) * 0.5f);
    for (const auto& item : packet.items) {
        if (!item.mesh || item.mesh->indexCount() == 0) continue;
        if (!visible(item, frustum)) {
            ++stats_.culled;
            continue;
        }
        float d = glm::length(Vec3(item.model[3]) - camera.position);
        if (quality_.smallestPixelRadius > 0.0f && !item.noCulling) {
            float radius = item.mesh->boundingRadius() * maxScale(item.model) * pixelsPerMetre;
            if (radius < quality_.smallestPixelRadius * (camera.orthographic ? 1.0f : std::max(d, 1e-3f))) {
                ++stats_.culled;
                continue;
            }
        }
        (item.surface.transparent ? transparent : opaque)
            .push_back({variantOf(item.surface).key(), d, &item});
    }
    // Opaque surfaces by program, then front to back so the depth test rejects hidden pixels before
    // they are shaded; blending needs back to front whatever the program.
    std::sort(opaque.begin(), opaque.end(), [](const Queued& a, const Queued& b) {
        return a.program != b.program ? a.program < b.program : a.distance < b.distance;
    });
    std::sort(transparent.begin(), transparent.end(),
              [](const Queued& a, const Queued& b) { return a.distance > b.distance; });

    const Texture* boundTexture = nullptr;
    auto draw = [&](const DrawItem& item) {
        const SurfaceParams& s = item.surface;
        if (s.doubleSided)
            glDisable(GL_CULL_FACE);
        else
            glEnable(GL_CULL_FACE);
        ShaderProgram& p = use(s);
        p.set("uModel", item.model);
        p.set("uNormalMatrix", glm::transpose(glm::inverse(glm::mat3(item.model))));
        p.set("uColor", s.color);
        p.set("uUvOffset", s.textureOffset);
        p.set("uUvScale", s.textureScale);
        p.set("uAlphaCutoff", s.alphaCutoff);
        if (s.texture && s.texture != boundTexture) {
            s.texture->bind(kTextureUnit);
            boundTexture = s.texture;
        }
        item.mesh->draw();
        ++stats_.drawCalls;
    };
    glDisable(GL_BLEND);
    for (const auto& q : opaque)
        draw(*q.item);

    if (camera.clear == CameraClear::Sky) {
        // Only where no opaque surface is: the sky lies on the far plane and writes no depth.
        glDisable(GL_CULL_FACE);
        glDepthMask(GL_FALSE);
        sky_->use();
        current = nullptr;
        sky_->set("uInvViewProj", glm::inverse(viewProj));
        sky_->set("uSkyTop", env.skyTop);
        sky_->set("uSkyHorizon", env.fog ? env.fogColor : env.skyHorizon);
        sky_->set("uGround", env.groundColor);
        sky_->set("uSunDirection", env.sunDirection);
        sky_->set("uSunColor", sunColor);
        glBindVertexArray(emptyVao_);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++stats_.drawCalls;
    }

    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (const auto& q : transparent)
        draw(*q.item);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glActiveTexture(GL_TEXTURE0);
}

} // namespace gw
