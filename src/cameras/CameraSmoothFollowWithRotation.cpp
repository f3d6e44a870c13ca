/*
 * Drives the game camera through a fly-through of fixed viewpoints, then places it each fixed step
 * by the current camera mode. Mode and game state live in GlobalVariables, so other code can
 * change them between steps. Choosing a mode picks a target anchor and its distance, height and
 * damping; the step then either copies the anchor's pose or eases towards a point behind it. Touch
 * input never moves the camera directly: it changes the yaw offset and height that the follow step
 * reads. Anchors must be looked up before a mode that uses them is chosen.
 */
#include "cameras/CameraSmoothFollowWithRotation.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/render/Camera.h"
#include "state/GlobalVariables.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

constexpr const char* kTag = "camera";
constexpr double kAnchorLookupDelay = 0.1; // seconds: lets the manager make the player train first
// Added per fixed step, not scaled by time: a full circle takes 360 / 0.25 = 1440 steps.
constexpr float kCrashCircleDegreesPerStep = 0.25f;
constexpr float kLastViewTimeFactor = 1.5f;
constexpr float kTimerTolerance = 1e-4f; // seconds
// Applied before each use, so a swipe offset of 1 with no further movement adds 0.9 + 0.81 + …,
// about 9 degrees of yaw in all.
constexpr float kFlickDecay = 0.9f;
constexpr float kDriftToTopRate = 0.5f; // per second: the follow position's pull above the target

// Gives an empty ref when the world has no object of that name; callers test it as false instead
// of handling a null pointer.
cr::Ref<cr::GameObject> FindAnchor(const char* name) {
    cr::GameObject* object = cr::World::Current().Find(name);
    return object ? object->SelfRef() : cr::Ref<cr::GameObject>{};
}

cr::Vector3 ToVector3(cr::Vector2 point) { return {point.x, point.y, 0}; }

} // namespace

// ---------------------------------------------------------------- start-up

void CameraSmoothFollowWithRotation::Start() {
    OnStartResetCameraValues();
    SetLayerClippingDistanceOnStart();
    const float width = static_cast<float>(cr::Screen::width());
    const float screenHeight = static_cast<float>(cr::Screen::height());
    // A drag counts only inside these margins. On a 900 × 800 screen they run from 90 to 800
    // across and from 100 to 720 in the other direction.
    XTouchSwipeLowerLimit = width / 10;
    XTouchSwipeHighrLimit = width - width / 9;
    YTouchSwipeLowerLimit = screenHeight * 0.125f;
    YTouchSwipeHigherLimit = screenHeight - screenHeight / 10;
    GlobalVariables::mCameraMode = e_CAMERA_MODE::InitialView;
    SetTargetForCameraToFollow();
    Invoke([this] { FindObjectsAtStartForPsotions(); }, kAnchorLookupDelay);
}

// InitialDelay is what makes FixedUpdate run the intro, and it is global, so starting this camera
// puts the whole game back into that state.
void CameraSmoothFollowWithRotation::OnStartResetCameraValues() {
    GlobalVariables::mGameState = eGAME_STATE::InitialDelay;
    mf_TimerForCameraChange = 0;
    _icurrentInitialCamera = 0;
    _arrInitialViewList.clear();
}

void CameraSmoothFollowWithRotation::SetLayerClippingDistanceOnStart() {
    _arrInitialViewList.clear();
    // Names count from 1, but the list closes up over missing ones: with Pos2 absent, Pos3 sits at
    // index 1. The intro therefore goes by the list's size, not by totalInitalViews.
    for (std::int32_t i = 1; i <= totalInitalViews; ++i) {
        const std::string name = "Pos" + std::to_string(i);
        if (cr::GameObject* view = cr::World::Current().Find(name)) {
            _arrInitialViewList.push_back(view->SelfRef());
        } else {
            cr::Log::Error(kTag, "the scene has no intro viewpoint " + name + "; the fly-through skips it");
        }
    }
    layerCullDistances.fill(0);
    for (int layer = kFirstFarCulledLayer; layer <= kLastFarCulledLayer; ++layer) {
        layerCullDistances[static_cast<std::size_t>(layer)] = kFarLayerCullDistance;
    }
    // The camera the renderer draws from culls by them.
    if (cr::Camera* camera = gameObject().GetComponent<cr::Camera>()) {
        camera->layerCullDistances = layerCullDistances;
    }
}

