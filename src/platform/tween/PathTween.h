#pragma once
#include "platform/tween/TweenHandle.h"

namespace cr {

class PathMotion;

// A handle to a path tween (Tween::PathTo). Besides what every tween handle does, it plays
// sections between path points and sets the tween's own pace. A path tween stays when it has
// played to its end; it goes when stopped or when its object is destroyed.
class PathTween : public TweenHandle {
public:
    PathTween() = default;
    explicit PathTween(std::uint64_t id) : TweenHandle(id) {}

    // Jumps to path point `from` and plays to path point `to`, where it stops exactly;
    // 0 ≤ from < to ≤ pathPointCount() − 1. False (logged) otherwise, or when the tween is gone.
    bool PlaySection(int from, int to);
    // Multiplies the tween's pace (2 plays twice as fast); at least 0.
    void SetTimeScale(float scale);
    float timeScale() const;
    // Path points 0 … n − 1; on a closed path the last is the first point again. 0 when gone.
    int pathPointCount() const;
    // Length of the path along its arc, in world units; 0 when gone.
    float length() const;

private:
    PathMotion* Motion() const;
};

} // namespace cr
