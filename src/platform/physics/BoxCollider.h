#pragma once
#include "platform/physics/Collider.h"

namespace cr {

// An oriented box: the object's axes, `size` edge lengths (metres, before the object's scale),
// centred at `center` in the object's local space.
class BoxCollider : public Collider {
public:
    BoxCollider() = default;
    explicit BoxCollider(const Vector3& size, const Vector3& center = {0, 0, 0}) : size_(size), center_(center) {}

    Vector3 size() const { return size_; }
    void SetSize(const Vector3& size);
    Vector3 center() const { return center_; }
    void SetCenter(const Vector3& center);

    ColliderShape shape() const override;

private:
    Vector3 size_{1, 1, 1};
    Vector3 center_{0, 0, 0};
};

} // namespace cr
