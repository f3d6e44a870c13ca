#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

#include <cstdint>

namespace cr {

class PathMotion;

// One running tween as the TweenSystem keeps it: the object it acts on (held by handle), its
// clock kind, and whether it is paused or has ended. Owned by the TweenSystem; game code reaches
// it through a TweenHandle.
class ActiveTween {
public:
    ActiveTween(GameObject& target, bool ignoreTimeScale)
        : target_(target.SelfRef()), ignoreTimeScale_(ignoreTimeScale) {}
    virtual ~ActiveTween() = default;
    ActiveTween(const ActiveTween&) = delete;
    ActiveTween& operator=(const ActiveTween&) = delete;

    std::uint64_t id() const { return id_; }
    void SetId(std::uint64_t id) { id_ = id; }
    // Null once the object is destroyed.
    GameObject* target() const { return target_.Get(); }
    bool ignoresTimeScale() const { return ignoreTimeScale_; }

    bool paused() const { return paused_; }
    void SetPaused(bool paused) { paused_ = paused; }
    // An ended tween does nothing more and leaves the system at the end of its pass.
    bool ended() const { return ended_; }
    void End() { ended_ = true; }
    // Whether it has played to its end: ended, or (path tweens) stopped at the end of a play.
    virtual bool done() const { return ended_; }

    // Moves the tween on by `seconds` of its clock. Called only while it is neither paused nor
    // ended and its object is alive and active.
    virtual void Advance(double seconds) = 0;

    virtual PathMotion* AsPath() { return nullptr; }

private:
    Ref<GameObject> target_;
    std::uint64_t id_ = 0;
    bool ignoreTimeScale_;
    bool paused_ = false;
    bool ended_ = false;
};

} // namespace cr
