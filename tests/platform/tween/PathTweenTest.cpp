#include "TweenTestSupport.h"
#include "platform/core/Routine.h"
#include "platform/core/Time.h"
#include "platform/tween/Tween.h"

#include <string>
#include <vector>

namespace cr {
namespace {

using test::ExpectNear;

class PathTweenTest : public test::TweenFixture {
protected:
    // Runs frames until the tween stands at the end of its play; how many it took, or -1.
    int FramesUntilComplete(const PathTween& tween, int limit) {
        for (int frame = 1; frame <= limit; ++frame) {
            RunFrames(1);
            if (tween.isComplete()) {
                return frame;
            }
        }
        return -1;
    }
};

TEST_F(PathTweenTest, APlayTakesLengthOverSpeedOrItsDurationAndEndsOnItsPathPoint) {
    // An L of 3 then 4 units, and with `closed` the 5 units back: 7 or 12 long.
    const std::vector<Vector3> corner = {{0, 0, 0}, {3, 0, 0}, {3, 4, 0}};
    struct Case {
        std::string name;
        bool closed;
        bool speedBased;
        float duration;
        float timeScale;
        int from, to; // section; -1: the whole path
        int frames;
        Vector3 end; // relative to the first point
    };
    const Case cases[] = {
        {"speed 2 over 7 units", false, true, 2, 1, -1, -1, 210, {3, 4, 0}},
        {"twice the time scale, half the time", false, true, 2, 2, -1, -1, 105, {3, 4, 0}},
        {"two seconds for the path", false, false, 2, 1, -1, -1, 120, {3, 4, 0}},
        {"two seconds at half the pace", false, false, 2, 0.5f, -1, -1, 240, {3, 4, 0}},
        {"section 1 to 2 at speed 2", false, true, 2, 1, 1, 2, 120, {3, 4, 0}},
        {"closed, speed 2 over 12 units", true, true, 2, 1, -1, -1, 360, {0, 0, 0}},
        {"closed, the closing side", true, true, 2, 1, 2, 3, 150, {0, 0, 0}},
        {"section 0 to 1 of a linear 2 s path", false, false, 2, 1, 0, 1, 52, {3, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Time::Reset();
        const Vector3 origin{10, 0, 5};
        GameObject& train = Make("Train", origin);
        PathTween tween = Tween::PathTo(train, {.points = corner,
                                                .type = PathType::Linear,
                                                .closed = c.closed,
                                                .speedBased = c.speedBased,
                                                .duration = c.duration});
        ASSERT_TRUE(tween.isActive());
        tween.SetTimeScale(c.timeScale);
        if (c.from >= 0) {
            ASSERT_TRUE(tween.PlaySection(c.from, c.to));
        }
        EXPECT_EQ(FramesUntilComplete(tween, 1000), c.frames);
        // Exactly on the point: the path is anchored where the object stood.
        EXPECT_EQ(train.transform().position(), origin + c.end);
        RunFrames(10);
        EXPECT_TRUE(tween.isActive()) << "a path tween stays after its play";
        EXPECT_EQ(train.transform().position(), origin + c.end) << "and stands still";
        world().Destroy(train);
        RunFrames(1);
        EXPECT_FALSE(tween.isActive()) << "until its object goes";
    }
}

TEST_F(PathTweenTest, ACurvedPathRunsThroughItsPointsAtConstantSpeed) {
    // Unevenly spaced points: a curve parametrised per segment would race on the long ones.
    const std::vector<Vector3> points = {{0, 0, 0}, {1, 0, 1}, {8, 0, 2}, {9, 0, 9}, {20, 0, 10}};
    GameObject& car = Make("Car");
    PathTween tween = Tween::PathTo(car, {.points = points, .speedBased = true, .duration = 6});
    float chords = 0;
    for (std::size_t i = 1; i < points.size(); ++i) {
        chords += glm::length(points[i] - points[i - 1]);
    }
    EXPECT_GT(tween.length(), chords) << "a curve through the points is longer than their chords";
    EXPECT_LT(tween.length(), chords * 1.2f);
    Vector3 previous = car.transform().position();
    float shortest = 1e9f;
    float longest = 0;
    float maxOffPlane = 0;
    while (!tween.isComplete()) {
        RunFrames(1);
        Vector3 here = car.transform().position();
        if (!tween.isComplete()) {
            float step = glm::length(here - previous);
            shortest = std::min(shortest, step);
            longest = std::max(longest, step);
        }
        maxOffPlane = std::max(maxOffPlane, std::abs(here.y));
        previous = here;
    }
    EXPECT_GT(shortest, 0.1f * 0.995f) << "6 units a second is 0.1 a frame";
    EXPECT_LT(longest, 0.1f * 1.005f);
    EXPECT_EQ(maxOffPlane, 0.0f);
    EXPECT_EQ(car.transform().position(), points.back());
}

// Plays its path tween one section at a time, waiting for each, as the waypoint mover does.
class SectionWalker : public Component {
public:
    explicit SectionWalker(PathTween tween) : tween_(tween) {}
    void Start() override { StartRoutine(Walk()); }

    struct Arrival {
        int point;
        std::int64_t frame;
        Vector3 position;
    };
    std::vector<Arrival> arrivals;

private:
    Routine Walk() {
        for (int p = 0; p + 1 < tween_.pathPointCount(); ++p) {
            tween_.PlaySection(p, p + 1);
            co_await tween_.WaitForCompletion();
            arrivals.push_back({p + 1, Time::frameCount(), transform().position()});
        }
    }
    PathTween tween_;
};

TEST_F(PathTweenTest, SectionPlaysEndExactlyOnTheirPathPointsAndCanBeAwaited) {
    const std::vector<Vector3> points = {{0, 0, 0}, {4, 1, 0}, {6, 0, 5}, {2, 3, 9}, {0, 0, 12}};
    GameObject& wagon = Make("Wagon");
    // Time based with an ease: each section's share of the 4 s comes from inverting the ease.
    PathTween tween =
        Tween::PathTo(wagon, {.points = points, .duration = 4, .ease = EaseType::EaseInOutQuad, .startPaused = true});
    RunFrames(5);
    EXPECT_EQ(wagon.transform().position(), points[0]) << "made paused";
    auto& walker = wagon.AddComponent<SectionWalker>(tween);
    RunFrames(300);
    ASSERT_EQ(walker.arrivals.size(), 4u);
    for (const auto& arrival : walker.arrivals) {
        SCOPED_TRACE(arrival.point);
        EXPECT_EQ(arrival.position, points[arrival.point]);
    }
    // 4 s of path, plus the frame each wait takes to notice: the last arrival is at most a few
    // frames after 4 s from the first play.
    std::int64_t firstPlay = 6;
    EXPECT_GE(walker.arrivals.back().frame - firstPlay, 240);
    EXPECT_LE(walker.arrivals.back().frame - firstPlay, 240 + 8);
    // The ease in-out makes the first section slower than it would be at constant pace.
    std::int64_t firstSection = walker.arrivals[0].frame - firstPlay;
    float shareOfLength = glm::length(points[1] - points[0]) / tween.length();
    EXPECT_GT(firstSection, 240 * shareOfLength + 5);
    EXPECT_FALSE(tween.PlaySection(3, 3));
    EXPECT_FALSE(tween.PlaySection(2, 5));
}

TEST_F(PathTweenTest, OrientationLooksAlongThePathWithLocksAndLookAhead) {
    struct Case {
        std::string name;
        std::vector<Vector3> points;
        float lookAhead;
        Axis lockRotation;
        Axis lockPosition;
        Vector3 forward; // after 1.6 s at 5 units a second (8 units along)
        Vector3 position;
    };
    const Vector3 up45 = glm::normalize(Vector3{1, 1, 0});
    const float along = 8 / std::sqrt(2.0f);
    const std::vector<Case> cases = {
        {"climbing", {{0, 0, 0}, {10, 10, 0}}, 0, Axis::None, Axis::None, up45, {along, along, 0}},
        {"pitch locked", {{0, 0, 0}, {10, 10, 0}}, 0, Axis::X, Axis::None, {1, 0, 0}, {along, along, 0}},
        {"height locked", {{0, 0, 0}, {10, 10, 0}}, 0, Axis::None, Axis::Y, up45, {along, 0, 0}},
        // 2 units before a right-angle corner, looking 5 units (a quarter of 20) ahead: at (10, 0, 3).
        {"looking round the corner",
         {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}},
         0.25f,
         Axis::None,
         Axis::None,
         glm::normalize(Vector3{2, 0, 3}),
         {8, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& loco = Make("Loco");
        Tween::PathTo(loco, {.points = c.points,
                             .type = PathType::Linear,
                             .speedBased = true,
                             .duration = 5,
                             .orientToPath = true,
                             .lookAhead = c.lookAhead,
                             .lockRotation = c.lockRotation,
                             .lockPosition = c.lockPosition});
        RunFrames(96);
        ExpectNear(loco.transform().forward(), c.forward, "forward", 1e-3f);
        ExpectNear(loco.transform().position(), c.position, "position", 1e-3f);
        world().Destroy(loco);
        RunFrames(1);
    }
}

// Waits for a tween and notes the frame it went on.
class Waiter : public Component {
public:
    explicit Waiter(PathTween tween) : tween_(tween) {}
    void Start() override { StartRoutine(Wait()); }
    std::int64_t wokeAt = 0;

private:
    Routine Wait() {
        co_await tween_.WaitForCompletion();
        wokeAt = Time::frameCount();
    }
    PathTween tween_;
};

TEST_F(PathTweenTest, PausingTheObjectHoldsItsPathTweenAndStoppingEndsTheWait) {
    GameObject& mover = Make("Mover");
    PathTween tween = Tween::PathTo(mover, {.points = {{0, 0, 0}, {0, 0, 10}}, .speedBased = true, .duration = 5});
    auto& waiter = Make("Waiter").AddComponent<Waiter>(tween);
    RunFrames(30);
    ExpectNear(mover.transform().position(), {0, 0, 2.5f}, "half a second at 5 a second");
    Tween::Pause(mover);
    EXPECT_TRUE(tween.isPaused());
    RunFrames(30);
    ExpectNear(mover.transform().position(), {0, 0, 2.5f}, "paused");
    Tween::Resume(mover);
    RunFrames(30);
    ExpectNear(mover.transform().position(), {0, 0, 5}, "went on");
    EXPECT_EQ(waiter.wokeAt, 0);
    Tween::Stop(mover);
    EXPECT_FALSE(tween.isActive());
    RunFrames(2);
    EXPECT_EQ(waiter.wokeAt, 91) << "a stopped tween ends the wait in the next frame";
    ExpectNear(mover.transform().position(), {0, 0, 5}, "stopped where it stood");
}

TEST_F(PathTweenTest, APathWithoutPointsOrPaceMakesNothing) {
    GameObject& mover = Make("Mover");
    EXPECT_FALSE(Tween::PathTo(mover, {.duration = 1}).isActive());
    EXPECT_FALSE(
        Tween::PathTo(mover, {.points = {{0, 0, 0}, {1, 0, 0}}, .speedBased = true, .duration = 0}).isActive());
    EXPECT_EQ(Tween::Count(mover), 0u);
    // A single point is a path of length 0: done at once, where the object stands.
    PathTween still = Tween::PathTo(mover, {.points = {{5, 5, 5}}, .speedBased = true, .duration = 1});
    RunFrames(1);
    EXPECT_TRUE(still.isComplete());
    EXPECT_EQ(mover.transform().position(), (Vector3{0, 0, 0}));
}

} // namespace
} // namespace cr
