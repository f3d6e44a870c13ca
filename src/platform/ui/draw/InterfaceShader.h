#pragma once
#include "platform/render/Shaders.h"

#include <string>

namespace cr {

// The interface's one program, written once for GLSL 3.30 core and GLSL ES 3.00: textured,
// tinted triangles in screen pixels. Per vertex: location 0 the position (pixels from the
// bottom-left corner), 1 the texture coordinates, 2 the colour (rgba, premultiplied by its
// alpha). Uniforms: uScreenSize (pixels), uTexture (sampler2D, unit 0, premultiplied rgba).
// Drawn with premultiplied blending (one, one minus source alpha).
std::string InterfaceShaderSource(ShaderStage stage, GlslDialect dialect);

// Compiles and links the program in the current GL context. Returns it, or an empty one and sets
// `error` to the compiler's log (stage and dialect named).
GlProgram CompileInterfaceProgram(GlslDialect dialect, std::string& error);

inline constexpr unsigned kInterfaceAttributePosition = 0;
inline constexpr unsigned kInterfaceAttributeUv = 1;
inline constexpr unsigned kInterfaceAttributeColor = 2;

} // namespace cr