// SetTargetForCameraToFollow and SetCameraToStatic copy these refs when a mode is chosen, so a
// mode chosen before this has run gets an empty target. The bridge anchors may be absent without a
// warning.
void CameraSmoothFollowWithRotation::FindObjectsAtStartForPsotions() {
    _tDriverView = FindAnchor("DriverView");
    _tFreeHandView = FindAnchor("FreeHandDriverView");
    _tBridgeView1 = FindAnchor("BridgeView_1");
    _tTrainFullView = FindAnchor("TrainFullView");
    _tBridgeView2 = FindAnchor("BridgeView_2");
    _tBridgeView3 = FindAnchor("BridgeView_3");
    if (!_tDriverView || !_tFreeHandView || !_tTrainFullView) {
        cr::Log::Warning(kTag, "the player train lacks a view anchor (DriverView, FreeHandDriverView or TrainFullView)");
    }
}

// ---------------------------------------------------------------- per step

void CameraSmoothFollowWithRotation::FixedUpdate() {
    if (GlobalVariables::mGameState == eGAME_STATE::InitialDelay) {
        IntroStep();
        return;
    }
    // Without a target the camera keeps its last pose, and touches are not tracked either.
    if (!target) {
        return;
    }
    // Must come before the switch, so that driver view acts on this step's phase and position.
    CheckForTouch();
    cr::Transform& camera = transform();
    const float dt = cr::Time::deltaTime();
    switch (GlobalVariables::mCameraMode.Get()) {
    case e_CAMERA_MODE::FreeHandView:
        OnFreeHandModeTouch();
        UpdateCameraPositionOnLateUpdateForDriverView();
        break;
    case e_CAMERA_MODE::DriverView:
        if (_bIsTouch) {
            OnDriverModeTouch(_touchPhaseInScreen, _touchPosInScreen);
        } else {
            // Letting go recentres the view from here: CheckForTouch has already cleared
            // _bIsTouch, so the Ended phase does not reach OnDriverModeTouch by this path.
            rotationOffSet = {0, 0, 0};
        }
        UpdateCameraPositionOnLateUpdateForDriverView();
        break;
    case e_CAMERA_MODE::StationView:
    case e_CAMERA_MODE::TrainFullView:
        PlaceAtTarget();
        break;
    case e_CAMERA_MODE::CrashView:
        rotationOffSet.y += kCrashCircleDegreesPerStep;
        UpdateCameraPositionOnLateUpdateForDriverView();
        break;
    case e_CAMERA_MODE::BridgeView_1:
    case e_CAMERA_MODE::BridgeView_2:
    case e_CAMERA_MODE::BridgeView_3: {
        const cr::Transform& anchor = target->transform();
        // The position locks to the anchor while the rotation eases: with a damping of 1 and a
        // 0.02 s step, 2% of the remaining turn each step.
        camera.SetPosition(anchor.position());
        camera.SetRotation(glm::slerp(camera.rotation(), anchor.rotation(), cr::Clamp01(dt * rotationDamping)));
        break;
    }
    default:
        break; // the intro, the long views and the unused modes place nothing
    }
}

