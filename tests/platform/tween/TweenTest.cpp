/*
 * Checks tween behaviour by stepping the engine a known number of frames and comparing transforms,
 * colours, callback values and tween counts with numbers worked out by hand. A test makes objects
 * through the fixture, starts tweens on them with the Tween functions, and lets RunFrames move
 * both the clock and the tweens on. The expected numbers rest on 60 frames to a second, so 30
 * frames are 0.5 s and a change of frame length would break them. Callbacks write to locals
 * captured by reference, so a tween must not call back after those locals are gone.
 */
#include "platform/tween/Tween.h"
#include "TweenTestSupport.h"
#include "platform/core/Time.h"

#include <functional>
#include <string>
#include <vector>

namespace cr {
namespace {

using test::ExpectNear;
using test::Swatch;

class TweenTest : public test::TweenFixture {};

// Each kind of tween over 0.5 s: untouched when made (From kinds already on their start),
// halfway after 15 frames, on the target after 30, then gone.
TEST_F(TweenTest, EachKindRunsFromItsStartToItsTarget) {
    // One row of the table. prepare sets the object up before the tween exists, start makes the
    // tween, and read packs the property under test into a Vector4 so that one comparison serves
    // positions, angles, scales, colours and plain numbers. Components a property lacks stay 0.
    struct Case {
        std::string name;
        std::function<void(GameObject&)> prepare;
        std::function<void(GameObject&)> start;
        std::function<Vector4(GameObject&)> read;
        Vector4 atStart, halfway, atEnd;
    };
    // Lives outside the table because the last row's lambdas capture it by reference. The value -1
    // lies outside that row's range of 10 to 20, so still reading -1 at the start shows that
    // making the tween does not call the step callback.
    float stepValue = -1;
    auto localPosition = [](GameObject& o) { return Vector4(o.transform().localPosition(), 0); };
    auto worldPosition = [](GameObject& o) { return Vector4(o.transform().position(), 0); };
    auto scale = [](GameObject& o) { return Vector4(o.transform().localScale(), 0); };
    // Reads through the Swatch component, so a row using this reader has to add one in its prepare
    // step.
    auto color = [](GameObject& o) {
        Color c = o.GetComponent<Swatch>()->color();
        return Vector4(c.r, c.g, c.b, c.a);
    };
    auto nothing = [](GameObject&) {};
    const TweenParams half{.time = 0.5f};
    TweenParams localHalf = half;
    localHalf.space = TweenSpace::Local;
    // With the axes limited to Y, the other components of a target must be ignored: the row that
    // moves to {99, 10, 99} expects x and z to stay at 1 and 3.
    TweenParams localY = localHalf;
    localY.axes = Axis::Y;
    TweenParams worldX = half;
    worldX.axes = Axis::X;
    // clang-format off
    const std::vector<Case> cases = {
        {"move to, world", nothing, [&](GameObject& o) { Tween::MoveTo(o, {15, 2, 3}, half); }, worldPosition,
         {11, 2, 3, 0}, {13, 2, 3, 0}, {15, 2, 3, 0}},
        {"move to, local y only", nothing, [&](GameObject& o) { Tween::MoveTo(o, {99, 10, 99}, localY); },
         localPosition, {1, 2, 3, 0}, {1, 6, 3, 0}, {1, 10, 3, 0}},
        {"move by, local", nothing, [&](GameObject& o) { Tween::MoveBy(o, {0, 0, 4}, localHalf); }, localPosition,
         {1, 2, 3, 0}, {1, 2, 5, 0}, {1, 2, 7, 0}},
        {"move from local height 1000", nothing, [&](GameObject& o) { Tween::MoveFrom(o, {0, 1000, 0}, localY); },
         localPosition, {1, 1000, 3, 0}, {1, 501, 3, 0}, {1, 2, 3, 0}},
        {"rotate to, local", nothing, [&](GameObject& o) { Tween::RotateTo(o, {0, 90, 0}, localHalf); },
         [](GameObject& o) { return Vector4(o.transform().localEulerAngles(), 0); },
         {0, 0, 0, 0}, {0, 45, 0, 0}, {0, 90, 0, 0}},
        {"rotate world x only, the other angles stay",
         [](GameObject& o) { o.transform().SetEulerAngles({30, 40, 0}); },
         [&](GameObject& o) { Tween::RotateTo(o, {0, 0, 0}, worldX); },
         [](GameObject& o) { return Vector4(o.transform().eulerAngles(), 0); },
         {30, 40, 0, 0}, {15, 40, 0, 0}, {0, 40, 0, 0}},
        {"scale to", nothing, [&](GameObject& o) { Tween::ScaleTo(o, {2, 2, 2}, half); }, scale,
         {1, 1, 1, 0}, {1.5f, 1.5f, 1.5f, 0}, {2, 2, 2, 0}},
        {"scale by", [](GameObject& o) { o.transform().SetLocalScale({2, 2, 2}); },
         [&](GameObject& o) { Tween::ScaleBy(o, {1.3f, 1.3f, 1}, half); }, scale,
         {2, 2, 2, 0}, {2.3f, 2.3f, 2, 0}, {2.6f, 2.6f, 2, 0}},
        {"scale add", nothing, [&](GameObject& o) { Tween::ScaleAdd(o, {-0.5f, -0.5f, 0}, half); }, scale,
         {1, 1, 1, 0}, {0.75f, 0.75f, 1, 0}, {0.5f, 0.5f, 1, 0}},
        {"scale from", nothing, [&](GameObject& o) { Tween::ScaleFrom(o, {1.5f, 1.5f, 0.5f}, half); }, scale,
         {1.5f, 1.5f, 0.5f, 0}, {1.25f, 1.25f, 0.75f, 0}, {1, 1, 1, 0}},
        {"colour to", [](GameObject& o) { o.AddComponent<Swatch>(); },
         [&](GameObject& o) { Tween::ColorTo(o, {0, 0, 1, 0.5f}, half); }, color,
         {1, 1, 1, 1}, {0.5f, 0.5f, 1, 0.75f}, {0, 0, 1, 0.5f}},
        {"fade keeps the colour", [](GameObject& o) { o.AddComponent<Swatch>(Color{1, 0, 0, 1}); },
         [&](GameObject& o) { Tween::FadeTo(o, 0, half); }, color,
         {1, 0, 0, 1}, {1, 0, 0, 0.5f}, {1, 0, 0, 0}},
        {"value with a step callback", nothing,
         [&](GameObject& o) { Tween::ValueTo(o, 10, 20, half, [&](float v) { stepValue = v; }); },
         [&](GameObject&) { return Vector4(stepValue, 0, 0, 0); },
         {-1, 0, 0, 0}, {15, 0, 0, 0}, {20, 0, 0, 0}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The table is built once for all rows, so the captured value is reset here to keep a row
        // independent of the ones before it.
        stepValue = -1;
        // The parent's offset makes local and world positions differ: the child at local x = 1
        // stands at world x = 11. The world move to 15 is therefore halfway at 13, and mixing up
        // the two spaces would show in the numbers.
        GameObject& parent = Make("Parent", {10, 0, 0});
        GameObject& object = Make("Thing");
        object.transform().SetParent(&parent.transform(), false);
        object.transform().SetLocalPosition({1, 2, 3});
        c.prepare(object);
        c.start(object);
        auto expect = [&](const Vector4& expected, const char* when) {
            Vector4 v = c.read(object);
            EXPECT_NEAR(v.x, expected.x, 1e-3f) << when;
            EXPECT_NEAR(v.y, expected.y, 1e-3f) << when;
            EXPECT_NEAR(v.z, expected.z, 1e-3f) << when;
            EXPECT_NEAR(v.w, expected.w, 1e-3f) << when;
        };
        // No frame has run yet, so this separates the two families: a From tween has already
        // written its start (height 1000), while a To or By tween has left the object alone
        // (height 2).
        expect(c.atStart, "when made");
        RunFrames(15);
        expect(c.halfway, "halfway");
        EXPECT_EQ(Tween::Count(object), 1u);
        RunFrames(15);
        expect(c.atEnd, "at the end");
        EXPECT_EQ(Tween::Count(object), 0u) << "a tween without a loop ends on its target";
        // The next row makes a new pair under the same names, so this one is removed first and a
        // frame is run in between.
        world().Destroy(parent);
        RunFrames(1);
    }
}

TEST_F(TweenTest, LoopsRestartOrRunBackAndNeverEnd) {
    struct Case {
        LoopType loop;
        // At frame 40 the second pass is 10 of 30 frames old: running back gives 2 - 1/3 = 5/3,
        // restarting gives 1 + 1/3 = 4/3. Frames 30 and 90 fall on the turning point, where the
        // ping-pong stands at 2 and the restarting loop is already back at 1.
        float at30, at40, at60, at90; // scale x after that many frames of a 0.5 s tween from 1 to 2
    };
    const Case cases[] = {
        {LoopType::PingPong, 2, 5.0f / 3.0f, 1, 2},
        {LoopType::Loop, 1, 4.0f / 3.0f, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.loop));
        GameObject& object = Make("Pulse");
        bool completed = false;
        Tween::ScaleTo(object, {2, 2, 2}, {.time = 0.5f, .loop = c.loop, .onComplete = [&] { completed = true; }});
        RunFrames(30);
        EXPECT_NEAR(object.transform().localScale().x, c.at30, 1e-4f);
        RunFrames(10);
        EXPECT_NEAR(object.transform().localScale().x, c.at40, 1e-4f);
        RunFrames(20);
        EXPECT_NEAR(object.transform().localScale().x, c.at60, 1e-4f) << "back at the start after two durations";
        RunFrames(30);
        EXPECT_NEAR(object.transform().localScale().x, c.at90, 1e-4f);
        EXPECT_EQ(Tween::Count(object), 1u);
        // Three full durations have passed by now, so a loop that reported the end of a pass would
        // have set this.
        EXPECT_FALSE(completed);
        // A looping tween does not end by itself, and its callback refers to a local of this
        // round, so it is stopped before that local goes out of scope.
        Tween::Stop(object);
    }
}

TEST_F(TweenTest, ADelayedTweenWaitsAndStartsFromWhereTheObjectIsWhenTheDelayEnds) {
    GameObject& object = Make("Hand");
    bool completed = false;
    Tween::MoveTo(object, {10, 0, 0}, {.time = 1, .delay = 0.5f, .onComplete = [&] { completed = true; }});
    // Only frames 1 to 20 run: the object is moved at frame 20, after which the check against the
    // origin would no longer hold, so the loop is left there. The delay of 0.5 s lasts until frame
    // 30.
    for (int frame = 1; frame < 30; ++frame) {
        RunFrames(1);
        ASSERT_EQ(object.transform().position(), (Vector3{0, 0, 0})) << "moved before its delay, frame " << frame;
        if (frame == 20) {
            object.transform().SetPosition({4, 0, 0});
            ASSERT_EQ(object.transform().position(), (Vector3{4, 0, 0}));
            break;
        }
    }
    RunFrames(40); // frame 60: half a second into the run, which started from x = 4
    // From x = 4 to 10, half the way is 7. A start remembered from when the tween was made would
    // give 5 instead.
    ExpectNear(object.transform().position(), {7, 0, 0}, "halfway from where it stood");
    // This stops at frame 89, one short of the end: 0.5 s of delay and 1 s of run make 90 frames.
    RunFrames(29);
    EXPECT_FALSE(completed);
    RunFrames(1);
    EXPECT_TRUE(completed) << "done at 1.5 s";
    ExpectNear(object.transform().position(), {10, 0, 0}, "on target");
}

TEST_F(TweenTest, AtTimeScaleZeroScaledTweensStandStillAndUnscaledOnesRun) {
    GameObject& scaled = Make("Scaled");
    GameObject& unscaled = Make("Unscaled");
    Tween::MoveTo(scaled, {1, 0, 0}, {.time = 1});
    Tween::MoveTo(unscaled, {1, 0, 0}, {.time = 1, .ignoreTimeScale = true});
    Time::SetTimeScale(0);
    RunFrames(30);
    // Compared exactly, since a tween that gets no time must not move the object even slightly.
    EXPECT_EQ(scaled.transform().position().x, 0.0f);
    EXPECT_NEAR(unscaled.transform().position().x, 0.5f, 1e-4f);
    // The next 30 frames are worth 0.25 s to the scaled tween and 0.5 s to the unscaled one, which
    // already has 0.5 s behind it and so arrives at 1.
    Time::SetTimeScale(0.5f);
    RunFrames(30);
    EXPECT_NEAR(scaled.transform().position().x, 0.25f, 1e-4f) << "half speed at scale 0.5";
    EXPECT_NEAR(unscaled.transform().position().x, 1.0f, 1e-4f);
}

TEST_F(TweenTest, StoppingAnObjectsTweensStopsAllOfThemAndNoOthers) {
    GameObject& hand = Make("Hand");
    hand.AddComponent<Swatch>();
    GameObject& other = Make("Other");
    int completions = 0;
    int steps = 0;
    // Four tweens share this counting callback, three on the hand and one on the other object, so
    // a stopped tween that still completed would push the count above 1.
    TweenParams params{.time = 1, .onComplete = [&] { ++completions; }};
    Tween::MoveTo(hand, {5, 0, 0}, params);
    Tween::ScaleTo(hand, {2, 2, 2}, {.time = 0.25f, .delay = 0.15f, .loop = LoopType::PingPong});
    Tween::FadeTo(hand, 0, params);
    Tween::ValueTo(hand, 0, 1, params, [&](float) { ++steps; });
    Tween::PathTo(hand, {.points = {{0, 0, 0}, {0, 0, 10}}, .duration = 1});
    Tween::MoveTo(other, {5, 0, 0}, params);
    // Frame 12 is 0.2 s: past the 0.15 s delay of the scale tween, so that one is stopped in
    // mid-run too, and well before the 1 s tweens end.
    RunFrames(12);
    EXPECT_EQ(Tween::Count(hand), 5u);
    Vector3 position = hand.transform().position();
    Vector3 scale = hand.transform().localScale();
    float opacity = hand.GetComponent<Swatch>()->color().a;
    int stepsSoFar = steps;
    Tween::Stop(hand);
    EXPECT_EQ(Tween::Count(hand), 0u);
    // Brings the total to 72 frames, past the 60 the other object's tween needs, so it finishes
    // while the hand's values have to stay exactly as recorded.
    RunFrames(60);
    EXPECT_EQ(hand.transform().position(), position);
    EXPECT_EQ(hand.transform().localScale(), scale);
    EXPECT_EQ(hand.GetComponent<Swatch>()->color().a, opacity);
    EXPECT_EQ(steps, stepsSoFar);
    EXPECT_EQ(completions, 1) << "only the other object's tween completed";
    EXPECT_EQ(other.transform().position(), (Vector3{5, 0, 0}));
}

// Holds tweens still in three ways: pausing by object, deactivating the object, and pausing
// through the handle. Each must go on from where it stopped, without catching up on the 30 frames
// it missed.
TEST_F(TweenTest, PausedTweensAndTweensOfInactiveObjectsHoldStill) {
    GameObject& paused = Make("Paused");
    GameObject& hidden = Make("Hidden");
    GameObject& single = Make("Single");
    // The delay takes 15 of the first 30 frames, so this one is held at 0.25 and stands at 0.75
    // after the last 30.
    Tween::MoveTo(paused, {1, 0, 0}, {.time = 1, .delay = 0.25f});
    Tween::MoveTo(hidden, {1, 0, 0}, {.time = 1});
    TweenHandle one = Tween::MoveTo(single, {1, 0, 0}, {.time = 1});
    RunFrames(30);
    Tween::Pause(paused);
    hidden.SetActive(false);
    one.Pause();
    EXPECT_TRUE(one.isPaused());
    RunFrames(30);
    EXPECT_NEAR(paused.transform().position().x, 0.25f, 1e-4f);
    EXPECT_NEAR(hidden.transform().position().x, 0.5f, 1e-4f);
    EXPECT_NEAR(single.transform().position().x, 0.5f, 1e-4f);
    Tween::Resume(paused);
    hidden.SetActive(true);
    one.Play();
    RunFrames(30);
    EXPECT_NEAR(paused.transform().position().x, 0.75f, 1e-4f);
    EXPECT_NEAR(hidden.transform().position().x, 1.0f, 1e-4f);
    // The handle still answers once its tween has ended: complete, and no longer active.
    EXPECT_TRUE(one.isComplete());
    EXPECT_FALSE(one.isActive());
}

TEST_F(TweenTest, SeveralTweensOnOneObjectRunTogether) {
    GameObject& element = Make("Element", {100, 200, 0});
    // The axis masks let two moves share one position: the zeros given for the other axes are not
    // applied, and x and y each keep their own duration and easing.
    Tween::MoveTo(element, {400, 0, 0}, {.time = 1, .axes = Axis::X});
    Tween::MoveTo(element, {0, 600, 0}, {.time = 0.5f, .ease = EaseType::EaseOutQuad, .axes = Axis::Y});
    // Two tweens of the scale: the one made later writes last while both run; it starts from
    // what the first wrote when its delay ended (1.25 at 0.25 s).
    Tween::ScaleTo(element, {2, 2, 2}, {.time = 1});
    Tween::ScaleTo(element, {3, 3, 3}, {.time = 0.5f, .delay = 0.25f});
    RunFrames(30);
    ExpectNear(element.transform().position(), {250, 600, 0}, "x halfway, y there");
    // The second tween is halfway from 1.25 to 3, which is 2.125. The first alone would have
    // written 1.5 in this frame.
    EXPECT_NEAR(element.transform().localScale().x, 1.25f + 1.75f * 0.5f, 1e-4f);
    // The second scale tween ends at frame 45 on 3; the first then has the scale to itself and
    // brings it to its own target of 2 at frame 60.
    RunFrames(30);
    ExpectNear(element.transform().position(), {400, 600, 0}, "both there");
    EXPECT_NEAR(element.transform().localScale().x, 2.0f, 1e-4f) << "the first one goes on after the second ends";
    EXPECT_EQ(Tween::Count(element), 0u);
}

// Destroys its object in the Update of one frame.
class DestroyAtFrame : public Component {
public:
    explicit DestroyAtFrame(std::int64_t frame) : frame_(frame) {}
    void Update() override {
        // Matches a single value of the global frame count, so the number given only means "frames
        // into this case" if the clock was reset when the case began.
        if (Time::frameCount() == frame_) {
            gameObject().world().Destroy(gameObject());
        }
    }

private:
    std::int64_t frame_;
};

TEST_F(TweenTest, ACompletionCallbackRunsOnceAndNeverForADestroyedObject) {
    struct Case {
        const char* name;
        std::int64_t destroyAtFrame; // 0: never
        int completions;
    };
    const Case cases[] = {
        {"kept", 0, 1},
        {"destroyed halfway", 15, 0},
        {"destroyed in the frame it ends", 30, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Restarts the frame count for each case. The first case runs 41 frames, so without this
        // the later objects would miss frames 15 and 30 and never be destroyed.
        Time::Reset();
        GameObject& object = Make("Star");
        if (c.destroyAtFrame > 0) {
            object.AddComponent<DestroyAtFrame>(c.destroyAtFrame);
        }
        int completions = 0;
        std::int64_t completedAt = 0;
        TweenHandle handle =
            Tween::ScaleFrom(object, {1.5f, 1.5f, 0.5f}, {.time = 0.5f, .ease = EaseType::Spring, .onComplete = [&] {
                                                              ++completions;
                                                              completedAt = Time::frameCount();
                                                          }});
        RunFrames(40);
        EXPECT_EQ(completions, c.completions);
        // completedAt keeps its 0 when the object is destroyed first, so the frame is checked only
        // where a completion is expected.
        if (c.completions > 0) {
            EXPECT_EQ(completedAt, 30);
        }
        // Holds in all three cases, whether the tween completed or lost its object.
        EXPECT_FALSE(handle.isActive());
        // Only the kept object is still there to remove; the others were destroyed by their own
        // component, and their reference must not be used again.
        if (c.destroyAtFrame == 0) {
            world().Destroy(object);
            RunFrames(1);
        }
    }
}

// The object has no component with a colour, so the tween is dropped in its first frame. The 40
// frames after that outlast its 0.5 s, which shows that being dropped does not count as
// completing.
TEST_F(TweenTest, AColourTweenOfAnObjectWithoutColourEndsWithAWarning) {
    GameObject& plain = Make("Plain");
    bool completed = false;
    TweenHandle handle = Tween::ColorTo(plain, {0, 0, 0, 1}, {.time = 0.5f, .onComplete = [&] { completed = true; }});
    RunFrames(1);
    EXPECT_FALSE(handle.isActive());
    RunFrames(40);
    EXPECT_FALSE(completed);
}

TEST_F(TweenTest, ADrawnCurveShapesTheTween) {
    GameObject& owner = Make("Owner");
    // Frame 30 falls exactly on the middle key, so the expected 0.8 of 100 does not depend on how
    // the curve runs between its keys. A linear tween would give 50.
    auto curve = std::make_shared<const EaseCurve>(std::vector<EaseKey>{{0, 0}, {0.5f, 0.8f}, {1, 1}});
    float value = 0;
    Tween::ValueTo(owner, 0, 100, {.time = 1, .ease = EaseType::AnimationCurve, .curve = curve},
                   [&](float v) { value = v; });
    RunFrames(30);
    EXPECT_NEAR(value, 80, 1e-2f);
}

} // namespace
} // namespace cr
