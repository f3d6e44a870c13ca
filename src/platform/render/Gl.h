#pragma once
// The one place that says where the GL functions come from: OpenGL ES 3.0 (WebGL 2) headers in
// the browser build, libepoxy's loader on the desktop. Every GL call and shader stays within
// what OpenGL ES 3.0 also has, so the same code runs on both.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
