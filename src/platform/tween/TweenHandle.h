#pragma once
#include "platform/core/Routine.h"

#include <cstdint>

namespace cr {

class ActiveTween;

// A handle to one tween of the current TweenSystem, as Tween's functions return it. Cheap to
// copy and safe to keep across frames: once the tween has ended, was stopped or lost its object,
// the handle reads as inactive and its actions do nothing. An empty handle (no tween was made)
// reads the same way.
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::uint64_t id) : id_(id) {}

    std::uint64_t id() const { return id_; }
    // The tween still exists: not ended, not stopped, its object alive.
    bool isActive() const;
    bool isPaused() const;
    // Played to its end (a property tween has then ended; a path tween stands at the end of its
    // play). Also true for a handle whose tween is gone.
    bool isComplete() const;

    void Pause();
    void Play();
    // Ends the tween where it stands, without its completion callback.
    void Stop();

    // A routine that waits, at least until the next frame, until the tween is complete or gone:
    //   co_await tween.WaitForCompletion();
    Routine WaitForCompletion() const;

protected:
    ActiveTween* Find() const;

private:
    std::uint64_t id_ = 0;
};

} // namespace cr
