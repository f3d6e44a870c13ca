#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace cr {
class Camera;
class GameObject;
} // namespace cr
class ButtonAnims;

// The orthographic camera of level selection. While the page takes taps (mPopUpState Levels) a
// horizontal drag moves an invisible handle along the strip, with inertia (the scroll speed falls
// by a tenth a frame once the finger lifts) and soft end stops (past a limit the handle is eased
// back to it); the camera eases after the handle. A touch that begins in the top or bottom tenth
// of the screen starts no drag. Opening a level's details zooms onto a point 3 units right of its
// button (view size 4); closing eases back (size 5) to where the camera was.
//
// Units: world metres for positions and limits, screen pixels for the pointer, and the view
// size is the orthographic half height in metres. Lives on the object of the main camera.
class LevelSelectionCamera : public cr::Component {
public:
    cr::Vector3 newpos{0, 0, 0};       // where the camera is heading
    cr::Vector3 transformPos{0, 0, 0}; // the camera position saved when a level was selected
    float positionDamping = 2;         // per second
    float newFieldOfView = 4;          // the view size the camera is heading for (a setting)
    float fieldOfViewDamping = 2;      // per second
    cr::Ref<cr::GameObject> dragObj;   // the handle the drag moves; the camera follows it
    float RightLimit = 0;              // the handle's x range (settings)
    float LeftLimit = 0;
    float initx = 0;  // pointer x at the previous frame, pixels
    float ydiff = 0;  // horizontal pointer movement this frame, pixels
    float offset = 0; // current scroll speed, metres per frame / 2
    bool onpress = false;
    cr::Ref<ButtonAnims> _FadeAnimation; // the full-screen fade

    static constexpr float kDragScale = 0.0053f; // metres of scroll speed per pixel moved
    static constexpr float kInertia = 0.9f;      // the speed kept each frame after the finger lifts

    void Start() override;
    void Update() override;
    void LateUpdate() override;

    void ChangeCameraToSelected(float xPos, float yPos);
    void ChangeCameraToNormalMode();
    void FadeFromLoading();
    void FadeToLoading();
    // Moves the handle (and with it the camera) to `x`, kept within the limits: the keyboard's
    // way along the strip.
    void ScrollTo(float x);

private:
    cr::Ref<cr::Camera> camera_;
};