void CameraSmoothFollowWithRotation::IntroStep() {
    if (_arrInitialViewList.empty()) {
        // Nothing to show: start the drive rather than hold the level for ever.
        _icurrentInitialCamera = 1;
    } else {
        mf_TimerForCameraChange += cr::Time::deltaTime();
        const std::size_t index = static_cast<std::size_t>(_icurrentInitialCamera);
        // A viewpoint that no longer resolves leaves the camera where it was, but its time still
        // runs.
        if (cr::GameObject* view = _arrInitialViewList[index].Get()) {
            transform().SetPosition(view->transform().position());
            transform().SetRotation(view->transform().rotation());
        }
        // The step lengths summed in float fall a hair short of whole seconds (fifty 0.02 s
        // steps make 0.99999), which would show every viewpoint one step too long.
        if (mf_TimerForCameraChange + kTimerTolerance < mf_TargetTimerForCameraChange) {
            return;
        }
        mf_TimerForCameraChange = 0;
        ++_icurrentInitialCamera;
    }
    // Reached only when a viewpoint's time is up or there are none. With three viewpoints of 1 s
    // each, the third lasts 1.5 s, and onLastIntroView fires as it begins. A single viewpoint goes
    // straight to the end, with neither the longer time nor that call.
    const std::int32_t last = static_cast<std::int32_t>(_arrInitialViewList.size()) - 1;
    if (_icurrentInitialCamera == last) {
        mf_TargetTimerForCameraChange *= kLastViewTimeFactor;
        if (onLastIntroView) {
            onLastIntroView();
        }
    } else if (_icurrentInitialCamera > last) {
        // A handler takes over changing the game state. It must move it on from InitialDelay, or
        // the next step would index past the end of the viewpoint list.
        if (onIntroEnded) {
            onIntroEnded();
        } else {
            GlobalVariables::mGameState = eGAME_STATE::GamePlay;
        }
        // The mode is set first because SetTargetForCameraToFollow reads it from the global.
        GlobalVariables::mCameraMode = e_CAMERA_MODE::FreeHandView;
        SetTargetForCameraToFollow();
    }
}

// The camera's own transform holds the smoothing state: each step starts from its present height
// and yaw, so a pose set elsewhere becomes the new starting point.
void CameraSmoothFollowWithRotation::UpdateCameraPositionOnLateUpdateForDriverView() {
    if (!target) {
        return;
    }
    const cr::Transform& followed = target->transform();
    cr::Transform& camera = transform();
    const float dt = cr::Time::deltaTime();
    const cr::Vector3 targetPosition = followed.position();

    const float wantedYaw = followed.eulerAngles().y - rotationOffSet.y;
    const float wantedHeight = targetPosition.y + height;
    transformEulerAngles = camera.eulerAngles();

    // The clamp stops overshoot at high damping. At a 0.02 s step a damping of 2 closes 4% of the
    // gap, while driver view's 100 gives 2, clamped to 1, and snaps to the height at once.
    const float newHeight = glm::mix(camera.position().y, wantedHeight, cr::Clamp01(heightDamping * dt));
    const float newYaw = cr::LerpAngle(camera.eulerAngles().y, wantedYaw, rotationDamping * dt);

    const cr::Quaternion yaw = glm::angleAxis(glm::radians(newYaw), cr::kVectorUp);
    // The point lies behind the target along the smoothed yaw and is rebuilt every step, so the
    // upward pull does not build up: at 0.02 s it takes 1% off the horizontal distance, 10
    // becoming 9.9.
    cr::Vector3 position = targetPosition + yaw * cr::Vector3(0, 0, -distance);
    const cr::Vector3 above(targetPosition.x, targetPosition.y + distance, targetPosition.z);
    position = glm::mix(position, above, cr::Clamp01(dt * kDriftToTopRate));
    // Set after the mix, which would otherwise replace the smoothed height. LookAt follows
    // SetPosition because the aim depends on the new position.
    position.y = newHeight;
    camera.SetPosition(position);
    camera.LookAt(followed);
}

// ---------------------------------------------------------------- touch

