/*
 * Swaps a collider's shared mesh and describes it as a mesh shape; SetMesh then calls
 * ShapeChanged.
 */
#include "platform/physics/MeshCollider.h"

namespace cr {

void MeshCollider::SetMesh(std::shared_ptr<const TriangleMesh> mesh) {
    mesh_ = std::move(mesh);
    ShapeChanged();
}

ColliderShape MeshCollider::shape() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Mesh;
    shape.mesh = mesh_;
    return shape;
}

} // namespace cr
