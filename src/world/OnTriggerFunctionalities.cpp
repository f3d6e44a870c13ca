/*
 * Lowers a crossing's two gate arms by tween, with mTriggerState as the one-time latch between
 * entries.
 */
#include "world/OnTriggerFunctionalities.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/tween/Tween.h"

#include <string>

void OnTriggerFunctionalities::OnTriggered() {
    if (mTriggerState == eTRIGGER_STATE::HornGateClose) {
        OnHornTriggerEnter();
    }
    // Cleared even when an arm was missing, so later entries neither repeat the warning nor start
    // the swing again.
    mTriggerState = eTRIGGER_STATE::None;
}

void OnTriggerFunctionalities::OnHornTriggerEnter() {
    for (std::size_t i = 0; i < 2; ++i) {
        cr::GameObject* arm = i < _ArrayOfGameObjects.size() ? _ArrayOfGameObjects[i].Get() : nullptr;
        if (!arm) {
            cr::Log::Warning("world", "gate zone \"" + gameObject().name() + "\" has no gate arm " + std::to_string(i) +
                                          ": that arm stays up");
            // Goes on to the other arm, so one missing arm does not hold up its partner.
            continue;
        }
        cr::Tween::RotateTo(*arm, cr::Vector3(0.0f),
                            {.time = kGateLowerSeconds, .ease = cr::EaseType::Linear, .axes = cr::Axis::X});
    }
}