void CameraSmoothFollowWithRotation::CheckForTouch() {
    if (cr::Input::touchCount() < 1) {
        return;
    }
    const cr::Touch& touch = cr::Input::GetTouch(0);
    const bool ended = touch.phase == cr::TouchPhase::Ended || touch.phase == cr::TouchPhase::Canceled;
    const bool held = touch.phase == cr::TouchPhase::Moved || touch.phase == cr::TouchPhase::Stationary;
    if (touch.phase == cr::TouchPhase::Began && !_bIsTouch) {
        _bIsTouch = true;
        _touchPhaseInScreen = cr::TouchPhase::Began;
    } else if (ended && _bIsTouch) {
        _bIsTouch = false;
        _touchPhaseInScreen = cr::TouchPhase::Ended;
    } else if (held && _bIsTouch) {
        _touchPhaseInScreen = cr::TouchPhase::Moved;
    } else {
        return;
    }
    _touchPosInScreen = ToVector3(touch.position);
}

bool CameraSmoothFollowWithRotation::InsideDragRect(const cr::Vector3& point, bool edgesCount) const {
    if (edgesCount) {
        return point.x >= XTouchSwipeLowerLimit && point.x <= XTouchSwipeHighrLimit &&
               point.y >= YTouchSwipeLowerLimit && point.y <= YTouchSwipeHigherLimit;
    }
    return point.x > XTouchSwipeLowerLimit && point.x < XTouchSwipeHighrLimit && point.y > YTouchSwipeLowerLimit &&
           point.y < YTouchSwipeHigherLimit;
}

// Turns a one-finger drag into yaw and height changes that fade after release. The drag must begin
// inside the rectangle but may then leave it; a second finger ends it, and only a new Began starts
// another.
void CameraSmoothFollowWithRotation::OnFreeHandModeTouch() {
    if (cr::Input::touchCount() == 1) {
        const cr::Touch& touch = cr::Input::GetTouch(0);
        const cr::Vector3 position = ToVector3(touch.position);
        if (touch.phase == cr::TouchPhase::Began && InsideDragRect(position, false)) {
            mv_InitialPos = position;
            isSingleTouch = true;
        } else if (touch.phase == cr::TouchPhase::Ended || touch.phase == cr::TouchPhase::Canceled) {
            isSingleTouch = false;
        }
        if (isSingleTouch) {
            xDiff = position.x - mv_InitialPos.x;
            yDiff = position.y - mv_InitialPos.y;
            // Moving the reference point makes each difference one step's movement, not the whole
            // drag. A still finger gives 0, so the earlier offset just decays.
            mv_InitialPos = position;
            if (std::fabs(xDiff) > 0.001f) {
                xOffset = xDiff * mf_FreeHandResponse;
            }
            if (std::fabs(yDiff) > 0.001f) {
                yOffset = yDiff * mf_FreeHandResponse;
            }
        }
    } else {
        isSingleTouch = false;
    }
    rotationOffSet.x = 0;
    xOffset *= kFlickDecay;
    yOffset *= kFlickDecay;
    // The follow step subtracts this offset from the target's yaw, so dragging towards larger x
    // raises the camera's yaw. In driver view the same drag lowers it.
    rotationOffSet.y -= xOffset;
    height = std::clamp(height - yOffset, kFreeHandMinHeight, kFreeHandMaxHeight);
}

void CameraSmoothFollowWithRotation::OnDriverModeTouch(cr::TouchPhase phase, cr::Vector3 position) {
    switch (phase) {
    case cr::TouchPhase::Began:
        rotationOffSet = {0, 0, 0};
        _startTouchPoint = position;
        break;
    case cr::TouchPhase::Moved: {
        // Outside the rectangle the last offset is kept, so the view holds instead of springing
        // back.
        if (!InsideDragRect(position, true)) {
            return;
        }
        _currentTouchPoint = position;
        const cr::Vector3 d = position - _startTouchPoint;
        // Measured from where the finger went down: 60 pixels across give 6 degrees, if
        // limitOnDirection allows it. The follow step reads only the y part.
        rotationOffSet = {d.x / 10, std::clamp(d.x / 10, -limitOnDirection, limitOnDirection), d.z};
        break;
    }
    case cr::TouchPhase::Ended:
    case cr::TouchPhase::Canceled:
        rotationOffSet = {0, 0, 0};
        _startTouchPoint = {0, 0, 0};
        _currentTouchPoint = {0, 0, 0};
        break;
    case cr::TouchPhase::Stationary:
        break; // tracking reports a held finger as Moved
    }
}

