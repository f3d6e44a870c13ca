/*
 * Forwards each call to the running path tween, which Motion() looks up afresh every time, so no
 * pointer is kept between calls. Without one, callers get neutral answers: false, a pace of 1, or
 * 0.
 */
#include "platform/tween/PathTween.h"

#include "platform/tween/PathMotion.h"

namespace cr {

PathMotion* PathTween::Motion() const {
    ActiveTween* tween = Find();
    return tween ? tween->AsPath() : nullptr;
}

bool PathTween::PlaySection(int from, int to) {
    PathMotion* motion = Motion();
    return motion && motion->PlaySection(from, to);
}

void PathTween::SetTimeScale(float scale) {
    if (PathMotion* motion = Motion()) {
        motion->SetTimeScale(scale);
    }
}

float PathTween::timeScale() const {
    PathMotion* motion = Motion();
    return motion ? motion->timeScale() : 1.0f;
}

int PathTween::pathPointCount() const {
    PathMotion* motion = Motion();
    // Three segments have four path points, numbered 0 to 3.
    return motion ? motion->path().segmentCount() + 1 : 0;
}

float PathTween::length() const {
    PathMotion* motion = Motion();
    return motion ? motion->path().length() : 0.0f;
}

} // namespace cr
