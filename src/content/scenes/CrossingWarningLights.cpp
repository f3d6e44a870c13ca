/*
 * Each frame picks the lit lamp group from the gate zone's state and the clock, touching renderers
 * only when the pick changes.
 */
#include "content/scenes/CrossingWarningLights.h"

#include "platform/core/Time.h"
#include "platform/render/MeshRenderer.h"
#include "world/OnTriggerFunctionalities.h"

#include <cmath>

namespace cr {

void CrossingWarningLights::Start() {
    // shown_ starts at -1, so this call passes Show's early return and darkens the lamps.
    Show(0);
}

void CrossingWarningLights::Update() {
    const ::OnTriggerFunctionalities* zone = gates.Get();
    // Without a zone the lamps stay dark.
    const bool down = zone && zone->mTriggerState != eTRIGGER_STATE::HornGateClose;
    if (!down) {
        Show(0);
        return;
    }
    // At 7.3 s the phase is 0.3, first lamps; at 7.7 s, second.
    const double phase = std::fmod(Time::time(), 2.0 * kBlinkSeconds);
    Show(phase < kBlinkSeconds ? 1 : 2);
}

void CrossingWarningLights::Show(int lit) {
    if (lit == shown_) {
        return;
    }
    shown_ = lit;
    for (Ref<MeshRenderer>& lamp : firstLamps) {
        if (MeshRenderer* renderer = lamp.Get()) {
            renderer->SetEnabled(lit == 1);
        }
    }
    for (Ref<MeshRenderer>& lamp : secondLamps) {
        if (MeshRenderer* renderer = lamp.Get()) {
            renderer->SetEnabled(lit == 2);
        }
    }
}

} // namespace cr
