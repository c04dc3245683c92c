#pragma once
// The OpenGL entry points: OpenGL 3.3 core through libepoxy on the desktop, WebGL 2 (OpenGL ES 3.0)
// in the browser build. Where ES 3.0 lacks a desktop call the engine makes, its callers say what
// they do instead (ShadowMap, Screenshot, Window).
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
