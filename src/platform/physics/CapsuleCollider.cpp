/*
 * Setters store first and then call ShapeChanged, so a joined world rebuilds from the new values
 * that shape() copies out.
 */
#include "platform/physics/CapsuleCollider.h"

#include <cassert>

namespace cr {

void CapsuleCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    height_ = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int direction) {
    // Checked before the store, so in a build with asserts a bad axis stops here instead of
    // reaching shape().
    assert(direction >= 0 && direction <= 2 && "CapsuleCollider: direction is 0 (x), 1 (y) or 2 (z)");
    direction_ = direction;
    ShapeChanged();
}

void CapsuleCollider::SetCenter(const Vector3& center) {
    center_ = center;
    ShapeChanged();
}

ColliderShape CapsuleCollider::shape() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Capsule;
    shape.radius = radius_;
    shape.height = height_;
    shape.axis = direction_;
    shape.center = center_;
    return shape;
}

} // namespace cr
