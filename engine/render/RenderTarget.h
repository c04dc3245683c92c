#pragma once
// An offscreen colour + depth buffer: the scaled/multisampled scene buffer and camera render textures
// (the map view) both use it. colorTexture() is a plain texture UI images can show.
#include "engine/render/GlApi.h"

namespace gw {

class RenderTarget {
public:
    RenderTarget(int width, int height, int samples = 0);
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    int samples() const { return samples_; }
    // Binds the buffer that drawing goes to.
    void bindForDrawing() const;
    // Makes colorTexture() up to date after multisampled drawing (no-op without multisampling).
    void resolve() const;
    GLuint colorTexture() const { return colorTexture_; }
    GLuint resolvedFramebuffer() const { return samples_ > 0 ? resolveFbo_ : fbo_; }
    // Copies the resolved colour into another framebuffer (0 = the window), scaling with filtering.
    void blitTo(GLuint framebuffer, int x, int y, int width, int height) const;

private:
    int width_, height_, samples_;
    GLuint fbo_ = 0, colorBuffer_ = 0, depthBuffer_ = 0;
    GLuint resolveFbo_ = 0, colorTexture_ = 0;
};

} // namespace gw