// ---------------------------------------------------------------- modes

void CameraSmoothFollowWithRotation::PlaceAtTarget() {
    if (!target) {
        return;
    }
    transform().SetPosition(target->transform().position());
    transform().SetRotation(target->transform().rotation());
}

// Applies the settings of the mode already in GlobalVariables, so set the mode first. Modes that
// copy the anchor's pose leave the damping values from the previous mode in place.
void CameraSmoothFollowWithRotation::SetTargetForCameraToFollow() {
    switch (GlobalVariables::mCameraMode.Get()) {
    case e_CAMERA_MODE::FreeHandView:
        target = _tFreeHandView;
        distance = 10;
        height = 3.5f;
        rotationOffSet = {0, 10, 0};
        rotationDamping = 3;
        heightDamping = 2;
        break;
    case e_CAMERA_MODE::DriverView:
        target = _tDriverView;
        distance = 1;
        height = 0;
        rotationOffSet = {0, 0, 0};
        rotationDamping = 100;
        heightDamping = 100;
        // Jumps to the cab at once, so that the follow step does not ease in from the previous
        // view.
        PlaceAtTarget();
        break;
    case e_CAMERA_MODE::StationView: {
        // The side is asked for and the anchor looked up at each switch, since both can differ
        // from station to station. With no callback set, left is used.
        const bool left = isStationOnLeft ? isStationOnLeft() : true;
        target = FindAnchor(left ? "StationViewLeft" : "StationViewRight");
        if (!target) {
            cr::Log::Warning(kTag, std::string("no ") + (left ? "StationViewLeft" : "StationViewRight") +
                                       " to view the platform from; the camera stays put");
        }
        distance = 10;
        height = 5;
        break;
    }
    case e_CAMERA_MODE::CrashView:
        _tLevelFailedView = FindAnchor("LevelFailedCameraView");
        // Without a crash anchor the camera circles the free-hand one.
        target = _tLevelFailedView ? _tLevelFailedView : _tFreeHandView;
        distance = 5;
        height = 5;
        rotationOffSet = {0, 0, 0};
        rotationDamping = 1;
        heightDamping = 2;
        break;
    case e_CAMERA_MODE::TrainFullView:
        target = _tTrainFullView;
        rotationOffSet = {0, 0, 0};
        break;
    default:
        break; // no settings of their own
    }
}

// Modes other than driver and bridge views change only the global mode here; the target and
// settings stay those of the previous view.
void CameraSmoothFollowWithRotation::SetCameraToStatic(cr::Transform* /*_targetTransform*/,
                                                        e_CAMERA_MODE _cameraMode) {
    GlobalVariables::mCameraMode = _cameraMode;
    switch (_cameraMode) {
    case e_CAMERA_MODE::DriverView:
        SetTargetForCameraToFollow();
        break;
    case e_CAMERA_MODE::BridgeView_1:
    case e_CAMERA_MODE::BridgeView_2:
    case e_CAMERA_MODE::BridgeView_3:
        target = _cameraMode == e_CAMERA_MODE::BridgeView_1   ? _tBridgeView1
                 : _cameraMode == e_CAMERA_MODE::BridgeView_2 ? _tBridgeView2
                                                              : _tBridgeView3;
        rotationDamping = 1;
        heightDamping = 3;
        break;
    default:
        break;
    }
}
