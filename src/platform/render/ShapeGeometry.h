#pragma once
#include "platform/render/Mesh.h"

#include <vector>

namespace cr {

// Triangles of a mesh kind at unit size (a 1 m cube, a cylinder and sphere 1 m across and 1 m
// high, a 1 m square plane facing +y), centred on the origin, counter-clockwise seen from outside.
// Interleaved per vertex: position x, y, z, then the outward normal x, y, z.
std::vector<float> BuildShapeVertices(Mesh::Kind kind);

// Floats per vertex in BuildShapeVertices.
inline constexpr int kShapeVertexFloats = 6;

} // namespace cr
