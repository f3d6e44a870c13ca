/*
 * Setters store the new value before calling ShapeChanged, because a rebuild takes the dimensions
 * from shape(), which copies the current fields.
 */
#include "platform/physics/BoxCollider.h"

namespace cr {

void BoxCollider::SetSize(const Vector3& size) {
    size_ = size;
    ShapeChanged();
}

void BoxCollider::SetCenter(const Vector3& center) {
    center_ = center;
    ShapeChanged();
}

ColliderShape BoxCollider::shape() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Box;
    shape.size = size_;
    shape.center = center_;
    return shape;
}

} // namespace cr
