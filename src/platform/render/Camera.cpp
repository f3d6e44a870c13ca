#include "platform/render/Camera.h"

#include "platform/core/Transform.h"
#include "platform/input/Screen.h"

#include <cmath>

namespace cr {

Vector3 Camera::WorldToScreenPoint(const Vector3& worldPoint) const {
    const Transform& eye = transform();
    // In the camera's own axes: +X right, +Y up, +Z along the view.
    const Vector3 local = glm::inverse(eye.rotation()) * (worldPoint - eye.position());
    if (local.z <= 0) {
        return {0, 0, local.z};
    }
    const float width = static_cast<float>(Screen::width());
    const float height = static_cast<float>(Screen::height());
    const float halfHeight = std::tan(glm::radians(fieldOfView) * 0.5f) * local.z; // metres at that depth
    const float halfWidth = halfHeight * width / height;
    return {(local.x / halfWidth + 1) * 0.5f * width, (local.y / halfHeight + 1) * 0.5f * height, local.z};
}

} // namespace cr
