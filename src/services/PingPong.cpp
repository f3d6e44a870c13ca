/*
 * Starts a looping scale tween a set delay after each enabling; factors, duration and easing are
 * read when the delay ends.
 */
#include "services/PingPong.h"

#include "platform/core/Log.h"
#include "platform/tween/Tween.h"

void PingPong::OnEnable() {
    cr::Log::Info("ui", "----------- PingPong OnEnable");
    Invoke([this] { startAnim(); }, delayTime);
}

void PingPong::startAnim() {
    cr::Log::Info("ui", "-------- PingPong StartAnim");
    cr::Tween::ScaleBy(gameObject(), {X, Y, 1}, {.time = time, .ease = effectType, .loop = cr::LoopType::PingPong});
}
