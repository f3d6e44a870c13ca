#pragma once
#include "platform/core/Math.h"
#include "platform/tween/Axis.h"
#include "platform/tween/EaseCurve.h"
#include "platform/tween/Easing.h"
#include "platform/tween/TweenPath.h"

#include <memory>
#include <vector>

namespace cr {

// The parameter table of a path tween (Tween::PathTo).
struct PathTweenParams {
    // The points in path order, in the space the tween drives (world, or the parent's with
    // `local`). The path is anchored at the object: it is shifted so its first point lies where
    // the object stands when the tween is made.
    std::vector<Vector3> points = {};
    PathType type = PathType::Curved;
    bool closed = false;        // the path goes on from the last point back to the first
    bool local = false;         // drive the local position instead of the world position
    // Speed based: `duration` is a speed in units per second along the arc, constant, unlike
    // `ease`. Otherwise it is seconds for the whole path, eased by `ease`.
    bool speedBased = false;
    float duration = 1;
    EaseType ease = EaseType::Linear;
    std::shared_ptr<const EaseCurve> curve = nullptr; // for EaseType::AnimationCurve
    // Turn the object's +Z toward the point `lookAhead` further on, as a fraction of the path's
    // length (0 looks along the path's direction where the object is).
    bool orientToPath = false;
    float lookAhead = 0;
    Axis lockRotation = Axis::None;  // Euler angles kept as they were when the tween was made
    Axis lockPosition = Axis::None;  // position components kept as they were when it was made
    bool ignoreTimeScale = false;
    bool startPaused = false;        // made paused; Play or PlaySection starts it
};

} // namespace cr
