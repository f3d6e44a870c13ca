#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "state/GameEnums.h"

#include <vector>

namespace cr {
class GameObject;
}

// On a level crossing's gate zone (a HornGateClose zone): the crossing's gate arms, lowered once
// when the player's train first enters the zone. The zone dispatch calls OnTriggered on entry.
class OnTriggerFunctionalities : public cr::Component {
public:
    static constexpr float kGateLowerSeconds = 1; // linear swing of each arm down to level

    // HornGateClose until the gates have been lowered, then None.
    eTRIGGER_STATE mTriggerState = eTRIGGER_STATE::HornGateClose;
    // Elements 0 and 1 are the two gate arms, in their raised pose; further elements are not used.
    std::vector<cr::Ref<cr::GameObject>> _ArrayOfGameObjects;

    // The train entered the zone: lowers the gates if they have not been lowered yet, and in
    // every case marks them lowered.
    void OnTriggered();
    // Swings arms 0 and 1 so that their world Euler X angle becomes 0 (the other angles stay).
    // A missing arm is skipped with a warning.
    void OnHornTriggerEnter();
};
