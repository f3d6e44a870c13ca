#include "platform/tween/Easing.h"

#include "platform/tween/EaseCurve.h"

#include <tweeny/easing.h>

#include <algorithm>
#include <cmath>

namespace cr {
namespace {

constexpr float kPi = 3.14159265358979323846f;

// The library's exponential and elastic equations miss their end points (by 2^-10, or by a jump
// just before the end), so these are written here in a form that meets them exactly.
float ExpoIn(float t) { return (std::exp2(10 * t) - 1) / 1023.0f; }
float ExpoOut(float t) { return 1 - ExpoIn(1 - t); }

// Decaying sine that rings around the end; the small remainder of the decay at t = 1
// (2^-10 of the amplitude) is spread linearly over the run so the curve lands on 1.
float ElasticOutRaw(float t) {
    constexpr float kPeriod = 0.3f;
    return std::exp2(-10 * t) * std::sin((t - kPeriod / 4) * (2 * kPi) / kPeriod) + 1;
}
float ElasticOut(float t) { return ElasticOutRaw(t) - t * (ElasticOutRaw(1) - 1); }
float ElasticIn(float t) { return 1 - ElasticOut(1 - t); }

// The fifth-power curves under their older name.
float StrongIn(float t) { return t * t * t * t * t; }
float StrongOut(float t) { return 1 - StrongIn(1 - t); }

// Quick rise that runs about 13 % past the end near 40 % of the run, dips back under it, and
// settles on 1: the envelope (1 − t)^4 closes the ringing exactly at the end.
float Spring(float t) {
    float rest = 1 - t;
    return 1 - rest * rest * rest * rest * std::cos(2.5f * kPi * t);
}

// In-out from an in curve and an out curve, each run at double speed over half the time.
template <class In, class Out>
float InOut(float t, In in, Out out) {
    return t < 0.5f ? 0.5f * in(2 * t) : 0.5f + 0.5f * out(2 * t - 1);
}

template <class Equation>
float Library(const Equation& equation, float t) {
    return equation.run(t, 0.0f, 1.0f);
}

} // namespace

float Easing::Evaluate(EaseType type, float t, const EaseCurve* curve) {
    t = std::clamp(t, 0.0f, 1.0f);
    using E = tweeny::easing;
    switch (type) {
    case EaseType::Linear: return t;
    case EaseType::EaseInSine: return Library(E::sinusoidalIn, t);
    case EaseType::EaseOutSine: return Library(E::sinusoidalOut, t);
    case EaseType::EaseInOutSine: return Library(E::sinusoidalInOut, t);
    case EaseType::EaseInQuad: return Library(E::quadraticIn, t);
    case EaseType::EaseOutQuad: return Library(E::quadraticOut, t);
    case EaseType::EaseInOutQuad: return Library(E::quadraticInOut, t);
    case EaseType::EaseInCubic: return Library(E::cubicIn, t);
    case EaseType::EaseOutCubic: return Library(E::cubicOut, t);
    case EaseType::EaseInOutCubic: return Library(E::cubicInOut, t);
    case EaseType::EaseInQuart: return Library(E::quarticIn, t);
    case EaseType::EaseOutQuart: return Library(E::quarticOut, t);
    case EaseType::EaseInOutQuart: return Library(E::quarticInOut, t);
    case EaseType::EaseInQuint: return Library(E::quinticIn, t);
    case EaseType::EaseOutQuint: return Library(E::quinticOut, t);
    case EaseType::EaseInOutQuint: return Library(E::quinticInOut, t);
    case EaseType::EaseInExpo: return ExpoIn(t);
    case EaseType::EaseOutExpo: return ExpoOut(t);
    case EaseType::EaseInOutExpo: return InOut(t, ExpoIn, ExpoOut);
    case EaseType::EaseInCirc: return Library(E::circularIn, t);
    case EaseType::EaseOutCirc: return Library(E::circularOut, t);
    case EaseType::EaseInOutCirc: return Library(E::circularInOut, t);
    case EaseType::EaseInElastic: return ElasticIn(t);
    case EaseType::EaseOutElastic: return ElasticOut(t);
    case EaseType::EaseInOutElastic: return InOut(t, ElasticIn, ElasticOut);
    case EaseType::EaseInBack: return Library(E::backIn, t);
    case EaseType::EaseOutBack: return Library(E::backOut, t);
    case EaseType::EaseInOutBack: return Library(E::backInOut, t);
    case EaseType::EaseInBounce: return Library(E::bounceIn, t);
    case EaseType::EaseOutBounce: return Library(E::bounceOut, t);
    case EaseType::EaseInOutBounce: return Library(E::bounceInOut, t);
    // Without a drawn curve: what EaseCurve::EaseInOut() draws (flat tangents at both ends).
    case EaseType::AnimationCurve: return curve ? curve->Evaluate(t) : t * t * (3 - 2 * t);
    case EaseType::EaseInStrong: return StrongIn(t);
    case EaseType::EaseOutStrong: return StrongOut(t);
    case EaseType::EaseInOutStrong: return InOut(t, StrongIn, StrongOut);
    case EaseType::Spring: return Spring(t);
    }
    return t;
}

} // namespace cr
