#pragma once
#include "platform/physics/Collider.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace cr {

// Triangles in an object's local space: three indices into `vertices` per triangle.
struct TriangleMesh {
    std::vector<Vector3> vertices;
    std::vector<std::uint32_t> indices;

    std::size_t triangleCount() const { return indices.size() / 3; }
};

// A static triangle mesh (ground, track beds, buildings). Meshes are for static scenery: on an
// object that moves with a Rigidbody the mesh takes no part (logged once when it joins), as
// triangle soups have no inside for a free body to be pushed out of.
class MeshCollider : public Collider {
public:
    MeshCollider() = default;
    explicit MeshCollider(std::shared_ptr<const TriangleMesh> mesh) : mesh_(std::move(mesh)) {}

    const std::shared_ptr<const TriangleMesh>& mesh() const { return mesh_; }
    void SetMesh(std::shared_ptr<const TriangleMesh> mesh);

    ColliderShape shape() const override;

private:
    std::shared_ptr<const TriangleMesh> mesh_;
};

} // namespace cr
