/*
 * Holds the GLSL text of the surface, shadow and sky programs and turns it into linked GL
 * programs. A source is put together from a dialect prelude and a stage body; both surface
 * variants share one vertex body and differ only in the light loop of the fragment body.
 * CompileProgram builds the two sources and hands them to LinkShaderProgram, which compiles each
 * stage through CompileStage and links the pair. Failures come back as an empty program with the
 * GL log in `error`. Compiling and linking need a current GL context, while building source text
 * does not.
 */
#include "platform/render/Shaders.h"

#include "platform/render/Gl.h"

namespace cr {
namespace {

// Locations 3 to 6 are the columns of the instance's model matrix. For a scale of (2, 1, 1) the
// cofactor matrix is diag(1, 2, 2), twice the inverse transpose diag(0.5, 1, 1), so only the
// length differs. A mirrored matrix also flips the normal's sign, which the abs() in the sun and
// lamp terms makes harmless. The 0.001 floor keeps the fog rate finite when fog start and end
// coincide. The outputs must match the fragment stage's inputs by name, type and flat qualifier.
const char* const kSurfaceVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iEmission; // w: the share of the fog that covers the surface
layout(location = 9) in vec2 iUvOffset;
uniform mat4 uViewProjection;
uniform mat4 uShadowMatrix;
uniform vec3 uSunDirection;
uniform float uFogStart;
uniform float uFogEnd;
out vec3 vWorldPosition;
out vec3 vNormal;
// How squarely the sun meets the surface (0 … 1, either face): worked out at the corners and
// blended, which is exact on flat faces (boxes, planes) and a close match on the finely cut round
// ones, and spares every pixel a normalisation.
out float vSunFacing;
out vec2 vUv;
// The colour, glow and fog share are the instance's, the same at every corner: passed flat, so
// that no pixel pays for blending them.
flat out vec4 vColor;
flat out vec3 vEmission;
flat out float vFogShare;
flat out float vFogPerMetre; // the fog's growth with distance, share per metre
// The sun's projection is orthographic: the shadow map's coordinates need no division.
out vec3 vShadowPosition;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    // The cofactor matrix turns normals like the inverse transpose does, up to a scale that the
    // normalisation removes: scaled boxes keep upright faces upright.
    mat3 m = mat3(model);
    mat3 normalMatrix = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
    vWorldPosition = world.xyz;
    vNormal = normalMatrix * aNormal;
    vSunFacing = abs(dot(normalize(vNormal), uSunDirection));
    vUv = aUv + iUvOffset;
    vColor = iColor;
    vEmission = iEmission.xyz;
    vFogShare = iEmission.w;
    vFogPerMetre = 1.0 / max(uFogEnd - uFogStart, 0.001);
    vShadowPosition = (uShadowMatrix * world).xyz;
    gl_Position = uViewProjection * world;
}
)";

const char* const kSurfaceFragment = R"(
#ifdef GL_ES
precision highp sampler2DShadow;
#endif
in vec3 vWorldPosition;
in vec3 vNormal;
in float vSunFacing;
in vec2 vUv;
flat in vec4 vColor;
flat in vec3 vEmission;
flat in float vFogShare;
flat in float vFogPerMetre;
in vec3 vShadowPosition;
uniform sampler2D uTexture;
uniform sampler2DShadow uShadowMap;
uniform float uShadowsOn;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform float uFogStart;
#if LIGHT_SLOTS > 0
uniform vec4 uLightPosition[LIGHT_SLOTS];
uniform vec4 uLightDirection[LIGHT_SLOTS];
uniform vec4 uLightColor[LIGHT_SLOTS];
#endif
out vec4 fragColor;

// 1 where the sun reaches the point, 0 where something nearer the sun hides it; soft at the
// edges (the lookup compares the four nearest texels and blends the results). Outside the shadow
// map's box everything is lit.
float SunVisibility() {
    vec3 p = vShadowPosition;
    if (uShadowsOn < 0.5 || p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) {
        return 1.0;
    }
    // Surfaces at a grazing angle to the sun need more bias against self-shadowing.
    float slope = 1.0 - vSunFacing;
    return texture(uShadowMap, vec3(p.xy, p.z - (0.0008 + 0.0025 * slope)));
}

