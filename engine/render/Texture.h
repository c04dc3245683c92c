#pragma once
// A 2D RGBA texture, repeating and mip-mapped, made from an Image.
#include "engine/render/GlApi.h"
#include "engine/render/Image.h"

namespace gw {

class Texture {
public:
    explicit Texture(const Image& image, bool repeat = true);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    GLuint id() const { return id_; }
    int width() const { return width_; }
    int height() const { return height_; }
    void bind(int unit) const;

private:
    GLuint id_ = 0;
    int width_ = 0, height_ = 0;
};

} // namespace gw
