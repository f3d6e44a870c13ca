#pragma once
#include <string>

namespace cr {

// The GLSL dialect a shader is compiled as: desktop GL 3.3 core (the window and offscreen runs)
// or GLSL ES 3.00 (the phone's browser later). The sources are one text with a dialect prelude.
enum class GlslDialect { Core330, Es300 };

enum class ShaderStage { Vertex, Fragment };

// The lit, fogged surface shader's source for one stage in one dialect.
//
// Vertex inputs: location 0 position, 1 normal (object space). Uniforms: uModel, uViewProjection
// (mat4), uNormalMatrix (mat3), uColor (rgba), uSunDirection (world, towards the light), uSunColor,
// uAmbient, uEmission (rgb, added unlit), uCameraPosition, uFogColor, uFogStart, uFogEnd (metres).
std::string LitShaderSource(ShaderStage stage, GlslDialect dialect);

// Compiles and links the lit shader in the current GL context. Returns the program, or 0 and sets
// `error` to the compiler's log (stage and dialect named).
unsigned CompileLitProgram(GlslDialect dialect, std::string& error);

} // namespace cr
