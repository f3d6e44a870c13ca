#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

#include <cstdint>

namespace cr {
class GameObject;
class Transform;
} // namespace cr

class CenterBaseRotation;

// One train's stand on the train selection screen: where the camera looks at that train from
// (`TrainFrontViewCameraPos`, an anchor the player's drag shifts) and at (`TrainEngineTarget`).
// The stand records its anchor's local position and its own world rotation when it is created;
// ResetToOriginalPos puts the anchor back. The stand's turntable (`_Turntable`, under the train)
// spins only while its train is the one shown.
class SelectionTrainScript : public cr::Component {
public:
    std::int32_t mi_TrainId = 1; // the train ID, 1 … 20
    float mf_AngleForTrain = 0;  // degrees: the turntable heading at which the train faces the viewer
    cr::Ref<cr::GameObject> TrainFrontViewCameraPos;
    cr::Ref<cr::GameObject> TrainEngineTarget;
    cr::Ref<CenterBaseRotation> _Turntable;

    cr::Vector3 _startPos{0, 0, 0};            // the anchor's local position when the stand was made
    cr::Quaternion _startRotation{1, 0, 0, 0}; // the stand's world rotation then

    void Awake() override;

    // Makes the stand a child of `_parent` (null detaches it), keeping where it stands.
    void setParent(cr::Transform* _parent);
    // Puts the camera anchor back to `_startPos`.
    void ResetToOriginalPos();
    // Starts the turntable spinning, or stops it and turns the train back to face the viewer.
    void SetTurntableSpin(bool spinning);
};
