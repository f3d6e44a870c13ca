/*
 * Each call looks the tween up again by id on the current TweenSystem, so the handle holds no
 * pointer that could outlive the tween. When the lookup fails, queries fall back to fixed answers
 * and actions do nothing.
 */
#include "platform/tween/TweenHandle.h"

#include "platform/tween/PathMotion.h"
#include "platform/tween/TweenSystem.h"

namespace cr {
namespace {

// Takes the id by value: the routine may outlive the handle it was asked from.
Routine WaitUntilComplete(TweenHandle tween) {
    do {
        co_await NextFrame{};
    } while (!tween.isComplete());
}

} // namespace

ActiveTween* TweenHandle::Find() const {
    TweenSystem* system = TweenSystem::Current();
    return system && id_ != 0 ? system->Find(id_) : nullptr;
}

bool TweenHandle::isActive() const { return Find() != nullptr; }

bool TweenHandle::isPaused() const {
    ActiveTween* tween = Find();
    return tween && tween->paused();
}

bool TweenHandle::isComplete() const {
    ActiveTween* tween = Find();
    // A tween that is gone counts as complete, so a routine in WaitUntilComplete finishes when the
    // tween is stopped or its object destroyed instead of waiting forever.
    return !tween || tween->done();
}

void TweenHandle::Pause() {
    if (ActiveTween* tween = Find()) {
        tween->SetPaused(true);
    }
}

void TweenHandle::Play() {
    ActiveTween* tween = Find();
    if (!tween) {
        return;
    }
    if (PathMotion* path = tween->AsPath()) {
        path->Play();
    } else {
        tween->SetPaused(false);
    }
}

void TweenHandle::Stop() {
    if (ActiveTween* tween = Find()) {
        tween->End();
    }
}

Routine TweenHandle::WaitForCompletion() const { return WaitUntilComplete(*this); }

} // namespace cr
