#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/tween/Axis.h"
#include "platform/tween/Easing.h"
#include "platform/tween/PathTween.h"
#include "platform/tween/PathTweenParams.h"
#include "platform/tween/TweenPath.h"
#include "traffic/MessageOptions.h"
#include "traffic/PathManager.h"
#include "world/CharacterAnimator.h"

#include <string>
#include <vector>

// Moves its object (an AI train's engine or wagon, a road vehicle, a walker) along the waypoints
// of a PathManager, one path-tween section per pair of waypoints, on scaled game time. At each
// waypoint it sends that waypoint's messages to its own object and stands for the waypoint's
// stop time; at the end of the path it stays (`none`), starts again (`loop`, along the closing
// section with `closePath`), turns back (`pingPong`) or goes on in a fresh random order that
// starts where it stands (`random`).
//
// Trace: "traffic" with the object's name, `event` "start" (movement begins), "stop" (stands at
// a waypoint for its stop time) or "end" (reaches the end of the path, each time round for the
// looping kinds), and `waypoint`, the index of the waypoint it is at.
class hoMove : public cr::Component {
public:
    enum class LoopType : int { none = 0, loop = 1, pingPong = 2, random = 3 };
    enum class TimeValue : int { time = 0, speed = 1 };

    cr::Ref<PathManager> pathContainer;
    cr::PathType pathtype = cr::PathType::Curved;
    bool onStart = false;                  // StartMove when the component starts
    bool moveToPath = false;               // first travel from where the object stands onto the path's start
    bool closePath = false;                // the path goes on from the last waypoint back to the first
    bool orientToPath = false;             // turn the object's +Z along the path
    bool local = false;                    // drive the local position instead of the world position
    float lookAhead = 0;                   // fraction of the path's length ahead that the object faces
    float sizeToAdd = 0;                   // world units added to every waypoint's Y
    std::vector<float> StopAtPoint;        // seconds of game time to stand at each waypoint
    std::vector<MessageOptions> _messages; // one record per waypoint, or none at all
    TimeValue timeValue = TimeValue::speed;
    float speed = 5;                              // units per second (speed), or seconds for the whole path (time)
    cr::EaseType easetype = cr::EaseType::Linear; // time mode only
    LoopType looptype = LoopType::loop;
    float delaytime = 0;   // seconds; read by the trigger zone that starts this mover
    bool Isengine = false; // leads a train: when it finishes for good, its siblings stop too

    std::vector<cr::Ref<cr::GameObject>> waypoints; // the container's, taken by StartMove
    int currentPoint = 0;                           // waypoint the object is at or last passed
    bool repeat = false;                            // a pingPong mover on its way back
    cr::Axis lockAxis = cr::Axis::None;
    cr::Axis lockPosition = cr::Axis::None;

    // Plays the walk and idle clips, which are the names of animator parameters: playing one
    // sets its parameter on and the other's off. Found on the object or below it at start when
    // empty; empty clip names are not played.
    cr::Ref<CharacterAnimator> anim;
    std::string walkAnim;
    std::string idleAnim;
    bool crossfade = false; // kept for the levels; the animator switches poses at once

    cr::PathTween tween;
    std::vector<cr::Vector3> wpPos; // points of the current tween's path
    cr::PathTweenParams tParms;     // how the last tween was made
    std::vector<int> rndArray;      // visiting order of a random loop (waypoint indices)
    int rndIndex = 0;
    bool waiting = false;  // held by Pause
    float originSpeed = 0; // `speed` when the movement started

    void Start() override;

    // Begins moving along `pathContainer`; without one, logs "<name> has no path! Please set
    // Path Container." and does nothing.
    void StartMove();
    // Stops, takes `newPath`, goes back to waypoint 0 and starts again.
    void SetPath(cr::Ref<PathManager> newPath);
    // Ends this mover's routines and its tween, and plays the idle clip.
    void Stop();
    // Stops, goes back to waypoint 0 and stands on it (raised by sizeToAdd) when a path is set.
    void Reset();
    // Holds the mover where it is (a stop in progress ends) until Resume.
    void Pause();
    void Resume();
    // A new speed (speed mode) or duration for the whole path (time mode) for the running tween.
    // A duration of 0 or less would play at an endless pace and is refused with a warning.
    void ChangeSpeed(float value);
    // The messages of waypoint `waypointID`, first making sure there is a record per waypoint
    // and that this one has at least `messageID` + 1 slots.
    MessageOptions& GetMessageOption(int waypointID, int messageID);
    // Stops every mover on the children of this object's parent (this one and its siblings).
    void stopChildAnim();
    // The mover's last traffic event ("start", "stop" or "end", as traced), or "idle" before it
    // has ever started: what the automation condition `traffic:NAME=EVENT` reads.
    const std::string& lastTrafficEvent() const { return lastTrafficEvent_; }

    void PlayWalk();
    void PlayIdle();
    void InitWaypoints();
    void InitializeMessageOptions();
    // Appends one empty slot to `option` and returns it.
    MessageOptions& AddMessageToOption(MessageOptions& option);
    void CreateTween();

private:
    cr::Routine Move();
    cr::Routine MoveToPath();
    // One pass over wpPos from section `p` (the section that leaves the waypoint the object is at).
    cr::Routine NextWaypoint(int p);
    cr::Routine WaitDelay();
    cr::Routine ReachedEnd(bool fromPass);
    void SendMessages();
    // Sets the animator parameter `clip` on and `other` off; an empty clip is not played.
    void PlayClip(const std::string& clip, const std::string& other);
    void PlaceOnPoint(int index);
    float StopTimeAt(int index) const;
    void TraceEvent(const char* event);

    std::string lastTrafficEvent_ = "idle";
};
