#pragma once
#include "platform/core/Color.h"
#include "platform/core/Math.h"
#include "platform/tween/PathTween.h"
#include "platform/tween/PathTweenParams.h"
#include "platform/tween/TweenHandle.h"
#include "platform/tween/TweenParams.h"

#include <functional>

namespace cr {

class GameObject;

// The tween engine as game code calls it: each function starts one tween on the current
// TweenSystem and returns its handle. With no system running it logs a warning and returns an
// empty handle.
//
// Several tweens may run on one object at once; each writes only the components its `axes`
// name, in the order they were made, so a tween of x and a tween of y move an object together.
// Start values are read when the delay is over; From tweens put the object on the given value
// at once. Interface elements move with MoveTo like any object: their world positions are in
// reference pixels.
class Tween {
public:
    // Position (params.space: world or local) to `position`, by `offset`, or from `position`
    // back to where the object is.
    static TweenHandle MoveTo(GameObject& object, const Vector3& position, TweenParams params = {});
    static TweenHandle MoveBy(GameObject& object, const Vector3& offset, TweenParams params = {});
    static TweenHandle MoveFrom(GameObject& object, const Vector3& position, TweenParams params = {});
    // Rotation (params.space) to Euler angles in degrees; axes left out of params.axes keep the
    // angles the object has when the tween starts. The turn takes the shorter way.
    static TweenHandle RotateTo(GameObject& object, const Vector3& eulerDegrees, TweenParams params = {});
    // Local scale to `scale`, times `factors`, plus `amount`, or from `scale` back to the
    // current one.
    static TweenHandle ScaleTo(GameObject& object, const Vector3& scale, TweenParams params = {});
    static TweenHandle ScaleBy(GameObject& object, const Vector3& factors, TweenParams params = {});
    static TweenHandle ScaleAdd(GameObject& object, const Vector3& amount, TweenParams params = {});
    static TweenHandle ScaleFrom(GameObject& object, const Vector3& scale, TweenParams params = {});
    // Colour (all four channels unless params.axes says otherwise) or opacity alone, of the
    // object's Tintable (picture, text, material). An object without one logs a warning when
    // the tween starts, and the tween ends.
    static TweenHandle ColorTo(GameObject& object, const Color& color, TweenParams params = {});
    static TweenHandle FadeTo(GameObject& object, float opacity, TweenParams params = {});
    // A plain value from `from` to `to`, handed to `onStep` at every step (exactly `to` at the
    // last). The tween belongs to `owner`: it stops with the owner's tweens and ends with it.
    static TweenHandle ValueTo(GameObject& owner, float from, float to, TweenParams params,
                               std::function<void(float)> onStep);

    // Along a path through points (see PathTweenParams). Needs at least one point and a
    // duration (or speed) above 0; otherwise it logs a warning and makes nothing.
    static PathTween PathTo(GameObject& object, PathTweenParams params);

    // Every tween of the object, path tweens included.
    static void Stop(GameObject& object);
    static void Pause(GameObject& object);
    static void Resume(GameObject& object);
    // How many tweens of the object are running (paused ones included).
    static std::size_t Count(const GameObject& object);
};

} // namespace cr
