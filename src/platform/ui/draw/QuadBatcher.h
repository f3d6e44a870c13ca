#pragma once
#include "platform/render/GlObject.h"

#include <cstddef>
#include <string>
#include <vector>

namespace cr {

// Gathers the interface's textured triangles of one frame in drawing order and draws them with
// one draw call per run of one texture (the interface program must be bound when End is
// called). Needs a current GL context.
class QuadBatcher {
public:
    // A corner as the interface program reads it: screen pixels from the bottom-left corner,
    // texture coordinates (0, 0 at the picture's top-left), premultiplied colour.
    struct Vertex {
        float x, y;
        float u, v;
        float r, g, b, a;
    };

    QuadBatcher();
    QuadBatcher(const QuadBatcher&) = delete;
    QuadBatcher& operator=(const QuadBatcher&) = delete;

    void Begin();
    // Corners in order bottom-left, top-left, top-right, bottom-right.
    void AddQuad(unsigned texture, const Vertex corners[4]);
    void AddTriangle(unsigned texture, const Vertex& a, const Vertex& b, const Vertex& c);
    // Uploads and draws what was added since Begin; returns the draw calls made.
    int End();

private:
    struct Run {
        unsigned texture = 0;
        std::size_t first = 0;
        std::size_t count = 0;
    };
    void Extend(unsigned texture, std::size_t vertices);

    GlVertexArray vertexArray_;
    GlBuffer buffer_;
    std::size_t bufferBytes_ = 0;
    std::vector<Vertex> vertices_;
    std::vector<Run> runs_;
};

} // namespace cr
