#pragma once
// GLSL 3.30 sources of the renderer's programs.
namespace gw::RenderShaders {

extern const char* const litVertex;
extern const char* const litFragment;
extern const char* const depthVertex;
extern const char* const depthFragment;
extern const char* const skyVertex;
extern const char* const skyFragment;
extern const char* const presentVertex;
extern const char* const presentFragment;

} // namespace gw::RenderShaders
