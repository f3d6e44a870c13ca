#pragma once
#include "platform/physics/Collider.h"

namespace cr {

// A capsule along one of the object's axes (`direction`: 0 = x, 1 = y, 2 = z): `height` metres
// from end to end, caps included (never less than 2 × radius), `radius` metres, at `center`.
class CapsuleCollider : public Collider {
public:
    CapsuleCollider() = default;
    CapsuleCollider(float radius, float height, int direction = 1, const Vector3& center = {0, 0, 0})
        : radius_(radius), height_(height), direction_(direction), center_(center) {}

    float radius() const { return radius_; }
    void SetRadius(float radius);
    float height() const { return height_; }
    void SetHeight(float height);
    int direction() const { return direction_; }
    void SetDirection(int direction);
    Vector3 center() const { return center_; }
    void SetCenter(const Vector3& center);

    ColliderShape shape() const override;

private:
    float radius_ = 0.5f;
    float height_ = 2;
    int direction_ = 1;
    Vector3 center_{0, 0, 0};
};

} // namespace cr
