/*
 * Starts a scale tween after a delay; its target is the scale read when the delay ends, before the
 * jump to (_xx, _yy).
 */
#include "services/ScaleObjDelay.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"

void ScaleObjDelay::OnEnable() {
    Invoke([this] { StartAnim(); }, _delay);
}

void ScaleObjDelay::StartAnim() {
    cr::Transform& t = transform();
    const cr::Vector3 before = t.localScale();
    t.SetLocalScale({_xx, _yy, before.z});
    cr::Tween::ScaleTo(gameObject(), before, {.time = _time, .ease = _easetype, .loop = _looptype});
}
