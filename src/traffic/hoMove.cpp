/*
 * Runs a mover as a chain of routines over one path tween. StartMove launches Move, which builds
 * the tween and starts NextWaypoint; that plays section after section and hands over to
 * ReachedEnd, which finishes or prepares another pass. `wpPos` holds points in the order they are
 * played, while `currentPoint` is an index into `waypoints`, so the two run differently on a
 * return or random pass. Cutting a movement short takes both StopAllRoutines and tween.Stop,
 * because the routines wait on the tween.
 */
#include "traffic/hoMove.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Trace.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <utility>

using cr::Routine;

namespace {

// Most points the approach onto the path takes: the object's position and three waypoints,
// the ones after the first only shaping the curve.
constexpr int kApproachPoints = 4;

} // namespace

void hoMove::Start() {
    // The animator is looked up before StartMove, because making the first tween already plays the
    // walk clip through it.
    if (!anim) {
        if (CharacterAnimator* found = gameObject().GetComponentInChildren<CharacterAnimator>()) {
            anim = found->SelfRefAs<CharacterAnimator>();
        }
    }
    if (onStart) {
        StartMove();
    }
}

void hoMove::StartMove() {
    // Both path checks come before anything is stopped, so a failed start leaves a movement in
    // progress untouched.
    PathManager* path = pathContainer.Get();
    if (!path) {
        cr::Log::Warning("traffic", gameObject().name() + " has no path! Please set Path Container.");
        return;
    }
    if (path->waypoints.empty()) {
        cr::Log::Warning("traffic", gameObject().name() + "'s path '" + path->gameObject().name() +
                                        "' has no waypoints; not moving");
        return;
    }
    // A second start replaces the movement in progress instead of running beside it.
    StopAllRoutines();
    tween.Stop();
    waypoints = path->waypoints;
    // Stays fixed for the whole movement: tweens are made with it, and ChangeSpeed scales relative
    // to it.
    originSpeed = speed;
    const std::size_t count = waypoints.size();
    // Only grows the list, filling with 0 for no stop; extra entries are kept.
    if (StopAtPoint.size() < count) {
        StopAtPoint.resize(count, 0.0f);
    }
    if (!_messages.empty()) {
        InitializeMessageOptions();
    }
    // The index survives from an earlier run, so a restart goes on from there; 7 on a path of five
    // waypoints becomes 4.
    currentPoint = std::clamp(currentPoint, 0, static_cast<int>(count) - 1);
    repeat = false;
    waiting = false;
    TraceEvent("start");
    StartRoutine(Move());
}

void hoMove::SetPath(cr::Ref<PathManager> newPath) {
    // Stopping first means that an empty `newPath` leaves the mover standing, since StartMove then
    // returns early.
    Stop();
    pathContainer = std::move(newPath);
    currentPoint = 0;
    StartMove();
}

void hoMove::Stop() {
    StopAllRoutines();
    tween.Stop();
    PlayIdle();
}

void hoMove::Reset() {
    Stop();
    currentPoint = 0;
    repeat = false;
    PathManager* path = pathContainer.Get();
    if (path && !path->waypoints.empty() && path->waypoints.front()) {
        cr::Vector3 first = path->waypoints.front()->transform().position();
        first.y += sizeToAdd;
        transform().SetPosition(first);
    }
}

void hoMove::Pause() {
    // The routines stay alive during a pause. NextWaypoint goes on waiting for its section, or
    // polls this flag before starting the next one.
    waiting = true;
    tween.Pause();
    PlayIdle();
}

void hoMove::Resume() {
    waiting = false;
    tween.Play();
    PlayWalk();
}

void hoMove::ChangeSpeed(float value) {
    if (timeValue == TimeValue::time && value <= 0) {
        cr::Log::Warning("traffic", gameObject().name() + ": a path duration of " + std::to_string(value) +
                                        " s cannot be played; the pace stays as it is");
        return;
    }
    speed = value;
    if (originSpeed <= 0) {
        return; // no tween was made for a speed of 0
    }
    // In speed mode, going from 5 to 10 gives a scale of 2; in time mode, going from 20 s to 10 s
    // also gives 2, as a shorter duration means a faster pace.
    tween.SetTimeScale(timeValue == TimeValue::speed ? value / originSpeed : originSpeed / value);
}

