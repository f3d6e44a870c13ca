/*
 * Turns touches into per-frame rates of turn, tilt and zoom, and applies them to the camera's
 * transform and field of view. `Update` either copies the pose of `target` and stops, or reads
 * input, decays the rates, orbits, zooms and moves the target. `xOffset`, `yOffset` and
 * `diffInMag` carry motion from frame to frame after the fingers lift. `Start` must run first, as
 * it sets the touch band and the first `target`. Changing `eCAMERAMODE` alone does not choose a
 * new `target`; `OnChangeCameraButtonClick` does.
 */
#include "cameras/CameraTouchMovementControl.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/render/Camera.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* kTag = "camera";
constexpr float kTurnInertia = 0.95f;     // per frame: the share of a turn carried into the next frame
constexpr float kTiltInertia = 0.9f;      // per frame, for the tilt
constexpr float kZoomInertia = 0.9f;      // per frame, for the zoom
constexpr float kDragThreshold = 0.01f;   // pixels: smaller pointer moves leave the motion as it is
constexpr float kPinchThreshold = 0.001f; // pixels: smaller pinches are not scaled by zoomResponse
constexpr float kKeyStep = 0.1f;          // world units a frame the W and S keys move the target

// A canceled touch ends the drag just as a lifted finger does.
bool IsLifted(cr::TouchPhase phase) {
    return phase == cr::TouchPhase::Ended || phase == cr::TouchPhase::Canceled;
}

} // namespace

// ---------------------------------------------------------------- start-up

void CameraTouchMovementControl::Start() {
    Instance = SelfRefAs<CameraTouchMovementControl>();
    diffInMag = 0;
    if (const cr::Camera* eye = camera()) {
        fieldOfView = eye->fieldOfView;
    } else {
        cr::Log::Warning(kTag, "the touch orbit camera's object \"" + gameObject().name() +
                                   "\" has no Camera; it moves the object but zooms nothing");
    }
    eulerAngle = transform().eulerAngles();
    // Whole-number division: a width of 1366 gives a quarter of 341 and a band from 341 to 1025.
    const int quarter = cr::Screen::width() / 4;
    touchLeftLimit = static_cast<float>(quarter);
    touchRightLimit = static_cast<float>(cr::Screen::width() - quarter);
    target = _tFreeHandPos;
    if (!target) {
        cr::Log::Warning(kTag, "the touch orbit camera has no orbit centre; it turns where it stands");
    }
}

// ---------------------------------------------------------------- per frame

void CameraTouchMovementControl::Update() {
    if (eCAMERAMODE == CAMERA_MODE::DriverView || eCAMERAMODE == CAMERA_MODE::StationView) {
        PlaceAtTarget();
        if (cr::Camera* eye = camera()) {
            // Only the camera's value changes here. The `fieldOfView` member keeps the orbit's
            // zoom, which `Zoom` writes back once the mode is no longer a fixed one.
            eye->fieldOfView = kFixedViewFieldOfView;
        }
        // Returning here also skips the decay, so a spin still running is held and goes on when
        // the orbit resumes.
        return;
    }
    ReadTouches();
    // Decay comes after reading, so it scales a fresh drag too: 20 pixels give 2 degrees, 1.9 are
    // applied this frame and 1.805 in the next if the finger rests.
    xOffset *= kTurnInertia;
    yOffset *= kTiltInertia;
    Orbit();
    Zoom();
    MoveTargetByKeys();
}

void CameraTouchMovementControl::ReadTouches() {
    const int count = cr::Input::touchCount();
    if (count != 1) {
        // When two fingers become one, the remaining finger does not take up the drag; that needs
        // a new `Began`.
        isSingleTouchEnabled = false;
        isMultiTouchEnabled = count == 2 && InsideTouchBand(cr::Input::GetTouch(0).position.x) &&
                              InsideTouchBand(cr::Input::GetTouch(1).position.x);
        return;
    }
    const cr::Touch& touch = cr::Input::GetTouch(0);
    if (!InsideTouchBand(touch.position.x)) {
        isSingleTouchEnabled = false;
        return;
    }
    if (touch.phase == cr::TouchPhase::Began) {
        // Starting from the touch itself makes the first difference zero, so the camera does not
        // jump by the distance from the previous drag's end.
        initialPos = touch.position;
        isSingleTouchEnabled = true;
    }
    if (IsLifted(touch.phase)) {
        isSingleTouchEnabled = false;
    } else if (isSingleTouchEnabled) {
        xDiff = touch.position.x - initialPos.x;
        yDiff = touch.position.y - initialPos.y;
        initialPos = touch.position;
        // Each axis is tested alone, so a finger at rest lets the old rate die away instead of
        // setting it to zero.
        if (std::fabs(xDiff) > kDragThreshold) {
            xOffset = xDiff * response;
        }
        if (std::fabs(yDiff) > kDragThreshold) {
            yOffset = yDiff * response;
        }
    }
}

