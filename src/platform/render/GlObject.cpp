/*
 * Maps each kind of GL object to its own create and delete calls, so that GlObject can own any of
 * them through one template. Both functions act on whichever context is current.
 */
#include "platform/render/GlObject.h"

#include "platform/render/Gl.h"

namespace cr {

unsigned CreateGlObject(GlObjectKind kind) {
    // Stays 0 if GL makes nothing (glCreateProgram returns 0 on an error), which GlObject reads as
    // empty.
    GLuint name = 0;
    switch (kind) {
    case GlObjectKind::Buffer:
        glGenBuffers(1, &name);
        break;
    case GlObjectKind::VertexArray:
        glGenVertexArrays(1, &name);
        break;
    case GlObjectKind::Texture:
        glGenTextures(1, &name);
        break;
    case GlObjectKind::Framebuffer:
        glGenFramebuffers(1, &name);
        break;
    case GlObjectKind::Program:
        name = glCreateProgram();
        break;
    }
    return name;
}

void DeleteGlObject(GlObjectKind kind, unsigned name) {
    // Default-made and moved-from GlObjects come here with 0 when destroyed; they make no GL call.
    if (name == 0) {
        return;
    }
    GLuint gl = name;
    switch (kind) {
    case GlObjectKind::Buffer:
        glDeleteBuffers(1, &gl);
        break;
    case GlObjectKind::VertexArray:
        glDeleteVertexArrays(1, &gl);
        break;
    case GlObjectKind::Texture:
        glDeleteTextures(1, &gl);
        break;
    case GlObjectKind::Framebuffer:
        glDeleteFramebuffers(1, &gl);
        break;
    case GlObjectKind::Program:
        glDeleteProgram(gl);
        break;
    }
}

} // namespace cr
