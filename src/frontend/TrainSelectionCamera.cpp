/*
 * Steers the camera over the trains with three cooperating parts. ChangeTrainCamera picks the
 * anchor and the look-at point and derives the drag limits. Update eases the camera towards both
 * each frame, then passes the first finger to HandleTouch while the screen permits it. DragStep
 * moves the anchor object and not the camera, so a drag reaches the view through the same easing
 * as a change of train.
 */
#include "frontend/TrainSelectionCamera.h"

#include "frontend/TrainSelectionHandler.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "services/ButtonAnims.h"
#include "state/GlobalVariables.h"

#include <glm/geometric.hpp>

#include <algorithm>

void TrainSelectionCamera::Start() {
    const float width = static_cast<float>(cr::Screen::width());
    const float height = static_cast<float>(cr::Screen::height());
    // The screen size is read once, here. On a 1280 × 720 screen drags may start between x 160 and
    // 1120 and between y 72 and 648.
    xTouchLowerPos = width * kEdgeBandX;
    xTouchHigherPos = width - width * kEdgeBandX;
    yTouchLowerPos = height * kEdgeBandY;
    yTouchHigherPos = height - height * kEdgeBandY;
    FadeFromLoading();
}

void TrainSelectionCamera::Update() {
    if (!_Target) {
        _Target = _StaticPos;
    }
    const float dt = cr::Time::deltaTime();
    cr::Transform& eye = transform();
    if (cr::GameObject* lookAt = target.Get()) {
        const cr::Vector3 towards = lookAt->transform().position() - eye.position();
        // A camera sitting on its target has no direction to look in, so the turn is skipped.
        if (glm::length(towards) > 1e-4f) {
            const cr::Quaternion wanted = cr::LookRotation(towards);
            // At 60 frames per second the fraction is 1/60 × 3 = 0.05 of the remaining turn.
            // Clamping to 1 keeps a very long frame from overshooting.
            eye.SetRotation(glm::slerp(eye.rotation(), wanted, cr::Clamp01(dt * rotationDamping)));
        }
    }
    if (cr::GameObject* anchor = _Target.Get()) {
        eye.SetPosition(glm::mix(eye.position(), anchor->transform().position(), cr::Clamp01(dt * fHeightDamping)));
    }
    const TrainSelectionHandler* screen = TrainSelectionHandler::Instance.Get();
    if (screen && screen->mb_IsCameraRotationEnable && GlobalVariables::mMenuState == eMENU_STATE::TrainSelection) {
        HandleTouch();
    }
}

void TrainSelectionCamera::ChangeTrainCamera(cr::GameObject* _target, cr::GameObject* _trainEngineTarget) {
    if (!_target) {
        fHeightDamping = 2;
        fRotationDamping = 1;
        _Target = _StaticPos;
        return;
    }
    _Target = _target->SelfRef();
    target = _trainEngineTarget ? _trainEngineTarget->SelfRef() : cr::Ref<cr::GameObject>{};
    // Local position, because DragStep writes local coordinates. An anchor at x 5, y 1.5 gets
    // limits 3 to 7 and 0 to 4.5. std::clamp needs ordered limits, so the anchor must not start
    // below y -3.
    _targetStartPos = _target->transform().localPosition();
    xLowerLimit = _targetStartPos.x - kSideLimit;
    xHigherLimit = _targetStartPos.x + kSideLimit;
    yLowerLimit = 0; // the ground itself, whatever height the anchor starts at
    yHigherLimit = _targetStartPos.y + kRiseLimit;
}

void TrainSelectionCamera::FadeFromLoading() {
    if (ButtonAnims* fade = _FadeAnimation.Get()) {
        fade->CallAllAnims();
    }
}

void TrainSelectionCamera::FadeToLoading() {
    if (ButtonAnims* fade = _FadeAnimation.Get()) {
        fade->ReverseAll();
    }
}

void TrainSelectionCamera::HandleTouch() {
    if (cr::Input::touchCount() == 0) {
        return;
    }
    const cr::Touch& touch = cr::Input::GetTouch(0);
    const cr::Vector3 at{touch.position.x, touch.position.y, 0};
    _touchPhaseInScreen = touch.phase;
    _touchPosInScreen = at;
    switch (touch.phase) {
    case cr::TouchPhase::Began:
        if (!_bIsTouch) {
            _bIsTouch = true;
            _startTouchPoint = at;
        }
        break;
    case cr::TouchPhase::Moved:
    case cr::TouchPhase::Stationary:
        // A finger that went down while drags were off had no Began handled here, so its moves are
        // ignored.
        if (_bIsTouch) {
            _currentTouchPoint = at;
            DragStep();
        }
        break;
    case cr::TouchPhase::Ended:
    case cr::TouchPhase::Canceled:
        if (_bIsTouch) {
            _bIsTouch = false;
            _currentTouchPoint = at;
            DragStep();
        }
        break;
    }
}

void TrainSelectionCamera::DragStep() {
    // The start point advances with each step, so a drag that enters the edge band stops there
    // until a new touch.
    const bool inside = _startTouchPoint.x > xTouchLowerPos && _startTouchPoint.x < xTouchHigherPos &&
                        _startTouchPoint.y > yTouchLowerPos && _startTouchPoint.y < yTouchHigherPos;
    cr::GameObject* anchor = _Target.Get();
    if (!inside || !anchor) {
        return;
    }
    // 100 pixels to the right add 2 units. The clamped result is kept, so turning back at a limit
    // takes effect at once.
    _targetStartPos.x += (_currentTouchPoint.x - _startTouchPoint.x) / kPixelsPerUnit;
    _targetStartPos.y -= (_currentTouchPoint.y - _startTouchPoint.y) / kPixelsPerUnit;
    _targetStartPos.x = std::clamp(_targetStartPos.x, xLowerLimit, xHigherLimit);
    _targetStartPos.y = std::clamp(_targetStartPos.y, yLowerLimit, yHigherLimit);
    const float z = anchor->transform().localPosition().z;
    anchor->transform().SetLocalPosition({_targetStartPos.x, _targetStartPos.y, z});
    // The next step measures from here; otherwise the distance already applied would be added
    // again.
    _startTouchPoint = _currentTouchPoint;
}