MessageOptions& hoMove::GetMessageOption(int waypointID, int messageID) {
    PathManager* path = pathContainer.Get();
    std::size_t count = path ? path->waypoints.size() : waypoints.size();
    // Guarantees that `waypointID` has a record even beyond the path's end. With no records, five
    // waypoints, waypoint 2 and message 1, this makes five one-slot records, then adds a second
    // slot to record 2. The returned reference lasts only until `_messages` grows again.
    count = std::max(count, static_cast<std::size_t>(waypointID) + 1);
    while (_messages.size() < count) {
        AddMessageToOption(_messages.emplace_back());
    }
    MessageOptions& option = _messages[static_cast<std::size_t>(waypointID)];
    while (option.slotCount() < messageID + 1) {
        AddMessageToOption(option);
    }
    return option;
}

void hoMove::stopChildAnim() {
    cr::Transform* parent = transform().parent();
    if (!parent) {
        Stop();
        return;
    }
    // Copied first: stopping a mover never changes the hierarchy, but the list is the parent's.
    std::vector<cr::Transform*> children = parent->children();
    for (cr::Transform* child : children) {
        for (hoMove* mover : child->gameObject().GetComponents<hoMove>()) {
            mover->Stop();
        }
    }
}

void hoMove::PlayWalk() {
    PlayClip(walkAnim, idleAnim);
}

void hoMove::PlayIdle() {
    PlayClip(idleAnim, walkAnim);
}

void hoMove::PlayClip(const std::string& clip, const std::string& other) {
    CharacterAnimator* animator = anim.Get();
    if (!animator || clip.empty()) {
        return;
    }
    animator->SetBool(clip, true);
    // With equal names, switching the other off would undo the line above.
    if (!other.empty() && other != clip) {
        animator->SetBool(other, false);
    }
}

void hoMove::InitWaypoints() {
    wpPos.clear();
    for (const cr::Ref<cr::GameObject>& waypoint : waypoints) {
        // A missing waypoint is replaced by the mover's own position, so that `wpPos` keeps the
        // same indices as `waypoints`.
        cr::Vector3 point = waypoint ? waypoint->transform().position() : transform().position();
        point.y += sizeToAdd;
        wpPos.push_back(point);
    }
}

void hoMove::InitializeMessageOptions() {
    // Pads and then trims to one record per waypoint, the exact size SendMessages insists on.
    while (_messages.size() < waypoints.size()) {
        AddMessageToOption(_messages.emplace_back());
    }
    _messages.resize(waypoints.size());
}

MessageOptions& hoMove::AddMessageToOption(MessageOptions& option) {
    option.AddSlot();
    return option;
}

// Needs `wpPos` filled beforehand. The tween is made paused, and the callers choose which section
// to play.
void hoMove::CreateTween() {
    PlayWalk();
    const bool speedMode = timeValue == TimeValue::speed;
    tParms = cr::PathTweenParams{};
    tParms.points = wpPos;
    tParms.type = pathtype;
    tParms.closed = closePath;
    tParms.local = local;
    tParms.speedBased = speedMode;
    // Read as units per second when `speedBased` is set, otherwise as seconds for the path.
    tParms.duration = originSpeed;
    tParms.ease = speedMode ? cr::EaseType::Linear : easetype;
    tParms.orientToPath = orientToPath || lockAxis != cr::Axis::None;
    tParms.lookAhead = lookAhead;
    tParms.lockRotation = lockAxis;
    tParms.lockPosition = lockPosition;
    tParms.startPaused = true;
    tween = cr::Tween::PathTo(gameObject(), tParms);
    // A pace changed during the movement must be applied again, because each new tween starts out
    // at `originSpeed`.
    if (speed != originSpeed) {
        ChangeSpeed(speed);
    }
}

