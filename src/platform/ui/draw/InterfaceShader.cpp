#include "platform/ui/draw/InterfaceShader.h"

#include <epoxy/gl.h>

namespace cr {
namespace {

const char* const kVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreenSize;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vUv) * vColor;
}
)";

std::string Prelude(GlslDialect dialect) {
    if (dialect == GlslDialect::Es300) {
        return "#version 300 es\nprecision highp float;\nprecision highp int;\n";
    }
    return "#version 330 core\n";
}

unsigned CompileStage(GLenum type, const std::string& source, const std::string& what, std::string& error) {
    GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        error = what + " shader does not compile: " + log;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

std::string InterfaceShaderSource(ShaderStage stage, GlslDialect dialect) {
    return Prelude(dialect) + (stage == ShaderStage::Vertex ? kVertex : kFragment);
}

unsigned CompileInterfaceProgram(GlslDialect dialect, std::string& error) {
    const std::string what =
        std::string(dialect == GlslDialect::Es300 ? "GLSL ES 3.00 " : "GLSL 3.30 core ") + "interface";
    GLuint vertex =
        CompileStage(GL_VERTEX_SHADER, InterfaceShaderSource(ShaderStage::Vertex, dialect), what + " vertex", error);
    if (!vertex) {
        return 0;
    }
    GLuint fragment = CompileStage(GL_FRAGMENT_SHADER, InterfaceShaderSource(ShaderStage::Fragment, dialect),
                                   what + " fragment", error);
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
        error = what + " program does not link: " + log;
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

} // namespace cr
