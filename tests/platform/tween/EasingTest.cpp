/*
 * Checks the easing functions by sampling them rather than by running any tween. One test walks a
 * table with a row per ease kind and compares both ends, the midpoint, clamping and the range
 * covered. The other builds a keyed curve and evaluates it directly, then through the easing entry
 * point that takes a curve as its last argument.
 */
#include "platform/tween/EaseCurve.h"
#include "platform/tween/Easing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace cr {
namespace {

TEST(EasingTest, EveryKindStartsAtZeroEndsAtOneAndHasItsShape) {
    struct Case {
        EaseType type;
        float atHalf;    // eased progress halfway through
        bool overshoots; // leaves 0 … 1 on the way
    };
    // Midpoints come from each formula at 0.5: the expo pair is scaled to hit 0 and 1 exactly, so
    // ease-in gives (2^5 - 1) / (2^10 - 1) = 31/1023 and ease-out the rest, 992/1023. In-out kinds
    // all give 0.5 here, so this column can't tell them apart.
    const Case cases[] = {
        {EaseType::Linear, 0.5f, false},
        {EaseType::EaseInSine, 0.2928932f, false},
        {EaseType::EaseOutSine, 0.7071068f, false},
        {EaseType::EaseInOutSine, 0.5f, false},
        {EaseType::EaseInQuad, 0.25f, false},
        {EaseType::EaseOutQuad, 0.75f, false},
        {EaseType::EaseInOutQuad, 0.5f, false},
        {EaseType::EaseInCubic, 0.125f, false},
        {EaseType::EaseOutCubic, 0.875f, false},
        {EaseType::EaseInOutCubic, 0.5f, false},
        {EaseType::EaseInQuart, 0.0625f, false},
        {EaseType::EaseOutQuart, 0.9375f, false},
        {EaseType::EaseInOutQuart, 0.5f, false},
        {EaseType::EaseInQuint, 0.03125f, false},
        {EaseType::EaseOutQuint, 0.96875f, false},
        {EaseType::EaseInOutQuint, 0.5f, false},
        {EaseType::EaseInExpo, 31.0f / 1023.0f, false},
        {EaseType::EaseOutExpo, 992.0f / 1023.0f, false},
        {EaseType::EaseInOutExpo, 0.5f, false},
        {EaseType::EaseInCirc, 0.1339746f, false},
        {EaseType::EaseOutCirc, 0.8660254f, false},
        {EaseType::EaseInOutCirc, 0.5f, false},
        {EaseType::EaseInElastic, -0.0153809f, true},
        {EaseType::EaseOutElastic, 1.0153809f, true},
        {EaseType::EaseInOutElastic, 0.5f, true},
        {EaseType::EaseInBack, -0.0876975f, true},
        {EaseType::EaseOutBack, 1.0876975f, true},
        {EaseType::EaseInOutBack, 0.5f, true},
        {EaseType::EaseInBounce, 0.234375f, false},
        {EaseType::EaseOutBounce, 0.765625f, false},
        {EaseType::EaseInOutBounce, 0.5f, false},
        {EaseType::AnimationCurve, 0.5f, false},
        {EaseType::EaseInStrong, 0.03125f, false},
        {EaseType::EaseOutStrong, 0.96875f, false},
        {EaseType::EaseInOutStrong, 0.5f, false},
        {EaseType::Spring, 1.0441942f, true},
    };
    // A new kind without a row stops the test here, before the loop.
    ASSERT_EQ(std::size(cases), static_cast<std::size_t>(kEaseTypeCount)) << "every kind is in the table";
    for (const Case& c : cases) {
        std::string name = "ease " + std::to_string(static_cast<int>(c.type));
        EXPECT_NEAR(Easing::Evaluate(c.type, 0), 0.0f, 1e-6f) << name;
        EXPECT_NEAR(Easing::Evaluate(c.type, 1), 1.0f, 1e-6f) << name;
        EXPECT_NEAR(Easing::Evaluate(c.type, 0.5f), c.atHalf, 1e-5f) << name;
        // Progress outside the run is clamped to its ends.
        EXPECT_EQ(Easing::Evaluate(c.type, -0.5f), Easing::Evaluate(c.type, 0)) << name;
        EXPECT_EQ(Easing::Evaluate(c.type, 1.5f), Easing::Evaluate(c.type, 1)) << name;
        // Starting at 0 and 1 means these move only when a sample leaves that range.
        float low = 0;
        float high = 1;
        // The midpoint alone can't show an overshoot: in-out elastic is 0.5 there yet leaves the
        // range elsewhere.
        for (int i = 0; i <= 1000; ++i) {
            float v = Easing::Evaluate(c.type, static_cast<float>(i) / 1000.0f);
            low = std::min(low, v);
            high = std::max(high, v);
        }
        // Checked both ways, with 1e-4 of slack for rounding; leaving at one end is enough, as
        // ease-in back does at -0.0877.
        EXPECT_EQ(low < -1e-4f || high > 1 + 1e-4f, c.overshoots) << name << " spans " << low << " … " << high;
    }
}

TEST(EasingTest, ADrawnCurvePassesThroughItsKeysAndHoldsBeyondThem) {
    // Keys given out of order; the middle one has a slope.
    EaseCurve curve({{1, 1, 0, 0}, {0, 0, 0, 0}, {0.5f, 0.8f, 1, 1}});
    EXPECT_FLOAT_EQ(curve.Evaluate(0), 0);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 0.8f);
    EXPECT_FLOAT_EQ(curve.Evaluate(1), 1);
    EXPECT_FLOAT_EQ(curve.Evaluate(-1), 0);
    EXPECT_FLOAT_EQ(curve.Evaluate(2), 1);
    // Between keys it follows the Hermite piece: from (0, 0, slope 0) to (0.5, 0.8, slope 1).
    float u = 0.5f;
    // The first key's value and slope are 0, so its terms drop out. The slope is multiplied by the
    // 0.5 between the keys because u runs 0 to 1 across them: 0.5 * 0.8 - 0.125 * 0.5 = 0.3375.
    float expected = (-2 * u * u * u + 3 * u * u) * 0.8f + (u * u * u - u * u) * 0.5f * 1.0f;
    EXPECT_NEAR(curve.Evaluate(0.25f), expected, 1e-6f);
    // The passed curve decides the result: without one, the table above expects 0.5 here.
    EXPECT_FLOAT_EQ(Easing::Evaluate(EaseType::AnimationCurve, 0.5f, &curve), 0.8f);
}

} // namespace
} // namespace cr
