/*
 * Owns the tweens, steps them once per Tweens call and finds them by id or by object for handles
 * and callers. A new tween goes straight into tweens_, or into pending_ while a step is running.
 * Compact closes each step by dropping ended tweens and appending the pending ones. Until then an
 * ended tween keeps its place in the list, and lookups pass over it through Live.
 */
#include "platform/tween/TweenSystem.h"

#include "platform/core/Time.h"

#include <algorithm>

namespace cr {
namespace {

TweenSystem* gCurrent = nullptr;
// Ids are unique across systems, so a handle kept past its engine never finds a stranger.
std::uint64_t gNextId = 1;

bool Live(const ActiveTween& tween) {
    GameObject* object = tween.target();
    return !tween.ended() && object && !object->IsBeingDestroyed();
}

} // namespace

TweenSystem::TweenSystem() : previous_(gCurrent) {
    gCurrent = this;
}

TweenSystem::~TweenSystem() {
    if (gCurrent == this) {
        gCurrent = previous_;
    }
}

TweenSystem* TweenSystem::Current() {
    return gCurrent;
}

void TweenSystem::Tweens() {
    double scaled = Time::deltaTime();
    double unscaled = Time::unscaledDeltaTime();
    advancing_ = true;
    // Add fills pending_ while advancing_ is set, so tweens_ neither grows nor reorders during
    // this loop, even when a callback makes or stops tweens.
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        ActiveTween& tween = *tweens_[i];
        if (tween.ended()) {
            continue;
        }
        if (!Live(tween)) {
            tween.End();
            continue;
        }
        double seconds = tween.ignoresTimeScale() ? unscaled : scaled;
        // At time scale 0 the scaled delta is 0, so scaled tweens hold still here while those on
        // real time go on.
        if (tween.paused() || seconds <= 0 || !tween.target()->activeInHierarchy()) {
            continue;
        }
        tween.Advance(seconds);
    }
    advancing_ = false;
    Compact();
}

// Keeps creation order: with A, B, C in tweens_, B ended and D pending, the result is A, C, D.
// Must not run inside the stepping loop, since it destroys tweens.
void TweenSystem::Compact() {
    tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return t->ended(); }),
                  tweens_.end());
    for (auto& tween : pending_) {
        if (!tween->ended()) {
            tweens_.push_back(std::move(tween));
        }
    }
    pending_.clear();
}

std::uint64_t TweenSystem::Add(std::unique_ptr<ActiveTween> tween) {
    std::uint64_t id = gNextId++;
    tween->SetId(id);
    (advancing_ ? pending_ : tweens_).push_back(std::move(tween));
    return id;
}

ActiveTween* TweenSystem::Find(std::uint64_t id) const {
    // Searches pending_ too, so a tween made in a callback can be paused or stopped before its
    // first step.
    for (const auto* list : {&tweens_, &pending_}) {
        for (const auto& tween : *list) {
            if (tween->id() == id) {
                return Live(*tween) ? tween.get() : nullptr;
            }
        }
    }
    return nullptr;
}

void TweenSystem::Stop(std::uint64_t id) {
    if (ActiveTween* tween = Find(id)) {
        tween->End();
    }
}

template <class Fn>
void TweenSystem::ForEachOf(const GameObject& object, Fn&& fn) const {
    // fn must not add tweens: growing a list would invalidate the iterators in use here.
    for (const auto* list : {&tweens_, &pending_}) {
        for (const auto& tween : *list) {
            if (tween->target() == &object && Live(*tween)) {
                fn(*tween);
            }
        }
    }
}

void TweenSystem::StopAll(const GameObject& object) {
    ForEachOf(object, [](ActiveTween& t) { t.End(); });
}

void TweenSystem::PauseAll(const GameObject& object) {
    ForEachOf(object, [](ActiveTween& t) { t.SetPaused(true); });
}

void TweenSystem::ResumeAll(const GameObject& object) {
    ForEachOf(object, [](ActiveTween& t) {
        // A path tween that stopped at the end of its play stays there.
        if (!t.done()) {
            t.SetPaused(false);
        }
    });
}

std::size_t TweenSystem::CountOf(const GameObject& object) const {
    std::size_t n = 0;
    ForEachOf(object, [&n](ActiveTween&) { ++n; });
    return n;
}

std::size_t TweenSystem::count() const {
    std::size_t n = 0;
    for (const auto* list : {&tweens_, &pending_}) {
        n +=
            static_cast<std::size_t>(std::count_if(list->begin(), list->end(), [](const auto& t) { return Live(*t); }));
    }
    return n;
}

std::unique_ptr<EngineSystem> MakeTweenSystem() {
    return std::make_unique<TweenSystem>();
}

} // namespace cr
