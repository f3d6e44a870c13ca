#include "platform/render/GlContext.h"
#include "platform/render/Shaders.h"

#include <gtest/gtest.h>

#include <epoxy/gl.h>

namespace cr {
namespace {

// Every program of the renderer (instanced surface with and without lights, shadow
// depth, sky) compiles and links in both dialects in a real context: the desktop one as the game
// uses it, the ES one through the driver's GLSL ES 3.00 support.
TEST(ShadersTest, EveryProgramCompilesAsCoreAndAsEs) {
    std::string error;
    std::unique_ptr<GlContext> context = GlContext::Create(64, 64, true, error);
    if (!context) {
        GTEST_SKIP() << "no OpenGL context can be made here: " << error;
    }
    for (ShaderProgram which : {ShaderProgram::Surface, ShaderProgram::SurfaceWithoutLights, ShaderProgram::ShadowDepth,
                                ShaderProgram::Sky}) {
        for (GlslDialect dialect : {GlslDialect::Core330, GlslDialect::Es300}) {
            SCOPED_TRACE(std::string(dialect == GlslDialect::Es300 ? "GLSL ES 3.00 " : "GLSL 3.30 core ") +
                         std::to_string(static_cast<int>(which)));
            error.clear();
            GlProgram program = CompileProgram(which, dialect, error);
            EXPECT_TRUE(program) << error;
            EXPECT_EQ(error, "");
        }
    }
}

} // namespace
} // namespace cr
