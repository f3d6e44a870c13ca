#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "state/GameEnums.h"

namespace cr {
class Camera;
class GameObject;
} // namespace cr

// A look-around camera for showing a train: one finger orbits the camera round a point, two
// fingers zoom. It sits on an object that carries a cr::Camera, whose field of view it reads at
// start and writes every frame.
//
// In FreeHand mode the camera circles `target` at `distance`: a horizontal drag turns it about
// the vertical axis, a vertical drag tilts it between `yMinLimit` and `yMaxLimit`, and both go
// on after release, dying away (turn ×0.95, tilt ×0.9 a frame). A two-finger pinch changes the
// field of view between `zoomMinimum` and `zoomMaximum`, also dying away (×0.9 a frame). The
// orbiting camera looks at `_tDriverView`, which need not be the orbit centre. W and S held move
// `target` along the world's +Z and back, 0.1 units a frame. Only touches strictly inside the
// middle half of the screen width count, so the controls at the screen's edges never move it.
//
// In DriverView and StationView modes the camera sits at `target`'s position and rotation with a
// field of view of 60 degrees and touches do nothing.
//
// Empty points are tolerated: with no `target` the camera keeps its place (in FreeHand it still
// turns and zooms), and with no `_tDriverView` the orbit skips the look-at.
class CameraTouchMovementControl : public cr::Component {
public:
    // The component of the running scene, set when that scene starts; reads null once it is gone.
    static inline cr::Ref<CameraTouchMovementControl> Instance;

    // The field of view the fixed viewpoints and the camera button's snap use, degrees.
    static constexpr float kFixedViewFieldOfView = 60;

    // ---- Settings (a scene may override them) ----
    CAMERA_MODE eCAMERAMODE = CAMERA_MODE::FreeHand;
    float response = 0.1f;     // degrees of turn or tilt per pixel of drag
    float yMinLimit = 10;      // degrees: the lowest tilt (about the camera's horizontal axis)
    float yMaxLimit = 80;      // degrees: the steepest tilt
    float zoomMinimum = 25;    // degrees: the narrowest vertical field of view
    float zoomMaximum = 75;    // degrees: the widest
    float zoomResponse = 0.1f; // degrees of field of view per pixel of pinch
    float distance = 10;       // world units from the orbit centre

    // ---- Scene points ----
    cr::Ref<cr::GameObject> _tFreeHandPos; // the orbit centre
    cr::Ref<cr::GameObject> _tDriverView;  // the cab viewpoint; also what the orbit looks at
    cr::Ref<cr::GameObject> _tStationView; // the platform viewpoint

    // ---- Working state ----
    cr::Ref<cr::GameObject> target;    // the point the camera attaches to; `_tFreeHandPos` at start
    bool isSingleTouchEnabled = false; // a one-finger drag is in progress
    bool isMultiTouchEnabled = false;  // a two-finger pinch is in progress
    cr::Vector2 initialPos{0, 0};      // screen pixels: the drag's pointer at the previous frame
    float xDiff = 0;                   // pixels the pointer moved right since the previous frame
    float yDiff = 0;                   // pixels the pointer moved up since the previous frame
    float xOffset = 0;                 // degrees of turn this frame (decaying)
    float yOffset = 0;                 // degrees of tilt this frame (decaying)
    cr::Vector3 eulerAngle{0, 0, 0};   // degrees: (tilt, heading, roll) built this frame
    float fieldOfView = 60;            // degrees: the zoom; read from the camera at start
    float diffInMag = 0;               // degrees of zoom this frame (decaying)
    float touchLeftLimit = 0;          // screen pixels: touches count strictly between these
    float touchRightLimit = 0;

    // ---- Lifecycle ----
    void Start() override;
    void Update() override;

    // ---- Operations ----
    // The camera button: attaches to the point of the current mode. FreeHand also snaps the
    // camera to `_tFreeHandPos`'s position and rotation and sets the zoom to 60 degrees. Other
    // modes do nothing.
    void OnChangeCameraButtonClick();

private:
    bool InsideTouchBand(float x) const { return x > touchLeftLimit && x < touchRightLimit; }
    void PlaceAtTarget();
    void ReadTouches();
    void Orbit();
    void Zoom();
    void MoveTargetByKeys();
    cr::Camera* camera() const;
};
