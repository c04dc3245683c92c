/*
 * Reads a framebuffer's pixels back from OpenGL into a top-down, opaque RGBA image, and separately
 * encodes an image as a PNG file, reporting failure through the return value and an optional
 * message.
 */
#include "engine/render/Screenshot.h"

#include <stb_image_write.h>

#include <cerrno>
#include <cstring>
#include <fstream>

namespace gw {

Image Screenshot::capture(GLuint framebuffer, int width, int height) {
    Image bottomUp(width, height);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    if (framebuffer == 0) glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.rgba.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    Image img(width, height);
    // OpenGL hands over the bottom row first, so rows are copied in reverse: with height 3, output
    // row 0 comes from row 2 and output row 2 from row 0.
    std::size_t row = std::size_t(width) * 4;
    for (int y = 0; y < height; ++y)
        std::memcpy(&img.rgba[std::size_t(y) * row], &bottomUp.rgba[std::size_t(height - 1 - y) * row], row);
    // The window has no meaningful alpha; a screenshot should be opaque.
    for (std::size_t i = 3; i < img.rgba.size(); i += 4)
        img.rgba[i] = 255;
    return img;
}

bool Screenshot::writePng(const Image& image, const std::string& path, std::string* error) {
    if (image.empty()) {
        if (error) *error = "cannot write screenshot " + path + ": the image is empty";
        return false;
    }
    {
        // stb reports no reason; open the file first so the error can name one.
        std::ofstream probe(path, std::ios::binary | std::ios::trunc);
        if (!probe) {
            if (error) *error = "cannot write screenshot " + path + ": " + std::strerror(errno);
            return false;
        }
    }
    // The probe stream closed at the end of its scope, so stb can open the path again. The last
    // argument is the stride in bytes, four per pixel.
    if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4)) {
        if (error) *error = "cannot write screenshot " + path + ": PNG encoding failed";
        return false;
    }
    return true;
}

} // namespace gw
