/*
 * Checks a slider's value from both sides: set in code, where it is held within the range and
 * listeners hear changes, and dragged by a finger, where the position along the track is mapped
 * onto the range. The drag test runs as one sequence, each step starting from the value and handle
 * position the last one left, so its steps can't be reordered.
 */
#include "InterfaceFixture.h"

#include <cmath>
#include <limits>

namespace cr::test {
namespace {

class SliderTest : public InterfaceFixture {};

TEST_F(SliderTest, TheValueStaysWithinTheRange) {
    GameObject& canvas = AddCanvas("Hud");
    Slider& slider = AddImage(canvas, "Throttle", {100, 360}, {60, 400}).gameObject().AddComponent<Slider>();
    std::vector<float> heard;
    slider.onValueChanged.AddListener([&heard](float value) { heard.push_back(value); });

    struct Case {
        float min, max, set, expected;
    };
    // The range 2 to 2 leaves one possible value. For NaN, the slider enters the case holding 1,
    // pulled in from 2 by the new range, so the expected 0 shows that NaN goes to the lower end
    // instead of being ignored.
    const std::vector<Case> cases = {
        {0, 1, 0.5f, 0.5f}, {0, 1, 2, 1},       {0, 1, -1, 0}, {-1, 1, -5, -1},
        {0, 3, 3, 3},       {0, 3, 0.1f, 0.1f}, {2, 2, 7, 2},  {0, 1, std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (const Case& c : cases) {
        slider.SetRange(c.min, c.max);
        slider.SetValue(c.set);
        EXPECT_EQ(slider.value(), c.expected) << "range " << c.min << " … " << c.max << ", set " << c.set;
    }
    slider.SetRange(0, 3);
    slider.SetValue(2.5f);
    // Drops what the setup reported, so that the list holds only the change made by SetRange.
    heard.clear();
    slider.SetRange(0, 1);
    EXPECT_EQ(slider.value(), 1) << "narrowing the range pulls the value in";
    EXPECT_EQ(heard, std::vector<float>{1});
    slider.SetValue(1);
    EXPECT_EQ(heard.size(), 1u) << "setting the same value again is no change";
}

TEST_F(SliderTest, AFingerSetsTheValueAlongTheTrack) {
    GameObject& canvas = AddCanvas("Hud");
    // Vertical, 400 high from y = 160 to 560, range 0 … 3.
    RectTransform& track = AddElement(canvas, "Accelerometer", {100, 360}, {60, 400});
    track.gameObject().AddComponent<Image>();
    Slider& slider = track.gameObject().AddComponent<Slider>();
    slider.SetDirection(Slider::Direction::Vertical);
    slider.SetRange(0, 3);
    RectTransform& handle = AddElement(track.gameObject(), "Handle", {0, 0}, {60, 40});
    handle.gameObject().AddComponent<Image>();
    handle.SetAnchors({0.5f, 0}, {0.5f, 0});
    slider.SetHandle(&handle);
    EXPECT_NEAR(handle.worldCenter().y, 160, 1e-3) << "the handle sits at the value's place";

    Down({100, 460}); // on the track: jumps to 3/4 of the way up
    // The finger is 300 above the track's lower end, and 300 / 400 * 3 = 2.25.
    EXPECT_NEAR(slider.value(), 2.25f, 1e-4);
    EXPECT_NEAR(handle.worldCenter().y, 460, 1e-3);
    Move({300, 700}); // off the slider, beyond its top: still held, clamped
    EXPECT_EQ(slider.value(), 3);
    Move({100, 60});
    EXPECT_EQ(slider.value(), 0);
    Up({100, 60});

    Down({100, 170}); // on the handle, 10 above its centre: the value stays
    // The handle covers y 140 to 180. Had the press jumped as on the bare track, the value would
    // be 10 / 400 * 3 = 0.075.
    EXPECT_EQ(slider.value(), 0);
    Move({100, 270}); // the handle follows the finger, keeping the offset
    // The offset of 10 is taken off: (270 - 10 - 160) / 400 * 3 = 0.75.
    EXPECT_NEAR(slider.value(), 0.75f, 1e-4);
    Up({100, 270});

    slider.SetInteractable(false);
    Down({100, 500});
    Move({100, 520});
    Up({100, 520});
    EXPECT_NEAR(slider.value(), 0.75f, 1e-4) << "a slider that is not interactable ignores fingers";
}

} // namespace
} // namespace cr::test
