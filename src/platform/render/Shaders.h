#pragma once
#include "platform/render/GlObject.h"

#include <string>

namespace cr {

// The GLSL dialect a shader is compiled as: desktop GL 3.3 core (the window and offscreen runs)
// or GLSL ES 3.00 (the phone's browser later). The sources are one text with a dialect prelude.
enum class GlslDialect { Core330, Es300 };

// The dialect of this build's GL: GLSL ES 3.00 in the browser (WebGL 2), 3.3 core elsewhere.
#ifdef __EMSCRIPTEN__
inline constexpr GlslDialect kBuildDialect = GlslDialect::Es300;
#else
inline constexpr GlslDialect kBuildDialect = GlslDialect::Core330;
#endif

enum class ShaderStage { Vertex, Fragment };

// The renderer's programs.
//
// Surface: instanced, lit and fogged. Per vertex: location 0 position, 1 normal (object space),
// 2 texture coordinates. Per instance: 3…6 the model matrix's columns, 7 the colour (rgba), 8 the
// emission (rgb, added unlit; a the share of the fog that covers the surface), 9 the texture
// offset. Uniforms: uViewProjection, uShadowMatrix
// (world to shadow-map texture space, mat4), uTexture (sampler2D, unit 0: the material's picture,
// or for a surface without one a white texture with the pictures' sampler settings), uShadowMap
// (sampler2DShadow, unit 1, compared and filtered), uShadowsOn (0 or 1), uSunDirection
// (world, towards the light), uSunColor, uAmbient, uCameraPosition, uFogColor, uFogStart,
// uFogEnd (metres), and per light slot i < kMaxShaderLights (an unused slot is black): uLightPosition[i] (xyz, w =
// 1 / range in metres), uLightDirection[i] (xyz the cone's axis, w = the slope of the cone's
// ramp against the cosine to the axis; 0 for a point light), uLightColor[i] (rgb × intensity,
// w = the ramp's offset: the ramp is clamp(cosine × slope + offset, 0, 1), smoothed; 1 for a
// point light).
//
// SurfaceWithoutLights: the surface program without the spot and point lights (their uniforms
// are absent), for the surfaces no lamp reaches; cheaper per pixel. Surfaces with and without a
// picture share one program: a software renderer compiles each program anew for every kind of
// texture and blending it is drawn with, at the first draw, and each compilation delayed the
// first frame by about a tenth of a second.
//
// ShadowDepth: the surface's vertex inputs (position and model matrix), drawn from the sun with
// uViewProjection; writes depth only.
//
// Sky: a convex polygon on the far plane, drawn as a triangle fan whose corners (screen
// coordinates, -1 … 1, at most five) are uCorners[gl_VertexID] (no vertex inputs), with
// uInverseViewProjection, uCameraPosition, uSkyColor and uHorizonColor: the horizon colour at and
// below the horizon, blending into the sky colour above it.
enum class ShaderProgram { Surface, SurfaceWithoutLights, ShadowDepth, Sky };

// Attribute locations of the surface and shadow-depth programs.
inline constexpr unsigned kAttributePosition = 0;
inline constexpr unsigned kAttributeNormal = 1;
inline constexpr unsigned kAttributeUv = 2;
inline constexpr unsigned kAttributeModel = 3; // four locations, one per column
inline constexpr unsigned kAttributeColor = 7;
inline constexpr unsigned kAttributeEmission = 8;
inline constexpr unsigned kAttributeUvOffset = 9;

// Spot and point lights the surface shader adds up in one frame.
inline constexpr int kMaxShaderLights = 4;

std::string ShaderSource(ShaderProgram program, ShaderStage stage, GlslDialect dialect);

// Compiles and links a program in the current GL context. Returns it, or an empty one and sets
// `error` to the compiler's log (program, stage and dialect named).
GlProgram CompileProgram(ShaderProgram program, GlslDialect dialect, std::string& error);

// The first lines of every shader of `dialect`: its #version, and for GLSL ES the precisions.
std::string ShaderPrelude(GlslDialect dialect);

// Compiles two whole stage sources (preludes included) and links them, in the current GL context.
// Returns the program, or an empty one and sets `error` to the compiler's or linker's log,
// starting with `what` (e.g. "GLSL ES 3.00 interface").
GlProgram LinkShaderProgram(const std::string& vertexSource, const std::string& fragmentSource, const std::string& what,
                            std::string& error);

// "GLSL 3.30 core " or "GLSL ES 3.00 ": the dialect's name for messages.
std::string DialectName(GlslDialect dialect);

} // namespace cr