Routine hoMove::Move() {
    int firstSection = 0;
    if (moveToPath) {
        co_await MoveToPath();
        currentPoint = 0; // the approach ends on the first waypoint
    } else {
        InitWaypoints();
        PlaceOnPoint(currentPoint);
        if (orientToPath && currentPoint < static_cast<int>(wpPos.size()) - 1) {
            transform().LookAt(wpPos[static_cast<std::size_t>(currentPoint) + 1]);
        }
    }
    // A random mover needs its shuffled order before its first tween, so it enters through
    // ReachedEnd; false keeps a false "end" out of the trace.
    if (looptype == LoopType::random) {
        StartRoutine(ReachedEnd(false));
        co_return;
    }
    if (currentPoint > 0) {
        // A start part-way along (after the path's end was reached, or a placed mover): the
        // tween is made with the object on the path's start, so the path lies on the waypoints,
        // and the pass goes on from the waypoint the object is at.
        cr::Vector3 here = transform().position();
        cr::Quaternion facing = transform().rotation();
        PlaceOnPoint(0);
        CreateTween();
        transform().SetPosition(here);
        transform().SetRotation(facing);
        // Points are in waypoint order here, so a mover at waypoint 3 begins with section 3 to 4.
        // At the last waypoint, the pass goes straight to its end handling.
        firstSection = currentPoint;
    } else {
        CreateTween();
    }
    StartRoutine(NextWaypoint(firstSection));
}

Routine hoMove::MoveToPath() {
    // Current position, then waypoints 0 … n − 2; a one-waypoint path still heads for it.
    const int n = std::clamp(static_cast<int>(waypoints.size()), 2, kApproachPoints);
    wpPos.clear();
    wpPos.push_back(transform().position());
    for (int i = 0; i < n - 1 && i < static_cast<int>(waypoints.size()); ++i) {
        cr::Vector3 point = waypoints[static_cast<std::size_t>(i)]->transform().position();
        point.y += sizeToAdd;
        wpPos.push_back(point);
    }
    CreateTween();
    if (tween.isPaused()) {
        tween.Play();
    }
    tween.PlaySection(0, 1);
    co_await tween.WaitForCompletion();
    // The approach happens once; later starts, including those through SetPath, place the object
    // directly on the path.
    moveToPath = false;
    tween.Stop();
    InitWaypoints();
}

Routine hoMove::NextWaypoint(int p) {
    // Compared after each SendMessages, because a receiver may restart this mover and the old pass
    // would then run beside the new one.
    const std::uint32_t epoch = scheduleEpoch();
    bool playedSection = false;
    while (true) {
        const bool atEnd = p >= static_cast<int>(wpPos.size()) - 1;
        if (atEnd) {
            bool stood = false;
            // The `pingPong` and `random` kinds skip this, since their next pass begins at this
            // same waypoint and sends its messages and takes its stop there.
            if (looptype == LoopType::none || looptype == LoopType::loop) {
                SendMessages();
                if (scheduleEpoch() != epoch) {
                    co_return; // a message stopped or restarted this mover
                }
                if (StopTimeAt(currentPoint) > 0) {
                    stood = true;
                    co_await WaitDelay();
                }
            }
            if (!playedSection && !stood && looptype != LoopType::none) {
                // A path of one point: let a frame pass before going round again.
                co_await cr::NextFrame{};
            }
            StartRoutine(ReachedEnd(true));
            co_return;
        }
        SendMessages();
        if (scheduleEpoch() != epoch) {
            co_return;
        }
        if (StopTimeAt(currentPoint) > 0) {
            co_await WaitDelay();
        }
        // Also catches a Pause that cut WaitDelay short, holding the mover here until Resume.
        while (waiting) {
            co_await cr::NextFrame{};
        }
        PlayWalk();
        tween.Play();
        tween.PlaySection(p, p + 1);
        co_await tween.WaitForCompletion();
        playedSection = true;
        // `p` always counts up, but on the way back over four waypoints `currentPoint` runs 3, 2,
        // 1, 0 while `p` runs 0, 1, 2, 3.
        if (repeat) {
            --currentPoint;
        } else if (looptype == LoopType::random) {
            ++rndIndex;
            currentPoint = rndArray[static_cast<std::size_t>(rndIndex)];
        } else {
            ++currentPoint;
        }
        ++p;
    }
}

Routine hoMove::WaitDelay() {
    tween.Pause();
    PlayIdle();
    TraceEvent("stop");
    // The end is fixed in game time and checked once a frame, so the stop lasts until the first
    // frame at or after it.
    const double endTime = cr::Time::time() + StopTimeAt(currentPoint);
    while (true) {
        if (waiting) {
            co_return; // Pause ends the stop; the pass goes on after Resume
        }
        if (cr::Time::time() < endTime) {
            co_await cr::NextFrame{};
        } else {
            co_return;
        }
    }
}

