/*
 * Hands the whole pulse to one looping tween, so no per-frame update is needed.
 */
#include "world/StationPointAnimation.h"

#include "platform/tween/Tween.h"

void StationPointAnimation::Start() {
    cr::Tween::ColorTo(gameObject(), _ToColor,
                       {.time = _Time, .ease = cr::EaseType::Linear, .loop = cr::LoopType::PingPong});
}
