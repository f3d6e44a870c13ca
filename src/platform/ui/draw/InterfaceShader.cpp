/*
 * Holds the interface's vertex and fragment shader bodies and puts the prelude of the asked
 * dialect in front of each, so one body serves both dialects.
 */
#include "platform/ui/draw/InterfaceShader.h"

namespace cr {
namespace {

// Maps pixels to clip space: on a screen 800 pixels wide, x = 200 gives 200 / 800 * 2 - 1 = -0.5.
// Both count y upwards, so nothing is flipped here.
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

} // namespace

std::string InterfaceShaderSource(ShaderStage stage, GlslDialect dialect) {
    return ShaderPrelude(dialect) + (stage == ShaderStage::Vertex ? kVertex : kFragment);
}

GlProgram CompileInterfaceProgram(GlslDialect dialect, std::string& error) {
    return LinkShaderProgram(InterfaceShaderSource(ShaderStage::Vertex, dialect),
                             InterfaceShaderSource(ShaderStage::Fragment, dialect), DialectName(dialect) + "interface",
                             error);
}

} // namespace cr
