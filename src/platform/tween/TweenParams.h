#pragma once
#include "platform/tween/Axis.h"
#include "platform/tween/EaseCurve.h"
#include "platform/tween/Easing.h"

#include <functional>
#include <memory>

namespace cr {

// What a tween does when it reaches its target.
enum class LoopType {
    None,     // ends there
    Loop,     // starts again from its start value, until stopped
    PingPong, // runs back to its start value and out again, until stopped
};

// Which position or rotation a tween drives: the world's, or the one relative to the parent.
enum class TweenSpace { World, Local };

// The parameter table of a property tween (Tween::MoveTo and its kin). Designated initialisers
// read like the table: `{.time = 0.5f, .delay = 0.25f, .loop = LoopType::PingPong}`.
struct TweenParams {
    float time = 1;                       // seconds for one run to the target (one way of a ping-pong)
    float delay = 0;                      // seconds before the run starts; start values are read then
    EaseType ease = EaseType::Linear;
    std::shared_ptr<const EaseCurve> curve = nullptr; // shape for EaseType::AnimationCurve; null: smooth in-out
    LoopType loop = LoopType::None;
    TweenSpace space = TweenSpace::World;   // position and rotation tweens; scale is always local
    Axis axes = Axis::All;                  // components of the given value that apply; the rest stay
    bool ignoreTimeScale = false;           // true: runs on real time, also while the game is paused
    bool orientToPath = false;              // position tweens: turn the object's +Z along its motion
    // Runs once after the last step of a tween that ends (never for loops, stopped tweens or a
    // destroyed object).
    std::function<void()> onComplete = nullptr;
};

} // namespace cr
