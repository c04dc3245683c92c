#pragma once
// Depth map seen from the sun, sampled with hardware depth comparison: smoothed (the GL blends the
// four nearest comparisons) or hard-edged (one comparison, cheaper on a software rasteriser).
#include "engine/render/GlApi.h"

namespace gw {

class ShadowMap {
public:
    ShadowMap(int size, bool smooth);
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    int size() const { return size_; }
    bool smooth() const { return smooth_; }
    void bindForDrawing() const;
    void bindTexture(int unit) const;

private:
    int size_;
    bool smooth_;
    GLuint fbo_ = 0, depth_ = 0;
};

} // namespace gw
