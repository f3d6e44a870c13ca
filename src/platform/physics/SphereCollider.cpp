/*
 * Keeps a sphere's radius and centre and describes them as a ColliderShape built afresh on each
 * request. Both setters report the change through ShapeChanged.
 */
#include "platform/physics/SphereCollider.h"

namespace cr {

void SphereCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

void SphereCollider::SetCenter(const Vector3& center) {
    center_ = center;
    ShapeChanged();
}

ColliderShape SphereCollider::shape() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Sphere;
    shape.radius = radius_;
    shape.center = center_;
    return shape;
}

} // namespace cr