Routine hoMove::ReachedEnd(bool fromPass) {
    if (fromPass) {
        TraceEvent("end");
    }
    switch (looptype) {
    case LoopType::none:
        tween.Stop();
        PlayIdle();
        // Stopping the siblings also stops this mover and its routines, so nothing but the return
        // may follow.
        if (Isengine) {
            stopChildAnim();
        }
        co_return;
    case LoopType::loop:
        // The closing section is played before the index returns to 0. The tween itself is kept,
        // and the next pass replays it from section 0.
        if (closePath) {
            while (waiting) {
                co_await cr::NextFrame{};
            }
            PlayWalk();
            tween.Play();
            tween.PlaySection(currentPoint, tween.pathPointCount() - 1);
            co_await tween.WaitForCompletion();
        }
        currentPoint = 0;
        break;
    case LoopType::pingPong:
        tween.Stop();
        // `currentPoint` is left alone, as the turn happens where the object stands. Rebuilding
        // the points also picks up waypoints that have moved.
        if (repeat) {
            repeat = false;
            InitWaypoints();
        } else {
            repeat = true;
            InitWaypoints();
            std::reverse(wpPos.begin(), wpPos.end());
        }
        CreateTween();
        break;
    case LoopType::random: {
        rndIndex = 0;
        InitWaypoints();
        tween.Stop();
        const int n = static_cast<int>(wpPos.size());
        rndArray.resize(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) {
            rndArray[static_cast<std::size_t>(i)] = i;
        }
        // Shuffles from the back, swapping both arrays alike so that `rndArray[i]` still names the
        // waypoint whose position is `wpPos[i]`.
        for (int k = n; k >= 2; --k) {
            const auto last = static_cast<std::size_t>(k - 1);
            const auto j = static_cast<std::size_t>(cr::Random::Range(0, k));
            std::swap(wpPos[last], wpPos[j]);
            std::swap(rndArray[last], rndArray[j]);
        }
        // Brings the current waypoint to the front so the new path starts under the object: with
        // order 2, 0, 3, 1 and `currentPoint` 3, the result is 3, 0, 2, 1.
        auto here = std::find(rndArray.begin(), rndArray.end(), currentPoint);
        if (here != rndArray.end()) {
            const auto index = static_cast<std::size_t>(here - rndArray.begin());
            std::swap(wpPos[0], wpPos[index]);
            std::swap(rndArray[0], rndArray[index]);
        }
        rndArray[0] = currentPoint;
        CreateTween();
        break;
    }
    }
    StartRoutine(NextWaypoint(0));
}

void hoMove::SendMessages() {
    // `_messages` may be empty or resized while moving; nothing is sent unless it matches the
    // waypoints one to one.
    if (_messages.size() != waypoints.size() || currentPoint < 0 ||
        currentPoint >= static_cast<int>(_messages.size())) {
        return;
    }
    // Copied: a receiver may change the mover's messages.
    const MessageOptions option = _messages[static_cast<std::size_t>(currentPoint)];
    for (int i = 0; i < option.slotCount(); ++i) {
        const std::string& name = option.message[static_cast<std::size_t>(i)];
        if (!name.empty()) {
            gameObject().SendMessage(name, option.ArgumentText(i));
        }
    }
}

void hoMove::PlaceOnPoint(int index) {
    if (index >= 0 && index < static_cast<int>(wpPos.size())) {
        transform().SetPosition(wpPos[static_cast<std::size_t>(index)]);
    }
}

float hoMove::StopTimeAt(int index) const {
    return index >= 0 && index < static_cast<int>(StopAtPoint.size()) ? StopAtPoint[static_cast<std::size_t>(index)]
                                                                      : 0.0f;
}

void hoMove::TraceEvent(const char* event) {
    lastTrafficEvent_ = event;
    // ReachedEnd traces before changing `currentPoint`, so "end" carries the waypoint where the
    // pass finished.
    cr::Trace::Emit("traffic", {{"name", gameObject().name()}, {"event", event}, {"waypoint", currentPoint}});
}
