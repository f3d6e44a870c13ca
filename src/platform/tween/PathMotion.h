#pragma once
#include "platform/tween/ActiveTween.h"
#include "platform/tween/PathTweenParams.h"
#include "platform/tween/TweenPath.h"

namespace cr {

// A running path tween: moves its object along a TweenPath, by a timeline of seconds that runs
// from 0 to the path's total time (length ÷ speed when speed based, else the duration given).
// A play runs to the end of the path, a section play between two path points; at the end of
// either it stops, paused, and stays until it is stopped or its object is destroyed, so it can
// be played again.
class PathMotion final : public ActiveTween {
public:
    // `params` must hold at least one point and a duration above 0 (Tween::PathTo checks both).
    PathMotion(GameObject& target, PathTweenParams params);

    void Advance(double seconds) override;
    bool done() const override { return ended() || atEnd_; }
    PathMotion* AsPath() override { return this; }

    const TweenPath& path() const { return path_; }
    // Plays on from where it stands to the end of its current play.
    void Play();
    // Jumps to path point `from` and plays to path point `to` (0 ≤ from < to ≤ segmentCount()).
    // False (logged) for points outside the path.
    bool PlaySection(int from, int to);
    // Multiplies the pace of the timeline (2 plays twice as fast). At least 0.
    void SetTimeScale(float scale);
    float timeScale() const { return timeScale_; }

private:
    // Timeline seconds at which the object reaches path point k.
    double TimeAtPoint(int k) const;
    float DistanceAt(double time) const;
    void Apply();

    PathTweenParams params_;
    TweenPath path_;
    double totalTime_;        // timeline seconds for the whole path
    double time_ = 0;         // where the timeline stands
    double playEnd_;          // where the current play stops
    int endPoint_;            // path point at which the current play stops
    float timeScale_ = 1;
    bool atEnd_ = false;      // stopped at the end of the current play
    Vector3 startPosition_;   // for locked position axes
    Vector3 startEuler_;      // for locked rotation axes, degrees
};

} // namespace cr
