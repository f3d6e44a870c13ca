#include "PhysicsFixture.h"
#include "platform/physics/RailNetwork.h"

#include <algorithm>
#include <cmath>

namespace cr {
namespace {

using test::PhysicsFixture;

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

TEST(RailSegmentTest, CentreLinesLengthsAndEndsAreExact) {
    const float pi = 3.14159265f;
    struct Case {
        const char* what;
        RailSegment segment;
        float length;
        Vector3 end;
        Vector3 endTangent;
    };
    Case cases[] = {
        {"level straight", RailSegment::Straight(100), 100, {0, 0, 100}, {0, 0, 1}},
        {"straight rising 2 %",
         RailSegment::Straight(100, 0.02f),
         100 * std::sqrt(1.0004f),
         {0, 2, 100},
         glm::normalize(Vector3(0, 0.02f, 1))},
        {"quarter circle to the right", RailSegment::Arc(50, 90), 25 * pi, {50, 0, 50}, {1, 0, 0}},
        {"quarter circle to the left, rising 1 %",
         RailSegment::Arc(50, -90, 0.01f),
         25 * pi * std::sqrt(1.0001f),
         {-50, 0.25f * pi, 50},
         glm::normalize(Vector3(-1, 0.01f, 0))},
        {"half circle", RailSegment::Arc(20, 180), 20 * pi, {40, 0, 0}, {0, 0, -1}},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(c.segment.length(), c.length, 1e-3f) << c.what;
        ExpectNear(c.segment.PointAt(c.segment.length()), c.end, 1e-3f, c.what);
        ExpectNear(c.segment.TangentAt(c.segment.length()), c.endTangent, 1e-5f, c.what);
        ExpectNear(c.segment.PointAt(0), {0, 0, 0}, 1e-6f, c.what);
        // Half way along is half the length from either end, measured along the curve.
        float half = c.segment.length() * 0.5f;
        EXPECT_NEAR(c.segment.Project(c.segment.PointAt(half)), half, 1e-2f) << c.what;
        EXPECT_NEAR(glm::dot(c.segment.UpAt(half), c.segment.TangentAt(half)), 0, 1e-6f) << c.what;
    }
    std::string why;
    EXPECT_FALSE(RailSegment::Arc(0, 90).IsValid(&why));
    EXPECT_EQ(why, "an arc needs a positive radius");
    EXPECT_FALSE(RailSegment::Straight(-1).IsValid());
}

class RailTrackTest : public PhysicsFixture {};

TEST_F(RailTrackTest, PiecesJoinWhereTheirEndsMeetWithinOneCentimetreAndTangentsAligned) {
    std::vector<GameObject*> run = MakeTrack("Run", {5, 1, -3},
                                             {RailSegment::Straight(10), RailSegment::Arc(50, 90),
                                              RailSegment::Straight(10, 0.02f), RailSegment::Arc(30, -45, -0.01f)},
                                             true, 30);
    ASSERT_EQ(run.size(), 4u);
    const RailNetwork& rails = physics().rails();
    for (std::size_t i = 0; i + 1 < run.size(); ++i) {
        RailPiece& piece = *run[i]->GetComponent<RailPiece>();
        RailPiece& next = *run[i + 1]->GetComponent<RailPiece>();
        Vector3 end = piece.PointAt(piece.length());
        EXPECT_LT(glm::length(end - next.PointAt(0)), 1e-3f) << "piece " << i;
        RailLink link = rails.Continue(end, piece.TangentAt(piece.length()), &piece, 1);
        EXPECT_EQ(link.piece, &next) << "piece " << i;
        EXPECT_EQ(link.direction, +1);
        // Running back from the next piece's start leads into this one at its end.
        RailLink back = rails.Continue(next.PointAt(0), -next.TangentAt(0), &next, 0);
        EXPECT_EQ(back.piece, &piece) << "piece " << i;
        EXPECT_EQ(back.direction, -1);
    }

    RailPiece& last = *run.back()->GetComponent<RailPiece>();
    Vector3 end = last.PointAt(last.length());
    Vector3 heading = last.TangentAt(last.length());
    Vector3 side = glm::normalize(glm::cross(heading, kVectorUp));
    struct Case {
        const char* what;
        Vector3 offset;
        float turnDegrees;
        bool joins;
    };
    Case cases[] = {
        {"5 mm off", side * 0.005f, 0, true},
        {"2 cm off", side * 0.02f, 0, false},
        {"turned 2 degrees", {0, 0, 0}, 2, true},
        {"turned 5 degrees", {0, 0, 0}, 5, false},
    };
    for (const Case& c : cases) {
        GameObject& extra = MakeObject(c.what, end + c.offset);
        Vector3 forward = glm::angleAxis(glm::radians(c.turnDegrees), kVectorUp) * heading;
        extra.transform().SetRotation(LookRotation(forward));
        RailPiece& piece = extra.AddComponent<RailPiece>(RailSegment::Straight(5));
        RailLink link = rails.Continue(end, heading, &last, 1);
        EXPECT_EQ(link.piece == &piece, c.joins) << c.what;
        world().Destroy(extra);
        RunFrames(1);
    }
    // A piece whose collider is disabled, or whose object is inactive, is not live.
    RailPiece& second = *run[1]->GetComponent<RailPiece>();
    run[1]->GetComponent<Collider>()->SetEnabled(false);
    EXPECT_FALSE(second.isLive());
    EXPECT_EQ(rails.Continue(run[0]->GetComponent<RailPiece>()->PointAt(10), {0, 0, 0}, nullptr, 1).piece, nullptr);
    run[1]->GetComponent<Collider>()->SetEnabled(true);
    EXPECT_TRUE(second.isLive());
    run[1]->SetActive(false);
    EXPECT_FALSE(second.isLive());
}

TEST_F(RailTrackTest, AStandingConsistPlacedAnewStandsOnItsNewTrackAndItsPathReadsAlikeEveryWay) {
    MakeTrack("First", {0, 0, 0}, {RailSegment::Straight(60)});
    MakeTrack("Second", {30, 2, 0}, {RailSegment::Arc(40, 60), RailSegment::Straight(40)});
    RailHandling handling;
    Train train = MakeTrain(handling, 2, false); // 45 m long
    RailPiece& first = *world().Find("FirstPiece0")->GetComponent<RailPiece>();
    auto expectOnFirst = [&](const char* when) {
        for (Rigidbody* wheel : train.wheels) {
            EXPECT_NEAR(wheel->transform().position().x, 0, 1e-4f) << wheel->gameObject().name() << when;
        }
    };
    ASSERT_TRUE(train.consist->PlaceOnTrack(first, 50));
    RunFrames(3); // standing: each step places the bodies at the same distance
    expectOnFirst(" at first");
    // Game code moving the train's root does not take a standing train off its rails.
    train.root->transform().SetPosition({5, 0, 3});
    RunFrames(1);
    expectOnFirst(" after its root moved");

    // Put down again at the same path distance (0) on other track, facing the arc's start, so
    // that the path runs against the arc and on into the straight behind.
    ASSERT_TRUE(train.consist->PlaceOnTrack(*world().Find("SecondPiece0")->GetComponent<RailPiece>(), 5, false));
    RunFrames(3);
    const RailPath& path = train.consist->path();
    auto offTrack = [&](const Vector3& at) {
        float nearest = 1e9f;
        for (const char* name : {"SecondPiece0", "SecondPiece1"}) {
            const RailPiece& piece = *world().Find(name)->GetComponent<RailPiece>();
            const Vector3 local = glm::inverse(piece.transform().rotation()) * (at - piece.transform().position());
            const Vector3 on = piece.PointAt(piece.segment().Project(local));
            nearest = std::min(nearest, glm::length(Vector3(at.x - on.x, 0, at.z - on.z)));
        }
        return nearest;
    };
    for (Rigidbody* wheel : train.wheels) {
        const Vector3 at = wheel->transform().position();
        EXPECT_GT(at.x, 20) << wheel->gameObject().name() << " left the first track";
        EXPECT_LT(offTrack(at), 0.05f) << wheel->gameObject().name() << " stands on the second track";
    }
    // The path runs over the arc and on into the straight: the point-only and
    // direction-only reads give exactly what the whole pose does, on both pieces.
    ASSERT_GE(path.segmentCount(), 2u);
    for (double at = path.begin() - 1; at <= path.end() + 1; at += 0.37) {
        const RailPath::Pose pose = path.Evaluate(at);
        EXPECT_EQ(path.PointAt(at), pose.point) << at;
        EXPECT_EQ(path.ForwardAt(at), pose.forward) << at;
    }
    // And back, onto a path of one piece again.
    ASSERT_TRUE(train.consist->PlaceOnTrack(first, 50));
    RunFrames(3);
    expectOnFirst(" when put back");
}

// A junction at z = 40: the approach runs up to it, the through route goes straight on, the
// branch curves away to the right. The consist is one car on four wheels.
class JunctionTest : public PhysicsFixture {
protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        MakeTrack("Approach", {0, 0, 0}, {RailSegment::Straight(40)});
        through = MakeTrack("Through", {0, 0, 40},
                            {RailSegment::Straight(10), RailSegment::Straight(10), RailSegment::Straight(10),
                             RailSegment::Straight(30)});
        branch = MakeTrack("Branch", {0, 0, 40}, {RailSegment::Arc(100, 20), RailSegment::Arc(100, 10)});
        RailHandling handling;
        train = MakeTrain(handling, 0, false);
        approach = world().Find("ApproachPiece0")->GetComponent<RailPiece>();
        ASSERT_TRUE(train.consist->PlaceOnTrack(*approach, 20));
    }
    // The junction as the game switches it: the branch's colliders on, the through route's first
    // three off (or back).
    void SetBranch(bool taken) {
        for (std::size_t i = 0; i < 3; ++i) {
            through[i]->GetComponent<Collider>()->SetEnabled(!taken);
        }
        for (GameObject* piece : branch) {
            piece->GetComponent<Collider>()->SetEnabled(taken);
        }
    }
    std::vector<Vector3> WheelPositions() const {
        std::vector<Vector3> positions;
        for (Rigidbody* wheel : train.wheels) {
            positions.push_back(wheel->transform().position());
        }
        return positions;
    }
    // Distances between neighbouring wheels: a train that splits changes them.
    std::vector<float> Spacing() const {
        std::vector<Vector3> p = WheelPositions();
        std::vector<float> gaps;
        for (std::size_t i = 0; i + 1 < p.size(); ++i) {
            gaps.push_back(glm::length(p[i + 1] - p[i]));
        }
        return gaps;
    }
    void ExpectWhole(const std::vector<float>& reference, const std::string& when) const {
        std::vector<float> now = Spacing();
        for (std::size_t i = 0; i < now.size(); ++i) {
            EXPECT_NEAR(now[i], reference[i], 0.005f) << when << ", gap " << i;
        }
    }
    // Sideways distance of a point from the branch's centre line.
    float OffBranch(const Vector3& p) const {
        Vector3 centre{100, 0, 40};
        return std::fabs(glm::length(Vector3(p.x, 0, p.z) - centre) - 100);
    }

