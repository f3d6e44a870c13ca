/*
 * Passes enabling, timers and routines on to the world of the component's object, so these calls
 * need gameObject_, which is still null during construction.
 */
#include "platform/core/Component.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace cr {

// Refs share life_, which outlives the component and tells them it is gone.
Component::~Component() { life_->alive = false; }

Transform& Component::transform() const { return gameObject_->transform(); }

void Component::SetEnabled(bool enabled) { gameObject_->world().SetComponentEnabled(*this, enabled); }

bool Component::isActiveAndEnabled() const { return live_ && !destroying_; }

void Component::Invoke(std::function<void()> action, double seconds) {
    gameObject_->world().timers().Add(*this, std::move(action), seconds, false);
}

void Component::InvokeUnscaled(std::function<void()> action, double seconds) {
    gameObject_->world().timers().Add(*this, std::move(action), seconds, true);
}

// Removes nothing itself: work scheduled under epoch 3 no longer matches at 4.
void Component::CancelInvoke() { ++epoch_; }

void Component::StartRoutine(Routine routine) { gameObject_->world().routines().Start(*this, std::move(routine)); }

} // namespace cr
