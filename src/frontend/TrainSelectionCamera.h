#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/input/Touch.h"

namespace cr {
class GameObject;
}

class ButtonAnims;

// The train selection screen's camera: glides to the current train's anchor and turns towards
// its engine, and lets the player shift the anchor with a one-finger drag to look the train over.
//
// Every frame the camera turns towards `target` by the fraction Δt × `rotationDamping` and moves
// towards `_Target` (the fallback `_StaticPos` while none is set) by Δt × `fHeightDamping`. While
// the screen allows drags (TrainSelectionHandler::mb_IsCameraRotationEnable, and the menu state
// TrainSelection), the first finger's drag moves the anchor: 50 screen pixels per unit, right
// moves it right and up lowers it, limited to 2 units either side of where it was when the
// camera came to it and from height 0 to 3 units above that. A drag counts only when it started
// inside the middle of the screen (12.5 % of the width and 10 % of the height in from each
// edge), where the screen's buttons are not.
//
// `_FadeAnimation` is the full-screen black picture that fades away when the scene starts
// (FadeFromLoading) and back before every scene change (FadeToLoading).
class TrainSelectionCamera : public cr::Component {
public:
    static constexpr float kPixelsPerUnit = 50; // screen pixels of drag per unit of anchor move
    static constexpr float kSideLimit = 2;      // units either side of the anchor's start
    static constexpr float kRiseLimit = 3;      // units above the anchor's start
    static constexpr float kEdgeBandX = 0.125f; // of the screen width, left and right: no drags
    static constexpr float kEdgeBandY = 0.10f;  // of the screen height, top and bottom: no drags

    cr::Ref<cr::GameObject> _StaticPos; // fallback anchor
    cr::Ref<cr::GameObject> _Target;    // anchor the camera moves towards
    cr::Ref<cr::GameObject> target;     // point the camera turns towards
    float fHeightDamping = 3;           // position follow rate, per second
    float fRotationDamping = 3;         // set to 1 with the fallback anchor; turning uses rotationDamping
    float rotationDamping = 3;          // turn rate, per second

    cr::Vector3 _startTouchPoint{0, 0, 0};         // screen pixels: the drag's previous point
    cr::Vector3 _currentTouchPoint{0, 0, 0};       // screen pixels: the drag's current point
    cr::Vector3 _targetStartPos{0, 0, 0};          // the anchor's local position the drag edits
    float xLowerLimit = 0, xHigherLimit = 0;       // anchor local x limits
    float yLowerLimit = 0, yHigherLimit = 0;       // anchor local y limits
    float xTouchLowerPos = 0, xTouchHigherPos = 0; // screen pixels: where drags may start
    float yTouchLowerPos = 0, yTouchHigherPos = 0;
    bool _bIsTouch = false; // a drag is in progress
    cr::TouchPhase _touchPhaseInScreen = cr::TouchPhase::Ended;
    cr::Vector3 _touchPosInScreen{0, 0, 0};
    cr::Ref<ButtonAnims> _FadeAnimation;

    void Start() override;
    void Update() override;

    // Aims the camera at a train: moves towards `_target`, turns towards `_trainEngineTarget`,
    // and sets the drag limits round `_target`'s local position. With no `_target` the camera
    // settles on `_StaticPos` at position rate 2.
    void ChangeTrainCamera(cr::GameObject* _target, cr::GameObject* _trainEngineTarget);
    void FadeFromLoading();
    void FadeToLoading();

private:
    void HandleTouch();
    void DragStep();
};