    std::vector<GameObject*> through;
    std::vector<GameObject*> branch;
    RailPiece* approach = nullptr;
    Train train;
};

TEST_F(JunctionTest, TheConsistTakesTheLiveBranchStaysWholeWhenSwitchedBackAndRetracesItsPath) {
    SetBranch(false);
    std::vector<float> spacing = Spacing();
    SetBranch(true);
    train.consist->SetSpeed(8);
    RunSeconds(4); // the front is about 12 m past the junction
    Vector3 front = train.wheels.front()->transform().position();
    EXPECT_GT(front.z, 45);
    EXPECT_GT(front.x, 0.3f) << "the leading axle turned onto the branch";
    EXPECT_LT(OffBranch(front), 0.01f);
    EXPECT_LT(train.wheels.back()->transform().position().z, 40) << "still straddling the junction";

    SetBranch(false);
    RunSeconds(4);
    ExpectWhole(spacing, "after switching back under the train");
    for (Rigidbody* wheel : train.wheels) {
        EXPECT_LT(OffBranch(wheel->transform().position()), 0.01f)
            << wheel->gameObject().name() << " follows the branch";
    }
    // The branch's next piece is off: its first piece ends in a buffer stop.
    RunSeconds(4);
    EXPECT_EQ(train.consist->speed(), 0);
    RailPiece& firstBranch = *branch[0]->GetComponent<RailPiece>();
    EXPECT_LT(glm::length(train.consist->frontPoint() - firstBranch.PointAt(firstBranch.length())), 0.02f);

    train.consist->SetSpeed(-8);
    RunSeconds(1);
    ExpectWhole(spacing, "running back");
    RunSeconds(6);
    ExpectWhole(spacing, "back on the approach");
    for (Rigidbody* wheel : train.wheels) {
        Vector3 p = wheel->transform().position();
        EXPECT_LT(p.z, 40) << wheel->gameObject().name();
        EXPECT_NEAR(p.x, 0, 1e-3f) << wheel->gameObject().name() << " is back on the approach";
    }
}

TEST_F(JunctionTest, TheConsistKeepsTheThroughRouteAtRestAndStopsAtTheTrackEndsBothWays) {
    SetBranch(false);
    train.consist->SetSpeed(15);
    RunSeconds(8);
    Vector3 front = train.wheels.front()->transform().position();
    EXPECT_NEAR(front.x, 0, 1e-3f);
    EXPECT_EQ(train.consist->speed(), 0) << "the through route ends at z = 100";
    EXPECT_NEAR(train.consist->frontPoint().z, 100, 0.01f);
    train.consist->SetSpeed(-15);
    RunSeconds(8);
    EXPECT_EQ(train.consist->speed(), 0);
    // The rearmost axle led back and stopped at the approach's start.
    EXPECT_NEAR(train.wheels.back()->transform().position().z, 0, 0.01f);
}

} // namespace
} // namespace cr
