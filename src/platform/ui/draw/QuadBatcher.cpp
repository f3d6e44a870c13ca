/*
 * Collects textured triangles in memory and draws them in as few calls as their order allows.
 * Begin empties the lists, the two Add methods append vertices while Extend keeps the runs in
 * step, and End uploads the whole list and draws it run by run. Runs are index ranges into the one
 * vertex list, so the two have to grow together.
 */
#include "platform/ui/draw/QuadBatcher.h"

#include "platform/ui/draw/InterfaceShader.h"

#include "platform/render/Gl.h"

namespace cr {

// The vertex array remembers the attribute layout and the buffer each attribute reads, so End
// binds it without describing the vertices again.
QuadBatcher::QuadBatcher() : vertexArray_(GlVertexArray::Create()), buffer_(GlBuffer::Create()) {
    glBindVertexArray(vertexArray_.name());
    glBindBuffer(GL_ARRAY_BUFFER, buffer_.name());
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(kInterfaceAttributePosition);
    glVertexAttribPointer(kInterfaceAttributePosition, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(kInterfaceAttributeUv);
    glVertexAttribPointer(kInterfaceAttributeUv, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(kInterfaceAttributeColor);
    glVertexAttribPointer(kInterfaceAttributeColor, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, r)));
    glBindVertexArray(0);
}

void QuadBatcher::Begin() {
    vertices_.clear();
    runs_.clear();
}

// Has to run before the vertices are appended, as a new run starts at the list's present size.
// Textures A, A, B, A give three runs: joining the last A to the first would change the drawing
// order.
void QuadBatcher::Extend(unsigned texture, std::size_t vertices) {
    if (runs_.empty() || runs_.back().texture != texture) {
        runs_.push_back({texture, vertices_.size(), 0});
    }
    runs_.back().count += vertices;
}

void QuadBatcher::AddQuad(unsigned texture, const Vertex corners[4]) {
    Extend(texture, 6);
    // Two triangles that share the diagonal from corner 0 to corner 2.
    vertices_.insert(vertices_.end(), {corners[0], corners[1], corners[2], corners[0], corners[2], corners[3]});
}

void QuadBatcher::AddTriangle(unsigned texture, const Vertex& a, const Vertex& b, const Vertex& c) {
    Extend(texture, 3);
    vertices_.insert(vertices_.end(), {a, b, c});
}

int QuadBatcher::End() {
    if (vertices_.empty()) {
        return 0;
    }
    glBindVertexArray(vertexArray_.name());
    // The array buffer binding is not part of the vertex array's state, so the upload needs its
    // own bind.
    glBindBuffer(GL_ARRAY_BUFFER, buffer_.name());
    const std::size_t bytes = vertices_.size() * sizeof(Vertex);
    if (bytes > bufferBytes_) {
        // Reserves twice the need: a frame of 1000 bytes makes room for 2000, and a later one of
        // 1800 reuses it.
        bufferBytes_ = bytes * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bufferBytes_), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices_.data());
    glActiveTexture(GL_TEXTURE0);
    for (const Run& run : runs_) {
        glBindTexture(GL_TEXTURE_2D, run.texture);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(run.first), static_cast<GLsizei>(run.count));
    }
    glBindVertexArray(0);
    return static_cast<int>(runs_.size());
}

} // namespace cr
