/*
 * Turns elapsed seconds into a place on a path and writes it to the object's transform. Advance
 * moves the timeline, DistanceAt maps that time to a distance along the arc, and Apply maps the
 * distance to a position and, if wanted, a heading. PlaySection goes the other way: TimeAtPoint
 * finds the timeline second that belongs to a path point, so a section is just a start time and a
 * stop time on the same timeline. The flag atEnd_ ties these together, since it stops Advance,
 * makes Play do nothing and has Apply use the exact end point.
 */
#include "platform/tween/PathMotion.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>

namespace cr {
namespace {

// Tolerance for timelines summed from frame times (1/60 s in single precision).
constexpr double kClockEpsilon = 1e-6;
// Distance ahead, in world units, that gives the path's direction when no look-ahead is set.
constexpr float kTangentStep = 0.01f;

Vector3 Here(const Transform& t, bool local) { return local ? t.localPosition() : t.position(); }

// Shifts all points by one offset so the first lies on `start`; the shape is unchanged. With start
// (1,0,0), the points (5,0,0) and (8,0,0) become (1,0,0) and (4,0,0). `points` must not be empty,
// because front() is read.
std::vector<Vector3> Anchored(const std::vector<Vector3>& points, const Vector3& start) {
    std::vector<Vector3> shifted = points;
    Vector3 offset = start - points.front();
    for (Vector3& p : shifted) {
        p += offset;
    }
    return shifted;
}

// Serves positions and Euler angles alike: the locked components are put back after the full value
// has been worked out.
void KeepLocked(Vector3& value, const Vector3& kept, Axis locked) {
    if (HasAxis(locked, Axis::X)) {
        value.x = kept.x;
    }
    if (HasAxis(locked, Axis::Y)) {
        value.y = kept.y;
    }
    if (HasAxis(locked, Axis::Z)) {
        value.z = kept.z;
    }
}

} // namespace

// The initialisers depend on the declaration order of the members: path_ reads params_, totalTime_
// reads both, and playEnd_ and endPoint_ come from those. When speed based, `duration` is a speed,
// so a path of length 12 at speed 3 has a total time of 4 seconds. The start position and angles
// are captured here, in the same space the tween drives, and serve the locked axes for its whole
// life.
PathMotion::PathMotion(GameObject& target, PathTweenParams params)
    : ActiveTween(target, params.ignoreTimeScale), params_(std::move(params)),
      path_(Anchored(params_.points, Here(target.transform(), params_.local)), params_.type, params_.closed),
      totalTime_(params_.speedBased ? path_.length() / params_.duration : params_.duration), playEnd_(totalTime_),
      endPoint_(path_.segmentCount()), startPosition_(Here(target.transform(), params_.local)),
      startEuler_(params_.local ? target.transform().localEulerAngles() : target.transform().eulerAngles()) {
    SetPaused(params_.startPaused);
}

void PathMotion::Advance(double seconds) {
    if (atEnd_) {
        return;
    }
    time_ += seconds * timeScale_;
    // The tolerance lets a sum of frame times that falls a hair short still count as the end.
    // atEnd_ has to be set before Apply below, which then takes the end point itself instead of a
    // distance worked out from time.
    if (time_ + kClockEpsilon >= playEnd_) {
        time_ = playEnd_;
        atEnd_ = true;
        SetPaused(true);
    }
    Apply();
}

void PathMotion::Play() {
    // After an end only PlaySection starts the motion again, as it alone clears atEnd_.
    if (!atEnd_) {
        SetPaused(false);
    }
}

bool PathMotion::PlaySection(int from, int to) {
    // The check comes before any change, so a refused section leaves the current play as it was.
    if (from < 0 || to > path_.segmentCount() || from >= to) {
        Log::Warning("tween", "path section " + std::to_string(from) + " to " + std::to_string(to) +
                                  " is outside the path of '" + target()->name() + "' (path points 0 to " +
                                  std::to_string(path_.segmentCount()) + "); not played");
        return false;
    }
    // Only the timeline is moved here; the object itself jumps at the next Advance. The time scale
    // set earlier stays in force.
    time_ = TimeAtPoint(from);
    playEnd_ = TimeAtPoint(to);
    endPoint_ = to;
    atEnd_ = false;
    SetPaused(false);
    return true;
}

// A scale of 0 holds the object in place without pausing it, and negative values become 0, so the
// timeline does not run backwards.
void PathMotion::SetTimeScale(float scale) { timeScale_ = std::max(0.0f, scale); }

double PathMotion::TimeAtPoint(int k) const {
    if (k <= 0) {
        return 0;
    }
    if (k >= path_.segmentCount()) {
        return totalTime_;
    }
    float length = path_.length();
    if (params_.speedBased) {
        return path_.pointDistance(k) / params_.duration;
    }
    // The first moment the eased progress reaches the point's share of the length; eases that
    // swing back (Back, Elastic) may reach it more than once.
    float share = path_.pointDistance(k) / length;
    auto eased = [&](double p) {
        return Easing::Evaluate(params_.ease, static_cast<float>(p), params_.curve.get());
    };
    // The coarse scan brackets the first crossing, which bisection over the whole range could miss
    // when the ease swings back. For a linear ease, a share of 0.25 and 4 seconds in total, it
    // stops at step 64 with the bracket 63/256 to 64/256; the halving below closes in on 0.25,
    // giving about 1 second.
    constexpr int kScanSteps = 256;
    double low = 0;
    double high = 1;
    for (int i = 1; i <= kScanSteps; ++i) {
        double p = static_cast<double>(i) / kScanSteps;
        if (eased(p) >= share) {
            low = static_cast<double>(i - 1) / kScanSteps;
            high = p;
            break;
        }
    }
    // Each round halves the bracket and keeps `high` at or past the share, so the time returned
    // does not fall short of the point.
    for (int i = 0; i < 40; ++i) {
        double mid = 0.5 * (low + high);
        (eased(mid) >= share ? high : low) = mid;
    }
    return high * totalTime_;
}

// With a constant speed this is time times speed and the ease plays no part. Otherwise an ease
// that overshoots can give a distance below 0 or beyond the path's length.
float PathMotion::DistanceAt(double time) const {
    if (params_.speedBased) {
        return static_cast<float>(time * params_.duration);
    }
    double progress = totalTime_ > 0 ? time / totalTime_ : 1.0;
    float eased = progress >= 1 ? 1.0f
                                : Easing::Evaluate(params_.ease, static_cast<float>(progress), params_.curve.get());
    return eased * path_.length();
}

void PathMotion::Apply() {
    float distance = atEnd_ ? path_.pointDistance(endPoint_) : DistanceAt(time_);
    // A play that has ended stands exactly on its last path point.
    Vector3 onPath = atEnd_ ? path_.point(endPoint_) : path_.PositionAt(distance);
    Vector3 position = onPath;
    KeepLocked(position, startPosition_, params_.lockPosition);
    Transform& t = target()->transform();
    if (params_.local) {
        t.SetLocalPosition(position);
    } else {
        t.SetPosition(position);
    }
    if (!params_.orientToPath) {
        return;
    }
    float length = path_.length();
    // A look-ahead of 0.1 on a path of length 20 aims 2 units further on. The small step used
    // instead is capped at the length for very short paths.
    float ahead = params_.lookAhead > 0 ? params_.lookAhead * length : std::min(kTangentStep, length);
    Vector3 direction;
    if (!params_.closed && distance + ahead > length) {
        // Beyond an open end the object keeps the heading the end of the path has.
        direction = path_.PositionAt(length) - path_.PositionAt(length - ahead);
    } else {
        // Measured from the point on the path, not from the written position, so locked position
        // axes do not bend the heading.
        direction = path_.PositionAt(distance + ahead) - onPath;
    }
    // With no usable direction, for instance when all points coincide, the object keeps its
    // present rotation.
    if (glm::dot(direction, direction) < 1e-12f) {
        return;
    }
    // The heading passes through Euler angles because the rotation locks work on single angles.
    Vector3 euler = QuaternionToEuler(LookRotation(direction));
    KeepLocked(euler, startEuler_, params_.lockRotation);
    Quaternion rotation = EulerToQuaternion(euler);
    if (params_.local) {
        t.SetLocalRotation(rotation);
    } else {
        t.SetRotation(rotation);
    }
}

} // namespace cr
