/*
 * Uploads an Image as an RGBA8 texture with a full mipmap chain and owns the GL name until
 * destruction. Construction, binding and destruction all need a current GL context. The
 * constructor leaves no 2D texture bound on the active unit, while bind() leaves its own unit
 * active.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <vector>

namespace gw {

Texture::Texture(const Image& image, bool repeat) : width_(image.width), height_(image.height) {
    glGenTextures(1, &id_);
    glBindTexture(GL_TEXTURE_2D, id_);
    // Images are stored from the top row; GL's first row is v = 0, so flip to keep v growing upwards.
    std::vector<std::uint8_t> flipped(image.rgba.size());
    std::size_t row = std::size_t(image.width) * 4;
    // With a height of 3, output row 0 is copied from image row 2, and row 2 from row 0.
    for (int y = 0; y < image.height; ++y)
        std::copy_n(&image.rgba[std::size_t(image.height - 1 - y) * row], row,
                    &flipped[std::size_t(y) * row]);
    // Rows are packed without padding; this is context-wide state and stays at 1 for later
    // uploads.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 flipped.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glBindTexture(GL_TEXTURE_2D, 0);
}

Texture::~Texture() {
    if (id_) glDeleteTextures(1, &id_);
}

void Texture::bind(int unit) const {
    glActiveTexture(GLenum(GL_TEXTURE0 + unit));
    glBindTexture(GL_TEXTURE_2D, id_);
}

} // namespace gw
