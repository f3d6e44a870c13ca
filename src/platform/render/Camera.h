#pragma once
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

#include <array>

namespace cr {

// The eye the renderer draws the scene from: the object's position, looking along its +Z with +Y
// up. The render system uses the Camera on the object called "MainCamera".
class Camera : public Component {
public:
    float fieldOfView = 60;     // degrees, vertical
    float nearClipPlane = 0.3f; // metres
    float farClipPlane = 1500;  // metres
    // Per layer (0 … 31): objects on the layer farther than this many metres are not drawn;
    // 0 uses farClipPlane.
    std::array<float, 32> layerCullDistances{};
    // The sky, and the colour distant things fade into.
    Color backgroundColor{0.62f, 0.74f, 0.88f, 1};
    float fogStart = 120; // metres: no fog nearer than this
    float fogEnd = 900;   // metres: only fog from here on

    // The distance beyond which an object on `layer` is culled.
    float CullDistanceOf(int layer) const {
        float distance = (layer >= 0 && layer < 32) ? layerCullDistances[static_cast<std::size_t>(layer)] : 0.0f;
        return distance > 0 ? distance : farClipPlane;
    }

    // Where `worldPoint` is seen on the screen: x and y in screen pixels (origin bottom-left,
    // y up, over Screen::width() × Screen::height()), z its distance in metres in front of the
    // camera along its view direction. When z is not above nearClipPlane the point is behind the
    // camera or too close to be drawn, and x and y mean nothing.
    Vector3 WorldToScreenPoint(const Vector3& worldPoint) const;
};

} // namespace cr
