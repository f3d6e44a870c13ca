#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace cr {
class Rigidbody;
class Transform;
} // namespace cr

// On each physics wheel of the player train: sets the wheel body's drag every frame from the
// game state and the brake. Drag 50 holds the train still during the opening flight, at stations
// and after the level ends; the brake builds the drag up smoothly toward 3; otherwise the wheel
// rolls freely. Needs a Rigidbody on its object.
class TrainWheelsScript : public cr::Component {
public:
    static constexpr float kMaxAngularVelocity = 50; // rad/s, the wheel's spin limit
    static constexpr float kOutsideLevelDrag = 0.1f; // 1/s, with no gameplay manager
    static constexpr float kHaltedDrag = 50;         // 1/s, in the halted states
    static constexpr float kBrakeDrag = 3;           // 1/s, what the brake eases toward

    bool IsLeftWheel = false;
    // Fraction per second of the remaining gap to the brake drag closed while braking.
    float f_DragSpeed = 0.5f;
    // Where the wheel stood when it started (kept for the designer; not read).
    cr::Vector3 transformPos{0, 0, 0};
    cr::Transform* _transform = nullptr;

    void Start() override;
    void Update() override;
};
