/*
 * Records a stand's starting pose and brings the train's view back to rest. ResetToOriginalPos
 * depends on the position Awake saved, and SetTurntableSpin either lets the turntable's own
 * component turn it or sets a fixed heading.
 */
#include "frontend/SelectionTrainScript.h"

#include "frontend/CenterBaseRotation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

void SelectionTrainScript::Awake() {
    if (cr::GameObject* anchor = TrainFrontViewCameraPos.Get()) {
        _startPos = anchor->transform().localPosition();
    }
    _startRotation = transform().rotation();
}

void SelectionTrainScript::setParent(cr::Transform* _parent) {
    transform().SetParent(_parent, true);
}

void SelectionTrainScript::ResetToOriginalPos() {
    if (cr::GameObject* anchor = TrainFrontViewCameraPos.Get()) {
        anchor->transform().SetLocalPosition(_startPos);
    }
}

void SelectionTrainScript::SetTurntableSpin(bool spinning) {
    CenterBaseRotation* turntable = _Turntable.Get();
    if (!turntable) {
        return;
    }
    turntable->SetEnabled(spinning);
    // The component is disabled before the heading is written, so it no longer turns the table
    // away from it. Only y is replaced; the tilt about x and z is kept.
    if (!spinning) {
        cr::Vector3 angles = turntable->transform().localEulerAngles();
        angles.y = mf_AngleForTrain;
        turntable->transform().SetLocalEulerAngles(angles);
    }
}
