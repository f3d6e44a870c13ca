#pragma once
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/Raycast.h"

#include <array>

namespace cr {

// The eye the renderer draws the scene from: the object's position, looking along its +Z with +Y
// up. The render system uses the Camera on the object called "MainCamera".
class Camera : public Component {
public:
    float fieldOfView = 60; // degrees, vertical (perspective only)
    // An orthographic camera draws without perspective: things keep their size at any distance,
    // and the view is 2 × orthographicSize metres high (the width follows the screen's shape).
    bool orthographic = false;
    float orthographicSize = 5; // metres: half the view height (orthographic only)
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

    // The ray through the screen point `screenPoint` (pixels, origin bottom-left, y up; its z is
    // ignored): from the camera's position through that point for a perspective camera, and
    // along the view direction from that point on the camera's plane for an orthographic one.
    // The direction is unit length; a point ahead of the camera that WorldToScreenPoint puts at
    // (x, y, z) lies on the ray through (x, y).
    Ray ScreenPointToRay(const Vector3& screenPoint) const;

private:
    // Half the view's height in metres at `depth` metres ahead of the camera.
    float HalfViewHeightAt(float depth) const;
};

} // namespace cr