void main() {
    vec4 picture = texture(uTexture, vUv);
    // The picture is laid over white, then tinted by the colour; its transparency does not cut
    // holes (the material's alpha does).
    vec3 albedo = vColor.rgb * mix(vec3(1.0), picture.rgb, picture.a);
    // Both faces lit alike: planes and thin boxes are seen from either side.
    vec3 light = uAmbient + uSunColor * (vSunFacing * SunVisibility());
#if LIGHT_SLOTS > 0
    vec3 normal = normalize(vNormal);
    // Every slot, a fixed number of times, so that the loop unrolls: an unused slot is black.
    for (int i = 0; i < LIGHT_SLOTS; ++i) {
        vec3 toLight = uLightPosition[i].xyz - vWorldPosition;
        float inverseDistance = inversesqrt(max(dot(toLight, toLight), 1e-8));
        vec3 direction = toLight * inverseDistance;
        float reach = clamp(1.0 - uLightPosition[i].w / inverseDistance, 0.0, 1.0);
        // Full strength near the cone's axis, fading to nothing at its edge.
        float cone = clamp(dot(-direction, uLightDirection[i].xyz) * uLightDirection[i].w + uLightColor[i].w, 0.0, 1.0);
        cone = cone * cone * (3.0 - 2.0 * cone);
        light += uLightColor[i].rgb * (abs(dot(normal, direction)) * reach * reach * cone);
    }
#endif
    vec3 lit = albedo * light + vEmission;
    float distanceToEye = length(vWorldPosition - uCameraPosition);
    float fog = clamp((distanceToEye - uFogStart) * vFogPerMetre, 0.0, 1.0) * vFogShare;
    fragColor = vec4(mix(lit, uFogColor, fog), vColor.a);
}
)";

// Uses the same locations for position and matrix columns as the surface vertex shader, so one
// vertex layout can feed both programs. Changing a location here means changing it there too.
const char* const kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
uniform mat4 uViewProjection;
void main() {
    gl_Position = uViewProjection * (mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0));
}
)";

// Depth comes from the rasteriser; the constant colour carries no information.
const char* const kShadowFragment = R"(
out vec4 fragColor;
void main() {
    fragColor = vec4(1.0);
}
)";

// Takes no vertex attributes: gl_VertexID picks the corner, so a draw may use at most five
// vertices, numbered from 0. Five is enough for a rectangle cut by one straight line. Writing z
// equal to w puts the sky exactly at depth 1, where a strict "less" depth test against a buffer
// cleared to 1 would reject it.
const char* const kSkyVertex = R"(
uniform mat4 uInverseViewProjection;
uniform vec3 uCameraPosition;
uniform vec2 uCorners[5];
out vec3 vRay;
void main() {
    vec2 corner = uCorners[gl_VertexID];
    // The ray from the eye through the corner's point on the far plane. That point moves in step
    // with the screen position (the far plane's depth is one for all of it), so the ray blends
    // across the screen exactly and each pixel only normalises it.
    vec4 far = uInverseViewProjection * vec4(corner, 1.0, 1.0);
    vRay = far.xyz / far.w - uCameraPosition;
    gl_Position = vec4(corner, 1.0, 1.0);
}
)";

// ray.y is the sine of the angle above the horizon. At 0.175, halfway to 0.35, smoothstep gives
// 0.5, an even mix of the two colours; at or below 0 it is purely the horizon colour.
const char* const kSkyFragment = R"(
in vec3 vRay;
uniform vec3 uSkyColor;
uniform vec3 uHorizonColor;
out vec4 fragColor;
void main() {
    vec3 ray = normalize(vRay);
    // The haze is thickest at the horizon and gone a third of the way up.
    float height = smoothstep(0.0, 0.35, ray.y);
    fragColor = vec4(mix(uHorizonColor, uSkyColor, height), 1.0);
}
)";

// The surface fragment shader with or without the light loop.
std::string SurfaceFragment(bool lights) {
    // The define must precede the body, whose #if tests read it. With 0 the light arrays vanish
    // along with the loop, since GLSL does not allow arrays of length zero.
    return "#define LIGHT_SLOTS " + std::to_string(lights ? kMaxShaderLights : 0) + "\n" + kSurfaceFragment;
}

