#pragma once
#include "platform/core/Math.h"

#include <cstdint>
#include <limits>

namespace cr {

class Collider;
class GameObject;
class Rigidbody;

// A half-line in world space; `direction` need not be unit length (it must not be zero).
struct Ray {
    Vector3 origin{0, 0, 0};
    Vector3 direction{0, 0, 1};

    Vector3 GetPoint(float distance) const;
};

// The nearest collider a ray met. Pointers are valid until the end of the frame; keep Refs to
// hold on to them.
struct RaycastHit {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr; // the body the collider moves with, or null
    Vector3 point{0, 0, 0};         // world position of the hit
    Vector3 normal{0, 1, 0};        // surface normal there, unit, facing the ray's origin side
    float distance = 0;             // metres from the ray's origin

    GameObject& gameObject() const;
};

// Whether a ray cast sees trigger volumes (taps see them by default, as on most engines).
enum class QueryTriggers { Hit, Ignore };

inline constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;
inline constexpr float kUnlimitedDistance = std::numeric_limits<float>::infinity();

} // namespace cr
