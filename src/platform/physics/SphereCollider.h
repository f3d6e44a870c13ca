#pragma once
#include "platform/physics/Collider.h"

namespace cr {

// A sphere of `radius` metres (scaled by the largest axis of the object's scale) at `center`.
class SphereCollider : public Collider {
public:
    SphereCollider() = default;
    explicit SphereCollider(float radius, const Vector3& center = {0, 0, 0}) : radius_(radius), center_(center) {}

    float radius() const { return radius_; }
    void SetRadius(float radius);
    Vector3 center() const { return center_; }
    void SetCenter(const Vector3& center);

    ColliderShape shape() const override;

private:
    float radius_ = 0.5f;
    Vector3 center_{0, 0, 0};
};

} // namespace cr
