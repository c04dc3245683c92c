/*
 * Swaps a desktop version line for an ES header in Emscripten builds; other builds get the text
 * back as written.
 */
#include "engine/render/ShaderDialect.h"

namespace gw {

std::string ShaderDialect::toEs300(const std::string& source) {
    static const std::string desktop = "#version 330 core";
    if (source.compare(0, desktop.size(), desktop) != 0) return source;
    std::size_t lineEnd = source.find('\n');
    // Without a newline, npos + 1 would wrap to 0 and substr would repeat the whole source.
    std::string rest = lineEnd == std::string::npos ? std::string() : source.substr(lineEnd + 1);
    return "#version 300 es\n"
           "precision highp float;\n"
           "precision highp int;\n"
           "precision highp sampler2D;\n"
           "precision highp sampler2DShadow;\n" +
           rest;
}

std::string ShaderDialect::forThisPlatform(const char* source) {
#ifdef __EMSCRIPTEN__
    return toEs300(source);
#else
    return source;
#endif
}

} // namespace gw
