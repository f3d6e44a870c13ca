#pragma once
#include "platform/core/EngineSystem.h"
#include "platform/tween/ActiveTween.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace cr {

// Runs every tween once a frame, after LateUpdate: each on scaled time (Time::deltaTime, still at
// time scale 0) or real time (Time::unscaledDeltaTime), as it was made.
//
// A tween whose object is destroyed (or asked to be this frame) ends quietly; a tween of an
// inactive object holds still until the object is active again. Tweens made while the tweens
// run (from a completion callback) take their first step in the next frame.
//
// One system is current at a time (the last one made that still exists); Tween's static
// functions and the handles act on it.
class TweenSystem : public EngineSystem {
public:
    TweenSystem();
    ~TweenSystem() override;
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    // The current system, or null when none exists.
    static TweenSystem* Current();

    void Tweens() override;

    // Takes a tween over and returns its id (never 0).
    std::uint64_t Add(std::unique_ptr<ActiveTween> tween);
    // The live tween with this id, or null when it ended, was stopped or its object is gone.
    ActiveTween* Find(std::uint64_t id) const;
    void Stop(std::uint64_t id);

    // Every live tween of `object`, path tweens included.
    void StopAll(const GameObject& object);
    void PauseAll(const GameObject& object);
    void ResumeAll(const GameObject& object);
    std::size_t CountOf(const GameObject& object) const;
    std::size_t count() const;

private:
    template <class Fn>
    void ForEachOf(const GameObject& object, Fn&& fn) const;
    void Compact();

    TweenSystem* previous_;
    std::vector<std::unique_ptr<ActiveTween>> tweens_;  // in the order they were made
    std::vector<std::unique_ptr<ActiveTween>> pending_; // made while the tweens ran
    bool advancing_ = false;
};

// The tween system to add to an Engine.
std::unique_ptr<EngineSystem> MakeTweenSystem();

} // namespace cr
