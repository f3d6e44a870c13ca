#pragma once

namespace cr {

class EaseCurve;

// Ease curves of the tween engines. The values 0 … 34 are the ones scenes store; Spring is the
// engine's own addition for pop-in effects.
enum class EaseType : int {
    Linear = 0,
    EaseInSine = 1,
    EaseOutSine = 2,
    EaseInOutSine = 3,
    EaseInQuad = 4,
    EaseOutQuad = 5,
    EaseInOutQuad = 6,
    EaseInCubic = 7,
    EaseOutCubic = 8,
    EaseInOutCubic = 9,
    EaseInQuart = 10,
    EaseOutQuart = 11,
    EaseInOutQuart = 12,
    EaseInQuint = 13,
    EaseOutQuint = 14,
    EaseInOutQuint = 15,
    EaseInExpo = 16,
    EaseOutExpo = 17,
    EaseInOutExpo = 18,
    EaseInCirc = 19,
    EaseOutCirc = 20,
    EaseInOutCirc = 21,
    EaseInElastic = 22,
    EaseOutElastic = 23,
    EaseInOutElastic = 24,
    EaseInBack = 25,
    EaseOutBack = 26,
    EaseInOutBack = 27,
    EaseInBounce = 28,
    EaseOutBounce = 29,
    EaseInOutBounce = 30,
    AnimationCurve = 31,
    EaseInStrong = 32,
    EaseOutStrong = 33,
    EaseInOutStrong = 34,
    Spring = 35,
};

inline constexpr int kEaseTypeCount = 36;

// The ease equations: linear progress in, eased progress out.
class Easing {
public:
    // Eased progress for linear progress `t` (clamped to 0 … 1). Every kind gives exactly 0 at 0
    // and 1 at 1. In between, the Elastic, Back and Spring kinds overshoot (leave 0 … 1: Back
    // pulls back first or runs past the end, Elastic rings around the end points, Spring runs
    // past the end and settles); the others stay inside. AnimationCurve follows `curve`, or a
    // smooth ease in-out when `curve` is null; a drawn curve may leave 0 … 1 as it is drawn.
    static float Evaluate(EaseType type, float t, const EaseCurve* curve = nullptr);
};

} // namespace cr
