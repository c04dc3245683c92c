#pragma once
// Depth map seen from the sun, sampled with hardware depth comparison.
#include <epoxy/gl.h>

namespace gw {

class ShadowMap {
public:
    explicit ShadowMap(int size);
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    int size() const { return size_; }
    void bindForDrawing() const;
    void bindTexture(int unit) const;

private:
    int size_;
    GLuint fbo_ = 0, depth_ = 0;
};

} // namespace gw
