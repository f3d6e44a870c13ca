/*
 * Generates the triangles of the four mesh kinds, either as a flat corner list or as distinct
 * vertices with indices. BuildShapeVertices hands an empty vector to one builder per kind, which
 * appends whole triangles to it through Push; the round kinds take their fineness from CutsOf.
 * BuildIndexedShape starts from that same flat list and merges equal corners, so a change to a
 * builder reaches both forms. No state is kept between calls.
 */
#include "platform/render/ShapeGeometry.h"

#include "platform/core/Math.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

namespace cr {
namespace {

// How finely a round shape is cut.
struct Cuts {
    int segments; // around a cylinder or sphere
    int rings;    // of a sphere, pole to pole
};

// Halving both cuts quarters a sphere: 16 × 8 × 6 = 768 corners at Full, 8 × 4 × 6 = 192 at
// Coarse.
Cuts CutsOf(ShapeDetail detail) {
    return detail == ShapeDetail::Full ? Cuts{16, 8} : Cuts{8, 4};
}
constexpr float kPi = 3.14159265358979f;

// The order and number of floats written here must agree with kShapeVertexFloats,
// kShapeNormalOffset and kShapeUvOffset, since BuildIndexedShape steps through the list by that
// size.
void Push(std::vector<float>& out, const Vector3& position, const Vector3& normal, const Vector2& uv) {
    out.insert(out.end(), {position.x, position.y, position.z, normal.x, normal.y, normal.z, uv.x, uv.y});
}

// A quad a-b-c-d (counter-clockwise seen from where `normal` points) as two triangles, with the
// whole picture across it: a at (0, 0), c at (1, 1).
void Quad(std::vector<float>& out, const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d,
          const Vector3& normal) {
    Push(out, a, normal, {0, 0});
    Push(out, b, normal, {1, 0});
    Push(out, c, normal, {1, 1});
    Push(out, a, normal, {0, 0});
    Push(out, c, normal, {1, 1});
    Push(out, d, normal, {0, 1});
}

// A cap's picture: the cap's x, z across the unit square.
Vector2 CapUv(const Vector3& point) {
    return {point.x + 0.5f, point.z + 0.5f};
}

void Box(std::vector<float>& out) {
    // Each face: its normal and two in-plane axes u, v with u × v = normal.
    const Vector3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const Vector3& n : normals) {
        // The second form would be a zero vector for the faces along y, so those take u along z
        // instead. Crossing n with u then gives u × v = n, which keeps Quad's corners
        // counter-clockwise from outside: for n = (0, 1, 0), u is (0, 0, 1) and v is (1, 0, 0).
        Vector3 u = std::fabs(n.y) > 0.5f ? Vector3(0, 0, n.y) : Vector3(-n.z, 0, n.x);
        Vector3 v = glm::cross(n, u);
        Vector3 c = n * 0.5f;
        u *= 0.5f;
        v *= 0.5f;
        Quad(out, c - u - v, c + u - v, c + u + v, c - u + v, n);
    }
}

void Cylinder(std::vector<float>& out, Cuts cuts) {
    const int segments = cuts.segments;
    for (int i = 0; i < segments; ++i) {
        float a0 = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
        float a1 = 2 * kPi * static_cast<float>(i + 1) / static_cast<float>(segments);
        // The sine is negated so that growing angles run counter-clockwise seen from above; the
        // winding of the side and of both caps relies on it.
        Vector3 r0(std::cos(a0) * 0.5f, 0, -std::sin(a0) * 0.5f);
        Vector3 r1(std::cos(a1) * 0.5f, 0, -std::sin(a1) * 0.5f);
        Vector3 top(0, 0.5f, 0);
        // Side: smooth normals.
        Vector3 n0 = r0 * 2.0f;
        Vector3 n1 = r1 * 2.0f;
        float u0 = static_cast<float>(i) / static_cast<float>(segments);
        // The last segment ends at u = 1 rather than wrapping to 0, or the whole picture would be
        // squeezed backwards into it. The seam therefore has two vertices per height, one for each
        // end of the picture.
        float u1 = static_cast<float>(i + 1) / static_cast<float>(segments);
        Push(out, r0 - top, n0, {u0, 0});
        Push(out, r1 - top, n1, {u1, 0});
        Push(out, r1 + top, n1, {u1, 1});
        Push(out, r0 - top, n0, {u0, 0});
        Push(out, r1 + top, n1, {u1, 1});
        Push(out, r0 + top, n0, {u0, 1});
        // Caps.
        Push(out, top, kVectorUp, CapUv(top));
        Push(out, r0 + top, kVectorUp, CapUv(r0));
        Push(out, r1 + top, kVectorUp, CapUv(r1));
        // The bottom cap takes the rim points in the opposite order, r1 before r0, because it is
        // seen from below.
        Push(out, -top, -kVectorUp, CapUv(top));
        Push(out, r1 - top, -kVectorUp, CapUv(r1));
        Push(out, r0 - top, -kVectorUp, CapUv(r0));
    }
}

Vector3 SpherePoint(Cuts cuts, int ring, int segment) {
    float polar = kPi * static_cast<float>(ring) / static_cast<float>(cuts.rings);
    float around = 2 * kPi * static_cast<float>(segment) / static_cast<float>(cuts.segments);
    return {std::sin(polar) * std::cos(around), std::cos(polar), -std::sin(polar) * std::sin(around)};
}

// Around the equator (u) and from the bottom pole (v = 0) to the top one (v = 1).
Vector2 SphereUv(Cuts cuts, int ring, int segment) {
    return {static_cast<float>(segment) / static_cast<float>(cuts.segments),
            1 - static_cast<float>(ring) / static_cast<float>(cuts.rings)};
}

// Each cell between two rings is split into two triangles. At the poles two corners of a cell fall
// together, so one of its triangles has no area to speak of; it is kept so that every cell yields
// six corners.
void Sphere(std::vector<float>& out, Cuts cuts) {
    for (int ring = 0; ring < cuts.rings; ++ring) {
        for (int s = 0; s < cuts.segments; ++s) {
            Vector3 a = SpherePoint(cuts, ring, s);
            Vector3 b = SpherePoint(cuts, ring + 1, s);
            Vector3 c = SpherePoint(cuts, ring + 1, s + 1);
            Vector3 d = SpherePoint(cuts, ring, s + 1);
            Push(out, a * 0.5f, a, SphereUv(cuts, ring, s));
            Push(out, b * 0.5f, b, SphereUv(cuts, ring + 1, s));
            Push(out, c * 0.5f, c, SphereUv(cuts, ring + 1, s + 1));
            Push(out, a * 0.5f, a, SphereUv(cuts, ring, s));
            Push(out, c * 0.5f, c, SphereUv(cuts, ring + 1, s + 1));
            Push(out, d * 0.5f, d, SphereUv(cuts, ring, s + 1));
        }
    }
}

void Plane(std::vector<float>& out) {
    Quad(out, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}, {-0.5f, 0, -0.5f}, kVectorUp);
}

} // namespace

