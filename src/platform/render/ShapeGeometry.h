#pragma once
#include "platform/render/Mesh.h"

#include <cstdint>
#include <vector>

namespace cr {

// Triangles of a mesh kind at unit size (a 1 m cube, a cylinder and sphere 1 m across and 1 m
// high, a 1 m square plane facing +y), centred on the origin, counter-clockwise seen from outside.
// Interleaved per vertex: position x, y, z, the outward normal x, y, z, then the texture
// coordinates u, v. A whole picture covers each face of a box, the plane, each cap of a cylinder,
// and once around (u) and once from bottom to top (v) the side of a cylinder or a sphere.
//
// Round shapes come in two levels of detail: Full (16 segments around, a sphere 8 rings from pole
// to pole) for what is seen large, Coarse (8 around, 4 rings) for what covers a few pixels, where
// the extra triangles cost the driver time and show nothing. Boxes and planes are the same in both.
enum class ShapeDetail { Full, Coarse };
std::vector<float> BuildShapeVertices(Mesh::Kind kind, ShapeDetail detail = ShapeDetail::Full);

// A shape's distinct vertices (laid out as in BuildShapeVertices) and its triangles as indices
// into them: the driver shades a vertex that corners are shared at once.
struct IndexedShape {
    std::vector<float> vertices;
    std::vector<std::uint16_t> indices;
};
IndexedShape BuildIndexedShape(Mesh::Kind kind, ShapeDetail detail = ShapeDetail::Full);

// Floats per vertex in BuildShapeVertices, and where the normal and the texture coordinates start.
inline constexpr int kShapeVertexFloats = 8;
inline constexpr int kShapeNormalOffset = 3;
inline constexpr int kShapeUvOffset = 6;

} // namespace cr
