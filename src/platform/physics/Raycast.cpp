/*
 * Turns a distance into a point by scaling a unit copy of the ray's direction.
 */
#include "platform/physics/Raycast.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

namespace cr {

Vector3 Ray::GetPoint(float distance) const {
    return origin + glm::normalize(direction) * distance;
}

GameObject& RaycastHit::gameObject() const {
    return collider->gameObject();
}

} // namespace cr