std::vector<float> BuildShapeVertices(Mesh::Kind kind, ShapeDetail detail) {
    std::vector<float> out;
    switch (kind) {
    case Mesh::Kind::Box:
        Box(out);
        break;
    case Mesh::Kind::Cylinder:
        Cylinder(out, CutsOf(detail));
        break;
    case Mesh::Kind::Sphere:
        Sphere(out, CutsOf(detail));
        break;
    case Mesh::Kind::Plane:
        Plane(out);
        break;
    }
    return out;
}

IndexedShape BuildIndexedShape(Mesh::Kind kind, ShapeDetail detail) {
    const std::vector<float> corners = BuildShapeVertices(kind, detail);
    IndexedShape shape;
    // Corners equal in every float are one vertex (the shapes compute shared corners alike).
    std::map<std::array<float, kShapeVertexFloats>, std::uint16_t> seen;
    for (std::size_t at = 0; at < corners.size(); at += kShapeVertexFloats) {
        std::array<float, kShapeVertexFloats> vertex{};
        std::copy_n(corners.begin() + static_cast<std::ptrdiff_t>(at), kShapeVertexFloats, vertex.begin());
        // The index is the count before insertion, which is the new vertex's place in
        // shape.vertices; for a known vertex emplace changes nothing and returns the earlier
        // index. A full sphere's 768 corners become 9 × 17 = 153 vertices, well within 16 bits.
        auto [found, added] = seen.emplace(vertex, static_cast<std::uint16_t>(seen.size()));
        if (added) {
            shape.vertices.insert(shape.vertices.end(), vertex.begin(), vertex.end());
        }
        shape.indices.push_back(found->second);
    }
    return shape;
}

} // namespace cr
