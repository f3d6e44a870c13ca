/*
 * Maps world points to screen pixels and screen pixels back to rays. Both directions scale by the
 * half height from HalfViewHeightAt and a half width derived from the current screen shape, so
 * they must change together to stay inverses.
 */
#include "platform/render/Camera.h"

#include "platform/core/Transform.h"
#include "platform/input/Screen.h"

#include <cmath>

namespace cr {

Vector3 Camera::WorldToScreenPoint(const Vector3& worldPoint) const {
    const Transform& eye = transform();
    // In the camera's own axes: +X right, +Y up, +Z along the view.
    const Vector3 local = glm::inverse(eye.rotation()) * (worldPoint - eye.position());
    // Leaves before the divisions below: in perspective the half height is 0 at depth 0, and a
    // negative depth would mirror the point.
    if (local.z <= 0) {
        return {0, 0, local.z};
    }
    const float width = static_cast<float>(Screen::width());
    const float height = static_cast<float>(Screen::height());
    const float halfHeight = HalfViewHeightAt(local.z);
    const float halfWidth = halfHeight * width / height;
    // On an 800 × 600 screen with a half height of 10, local y 5 gives (0.5 + 1) * 0.5 * 600 =
    // 450.
    return {(local.x / halfWidth + 1) * 0.5f * width, (local.y / halfHeight + 1) * 0.5f * height, local.z};
}

Ray Camera::ScreenPointToRay(const Vector3& screenPoint) const {
    const Transform& eye = transform();
    const float width = static_cast<float>(Screen::width());
    const float height = static_cast<float>(Screen::height());
    // The point on the plane one metre ahead, in the camera's own axes.
    const float halfHeight = HalfViewHeightAt(1);
    const float halfWidth = halfHeight * width / height;
    const Vector3 local{(screenPoint.x / width * 2 - 1) * halfWidth, (screenPoint.y / height * 2 - 1) * halfHeight, 1};
    Ray ray;
    if (orthographic) {
        ray.origin = eye.position() + eye.rotation() * Vector3(local.x, local.y, 0);
        ray.direction = eye.forward();
    } else {
        ray.origin = eye.position();
        // Rotated but not translated, since this is a direction; off-centre points make it longer
        // than 1.
        ray.direction = glm::normalize(eye.rotation() * local);
    }
    return ray;
}

float Camera::HalfViewHeightAt(float depth) const {
    return orthographic ? orthographicSize : std::tan(glm::radians(fieldOfView) * 0.5f) * depth;
}

} // namespace cr
