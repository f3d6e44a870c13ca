/*
 * Hands the whole pulse to one looping tween; the default growth of 0.1 peaks at scale 1.1.
 */
#include "services/ButtonScaleAnim.h"

#include "platform/tween/Tween.h"

void ButtonScaleAnim::Start() {
    const float top = 1 + newChangeValue;
    cr::Tween::ScaleTo(gameObject(), {top, top, top},
                       {.time = timeForAnim, .delay = 0, .ease = cr::EaseType::Linear, .loop = cr::LoopType::PingPong});
}