void CameraTouchMovementControl::Orbit() {
    cr::Transform& eye = transform();
    // The angles are read back from the transform, so the last frame's look-at is part of the
    // starting point.
    const cr::Vector3 angles = eye.eulerAngles();
    eulerAngle = {std::clamp(angles.x - yOffset, yMinLimit, yMaxLimit), angles.y + xOffset, angles.z};
    eye.SetEulerAngles(eulerAngle);
    if (target) {
        // Needs the rotation set just above. With tilt 30, heading 0 and distance 10, the camera
        // stands 5 units above the centre and 8.66 behind it.
        eye.SetPosition(eye.rotation() * cr::Vector3(0, 0, -distance) + target->transform().position());
    }
    // Comes last because the aim depends on the new position; it replaces the rotation used to
    // find that position.
    if (_tDriverView) {
        eye.LookAt(_tDriverView->transform());
    }
}

void CameraTouchMovementControl::Zoom() {
    if (isMultiTouchEnabled) {
        const cr::Touch& first = cr::Input::GetTouch(0);
        const cr::Touch& second = cr::Input::GetTouch(1);
        // The earlier gap is rebuilt from each finger's own movement. Going from 200 to 240 pixels
        // gives -40, scaled to -4 and decayed to -3.6, so 60 degrees become 56.4.
        const float before =
            glm::distance(first.position - first.deltaPosition, second.position - second.deltaPosition);
        const float now = glm::distance(first.position, second.position);
        diffInMag = before - now; // fingers spreading apart give a negative change: zoom in
        if (std::fabs(diffInMag) > kPinchThreshold) {
            diffInMag *= zoomResponse;
        }
    }
    diffInMag *= kZoomInertia;
    fieldOfView = std::clamp(fieldOfView + diffInMag, zoomMinimum, zoomMaximum);
    if (cr::Camera* eye = camera()) {
        eye->fieldOfView = fieldOfView;
    }
}

void CameraTouchMovementControl::MoveTargetByKeys() {
    if (!target) {
        return;
    }
    // This moves the point object itself, after `Orbit` has run, so the orbiting camera follows in
    // the next frame. W wins when both keys are held.
    cr::Transform& point = target->transform();
    if (cr::Input::GetKey("w")) {
        point.SetPosition(point.position() + cr::kVectorForward * kKeyStep);
    } else if (cr::Input::GetKey("s")) {
        point.SetPosition(point.position() - cr::kVectorForward * kKeyStep);
    }
}

// ---------------------------------------------------------------- the camera button

void CameraTouchMovementControl::OnChangeCameraButtonClick() {
    switch (eCAMERAMODE) {
    case CAMERA_MODE::StationView:
        target = _tStationView;
        break;
    case CAMERA_MODE::DriverView:
        target = _tDriverView;
        break;
    case CAMERA_MODE::FreeHand:
        target = _tFreeHandPos;
        // `Update` copies the pose only in the fixed modes, so FreeHand must do it here, after
        // `target` is set. The orbit then goes on from that rotation.
        PlaceAtTarget();
        // The zoom itself goes to 60 too, or the next frame would put the old one back.
        fieldOfView = kFixedViewFieldOfView;
        if (cr::Camera* eye = camera()) {
            eye->fieldOfView = kFixedViewFieldOfView;
        }
        break;
    default:
        break; // the other modes have no point of their own here
    }
}

// ---------------------------------------------------------------- helpers

void CameraTouchMovementControl::PlaceAtTarget() {
    if (!target) {
        return;
    }
    const cr::Transform& point = target->transform();
    transform().SetPosition(point.position());
    transform().SetRotation(point.rotation());
}

// Null when the object has no `cr::Camera`, so callers test the result before using it.
cr::Camera* CameraTouchMovementControl::camera() const {
    return gameObject().GetComponent<cr::Camera>();
}