// Returns a stage's text without its #version line, so it cannot be compiled until ShaderSource
// puts the prelude in front.
std::string BodyOf(ShaderProgram program, ShaderStage stage) {
    const bool vertex = stage == ShaderStage::Vertex;
    switch (program) {
    case ShaderProgram::Surface:
        return vertex ? kSurfaceVertex : SurfaceFragment(true);
    case ShaderProgram::SurfaceWithoutLights:
        return vertex ? kSurfaceVertex : SurfaceFragment(false);
    case ShaderProgram::ShadowDepth:
        return vertex ? kShadowVertex : kShadowFragment;
    case ShaderProgram::Sky:
        return vertex ? kSkyVertex : kSkyFragment;
    }
    return "";
}

const char* NameOf(ShaderProgram program) {
    switch (program) {
    case ShaderProgram::Surface:
        return "surface";
    case ShaderProgram::SurfaceWithoutLights:
        return "surface without lights";
    case ShaderProgram::ShadowDepth:
        return "shadow depth";
    case ShaderProgram::Sky:
        return "sky";
    }
    return "";
}

// Returns a shader the caller must delete, or 0, which GL never gives to a real shader, with
// `error` set. On success `error` is left untouched.
unsigned CompileStage(GLenum type, const std::string& source, const std::string& what, std::string& error) {
    GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    // The null length array makes GL read up to the terminating zero. GL copies the text, so
    // `source` need not outlive the call.
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // The reported length includes the terminating zero and may be 0 when there is no log; one
        // character at least keeps the buffer valid. Appending through c_str() below then stops at
        // the terminator.
        std::string log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
        glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
        error = what + " shader does not compile: " + log.c_str();
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

// The prelude goes first because #version must come before everything else in a shader, the
// LIGHT_SLOTS define included.
std::string ShaderSource(ShaderProgram program, ShaderStage stage, GlslDialect dialect) {
    return ShaderPrelude(dialect) + BodyOf(program, stage);
}

GlProgram CompileProgram(ShaderProgram program, GlslDialect dialect, std::string& error) {
    return LinkShaderProgram(ShaderSource(program, ShaderStage::Vertex, dialect),
                             ShaderSource(program, ShaderStage::Fragment, dialect),
                             DialectName(dialect) + NameOf(program), error);
}

std::string ShaderPrelude(GlslDialect dialect) {
    // GLSL ES has no default float precision in fragment shaders, so it is set here for both
    // stages. That also keeps uniforms declared in both, such as uFogStart, at the same precision,
    // which linking requires.
    if (dialect == GlslDialect::Es300) {
        return "#version 300 es\nprecision highp float;\nprecision highp int;\n";
    }
    return "#version 330 core\n";
}

std::string DialectName(GlslDialect dialect) {
    // The trailing space separates the dialect from the program's name appended to it.
    return dialect == GlslDialect::Es300 ? "GLSL ES 3.00 " : "GLSL 3.30 core ";
}

// `what` opens each error message. A vertex failure returns before the fragment stage is tried, so
// `error` describes the first problem only.
GlProgram LinkShaderProgram(const std::string& vertexSource, const std::string& fragmentSource, const std::string& what,
                            std::string& error) {
    GLuint vertex = CompileStage(GL_VERTEX_SHADER, vertexSource, what + " vertex", error);
    if (!vertex) {
        return {};
    }
    GLuint fragment = CompileStage(GL_FRAGMENT_SHADER, fragmentSource, what + " fragment", error);
    if (!fragment) {
        // The vertex shader already compiled and is not attached to any program, so it has to be
        // released here.
        glDeleteShader(vertex);
        return {};
    }
    GlProgram program = GlProgram::Create();
    const GLuint linked = program.name();
    glAttachShader(linked, vertex);
    glAttachShader(linked, fragment);
    glLinkProgram(linked);
    // Deleting an attached shader only marks it; GL frees it once no program holds it. Doing so
    // before the status check covers both the failed and the successful link.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(linked, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        // A longer log is cut to 1023 characters plus the terminator, and the zero fill leaves an
        // empty string if GL writes nothing.
        char log[1024] = {};
        glGetProgramInfoLog(linked, sizeof log, nullptr, log);
        error = what + " program does not link: " + log;
        return {};
    }
    return program;
}

} // namespace cr
