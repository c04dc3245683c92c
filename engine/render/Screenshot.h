#pragma once
// Saving what the window shows as a PNG.
#include "engine/render/GlApi.h"
#include "engine/render/Image.h"
#include <string>

namespace gw {

class Screenshot {
public:
    // Reads the colour of `framebuffer` (0 = the window's back buffer) into an image, top row first.
    static Image capture(GLuint framebuffer, int width, int height);
    // Writes the image as PNG; returns false and fills error (naming the path) when it cannot.
    static bool writePng(const Image& image, const std::string& path, std::string* error = nullptr);
};

} // namespace gw
