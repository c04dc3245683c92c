#pragma once
// The engine's shaders are written once, in GLSL 3.30 core. The browser's WebGL 2 takes GLSL ES 3.00,
// which differs in its version line and in wanting a precision for floats, integers and samplers;
// the form a context takes is made from the one source as a program is compiled.
#include <string>

namespace gw {

class ShaderDialect {
public:
    /// `source` in GLSL ES 3.00 form: its "#version 330 core" line becomes "#version 300 es" and the
    /// default precisions follow it (high everywhere: positions span a whole level). A source with
    /// another first line is returned unchanged, for the compiler to report.
    static std::string toEs300(const std::string& source);
    /// The form the running context takes: the source itself on the desktop, ES 3.00 in the browser.
    static std::string forThisPlatform(const char* source);
};

} // namespace gw
