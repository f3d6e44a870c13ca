#include "platform/render/Shaders.h"

#include <epoxy/gl.h>

namespace cr {
namespace {

const char* const kVertexBody = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
out vec3 vWorldPosition;
out vec3 vNormal;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorldPosition = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    gl_Position = uViewProjection * world;
}
)";

const char* const kFragmentBody = R"(
in vec3 vWorldPosition;
in vec3 vNormal;
uniform vec4 uColor;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec3 uEmission;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform float uFogStart;
uniform float uFogEnd;
out vec4 fragColor;
void main() {
    vec3 normal = normalize(vNormal);
    // Both faces lit alike: planes and thin boxes are seen from either side.
    float diffuse = abs(dot(normal, uSunDirection));
    vec3 lit = uColor.rgb * (uAmbient + uSunColor * diffuse) + uEmission;
    float distanceToEye = length(vWorldPosition - uCameraPosition);
    float fog = clamp((distanceToEye - uFogStart) / max(uFogEnd - uFogStart, 0.001), 0.0, 1.0);
    fragColor = vec4(mix(lit, uFogColor, fog), uColor.a);
}
)";

std::string Prelude(GlslDialect dialect) {
    if (dialect == GlslDialect::Es300) {
        return "#version 300 es\nprecision highp float;\nprecision highp int;\n";
    }
    return "#version 330 core\n";
}

unsigned CompileStage(GLenum type, const std::string& source, const char* what, std::string& error) {
    GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        std::string log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
        glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
        error = std::string(what) + " shader does not compile: " + log.c_str();
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

std::string LitShaderSource(ShaderStage stage, GlslDialect dialect) {
    return Prelude(dialect) + (stage == ShaderStage::Vertex ? kVertexBody : kFragmentBody);
}

unsigned CompileLitProgram(GlslDialect dialect, std::string& error) {
    const char* dialectName = dialect == GlslDialect::Es300 ? "GLSL ES 3.00" : "GLSL 3.30 core";
    GLuint vertex = CompileStage(GL_VERTEX_SHADER, LitShaderSource(ShaderStage::Vertex, dialect),
                                 (std::string(dialectName) + " vertex").c_str(), error);
    if (!vertex) {
        return 0;
    }
    GLuint fragment = CompileStage(GL_FRAGMENT_SHADER, LitShaderSource(ShaderStage::Fragment, dialect),
                                   (std::string(dialectName) + " fragment").c_str(), error);
    if (!fragment) {
        glDeleteShader(vertex);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        char log[1024] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        error = std::string(dialectName) + " program does not link: " + log;
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

} // namespace cr
