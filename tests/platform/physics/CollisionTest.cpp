/*
 * Runs a one-car train into a static box, an oncoming train and a box that can be thrown, and
 * drops a ball on the ground, to check where things stop and that a contact is reported once.
 * SetUp builds the ground, the line and the train, and hangs a recorder on the engine's car. The
 * train tests then set a speed and let time pass. Push and Coast step the physics world directly,
 * while RunSeconds runs whole engine frames.
 */
#include "PhysicsFixture.h"

namespace cr {
namespace {

using test::ContactRecorder;
using test::PhysicsFixture;
using Log = std::vector<std::string>;

// A straight line over flat ground (its top 0.2 m below the rails) and a train of one car whose
// box reaches from 0.2 m to 3.8 m above the rails.
class CollisionTest : public PhysicsFixture {
protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        MakeObject("Ground", {0, -0.7f, 100}).AddComponent<BoxCollider>(Vector3(400, 1, 400));
        MakeTrack("Line", {0, 0, 0}, {RailSegment::Straight(300)}, false);
        RailHandling handling;
        // Without body drag a coasting train keeps the speed it was given, so the tests can expect
        // that speed at the impact.
        handling.bodyDrag = 0;
        train = MakeTrain(handling, 0);
        engine = &world().Find("Engine")->AddComponent<ContactRecorder>();
        ASSERT_TRUE(train.consist->PlaceOnTrack(*world().Find("LinePiece0")->GetComponent<RailPiece>(), 20));
    }
    // The 2 m cube is centred 0.8 m up, so its underside lies on the ground's top at -0.2 m. Its
    // near face is 1 m before z: a box at 60 is met at 59.
    GameObject& MakeBox(const std::string& name, float z) {
        GameObject& box = MakeObject(name, {0, 0.8f, z});
        box.SetTag("Obstacle");
        box.AddComponent<BoxCollider>(Vector3(2, 2, 2));
        return box;
    }
    // Physics steps with (Push) or without (Coast) full torque on the engine's wheels.
    void Push(double seconds, float torque = 20000) {
        // Adding 0.5 rounds to the nearest whole step of 0.02 s: half a second gives 25 steps.
        int steps = static_cast<int>(seconds * 50 + 0.5);
        for (int i = 0; i < steps; ++i) {
            for (Rigidbody* wheel : train.drivenWheels) {
                wheel->AddRelativeTorque({torque, 0, 0});
            }
            PhysicsWorld::Current().Step(0.02f);
        }
    }
    void Coast(double seconds) { Push(seconds, 0); }
    // The front face of the car's box, along the track.
    float CarFront() const { return train.cars[0]->transform().position().z + (15 - 0.6f) * 0.5f; }

    Train train;
    ContactRecorder* engine = nullptr;
};

TEST_F(CollisionTest, AConsistDrivenIntoAStaticBoxStopsAgainstItAndReportsOneCollision) {
    GameObject& box = MakeBox("Block", 60);
    ContactRecorder& blockLog = box.AddComponent<ContactRecorder>();
    train.consist->SetSpeed(12);
    Coast(4);
    // Torque against the box must neither press the car into it nor add a second report.
    Push(1);
    EXPECT_EQ(train.consist->speed(), 0);
    EXPECT_TRUE(train.consist->lastStep().blocked);
    EXPECT_NEAR(CarFront(), 59, 0.01f) << "against the box's near face, not in it";
    EXPECT_EQ(glm::length(train.wheels[0]->velocity()), 0);
    EXPECT_EQ(engine->log, (Log{"Collision:Block"}));
    EXPECT_EQ(blockLog.log, (Log{"Collision:Engine"}));
    ASSERT_EQ(engine->collisions.size(), 1u);
    const Collision& hit = engine->collisions[0];
    EXPECT_EQ(hit.collider, box.GetComponent<Collider>());
    EXPECT_EQ(hit.rigidbody, nullptr);
    ASSERT_FALSE(hit.contacts.empty());
    EXPECT_NEAR(hit.contacts[0].point.z, 59, 0.05f);
    EXPECT_NEAR(hit.contacts[0].normal.z, -1, 0.01f) << "from the box toward the train";
    EXPECT_NEAR(hit.relativeVelocity.z, 12, 0.5f);

    Push(2);
    EXPECT_EQ(engine->log.size(), 1u) << "resting against it is the same contact";
    // Backing at 3 m/s for 0.5 s opens a gap of 1.5 m, from 59 to 57.5. The second run forward has
    // time for 3 m, so it closes the gap and touches again.
    train.consist->SetSpeed(-3);
    Coast(0.5);
    EXPECT_NEAR(CarFront(), 57.5f, 0.03f);
    train.consist->SetSpeed(3);
    Coast(1);
    EXPECT_EQ(engine->log, (Log{"Collision:Block", "Collision:Block"})) << "a new contact after backing off";
}

TEST_F(CollisionTest, TwoTrainsMeetingStopAgainstEachOtherWithOneCollision) {
    RailHandling handling;
    handling.bodyDrag = 0;
    Train other = MakeTrain(handling, 0);
    GameObject& otherEngine = other.cars[0]->gameObject();
    // Both engines are created with the same name, and the logs tell objects apart by name only.
    otherEngine.SetName("Oncoming");
    ContactRecorder& otherLog = otherEngine.AddComponent<ContactRecorder>();
    // The last argument faces this train toward the line's start, so a positive speed on both
    // closes the distance.
    ASSERT_TRUE(other.consist->PlaceOnTrack(*world().Find("LinePiece0")->GetComponent<RailPiece>(), 120, false));
    train.consist->SetSpeed(8);
    other.consist->SetSpeed(8);
    Coast(8);
    EXPECT_EQ(train.consist->speed(), 0);
    EXPECT_EQ(other.consist->speed(), 0);
    float oncomingFront = otherEngine.transform().position().z - (15 - 0.6f) * 0.5f;
    EXPECT_NEAR(CarFront(), oncomingFront, 0.02f) << "nose to nose, neither inside the other";
    EXPECT_EQ(engine->log, (Log{"Collision:Oncoming"}));
    EXPECT_EQ(otherLog.log, (Log{"Collision:Engine"}));
}

TEST_F(CollisionTest, ABoxGivenAFreeBodyIsThrownByTheImpactAndComesToRestOnTheGround) {
    struct Case {
        const char* what;
        bool bodyBeforeImpact;
    };
    for (Case c : {Case{"a body of 500 kg before the impact", true},
                   Case{"a body of 500 kg given at the impact, as the crash rule does", false}}) {
        GameObject& box = MakeBox(c.bodyBeforeImpact ? "Loose" : "Obstacle", 60);
        if (c.bodyBeforeImpact) {
            // In this case the callback finds a body and leaves it alone. In the other the body is
            // added inside the callback, and the impact being reported must still throw it.
            box.AddComponent<Rigidbody>().SetMass(500);
        }
        int crashes = 0;
        engine->onCollision = [&](const Collision& hit) {
            ++crashes;
            if (!hit.gameObject().GetComponent<Rigidbody>()) {
                hit.gameObject().AddComponent<Rigidbody>().SetMass(500);
            }
            for (Rigidbody* wheel : train.wheels) {
                wheel->SetDrag(50); // the level has failed: the train is held
            }
        };
        train.consist->SetSpeed(12);
        RunSeconds(10);
        Rigidbody* thrown = box.GetComponent<Rigidbody>();
        ASSERT_NE(thrown, nullptr) << c.what;
        Vector3 at = box.transform().position();
        EXPECT_EQ(crashes, 1) << c.what;
        EXPECT_GT(at.z, 63) << c.what << ": thrown forward";
        EXPECT_NEAR(at.y, 0.8f, 0.05f) << c.what << ": resting on the ground";
        EXPECT_LT(glm::length(thrown->velocity()), 0.05f) << c.what;
        EXPECT_EQ(train.consist->speed(), 0) << c.what;
        // Next case: a fresh train position and box.
        world().Destroy(box);
        // The drag set at the crash would hold the train in the next case too.
        for (Rigidbody* wheel : train.wheels) {
            wheel->SetDrag(0);
        }
        engine->log.clear();
        // The callback holds a reference to this pass's crash counter, so it has to go before the
        // pass ends.
        engine->onCollision = nullptr;
        RunFrames(1);
        ASSERT_TRUE(train.consist->PlaceOnTrack(*world().Find("LinePiece0")->GetComponent<RailPiece>(), 20));
    }
}

TEST_F(CollisionTest, FreeBodiesReportTheirFirstContactWithThePointsOfIt) {
    // The ball falls beside the line, clear of the train. Its centre drops from 6 m to 0.3 m (the
    // top at -0.2 m plus the radius of 0.5 m), and 5.7 m of fall gives about 10.6 m/s.
    GameObject& ball = MakeObject("Ball", {3, 6, 200});
    ball.AddComponent<SphereCollider>(0.5f);
    ball.AddComponent<Rigidbody>();
    ContactRecorder& ballLog = ball.AddComponent<ContactRecorder>();
    ContactRecorder& groundLog = world().Find("Ground")->AddComponent<ContactRecorder>();
    RunSeconds(4);
    EXPECT_EQ(ballLog.log, (Log{"Collision:Ground"}));
    EXPECT_EQ(groundLog.log, (Log{"Collision:Ball"}));
    ASSERT_EQ(ballLog.collisions.size(), 1u);
    const Collision& hit = ballLog.collisions[0];
    ASSERT_FALSE(hit.contacts.empty());
    EXPECT_NEAR(hit.contacts[0].point.y, -0.2f, 0.1f) << "at the ground's top, give or take one step's fall";
    EXPECT_NEAR(hit.contacts[0].normal.y, 1, 0.01f) << "from the ground toward the ball";
    EXPECT_LT(hit.relativeVelocity.y, -9) << "falling about 10 m/s when it landed";
    EXPECT_NEAR(ball.transform().position().y, 0.3f, 0.02f);
}

} // namespace
} // namespace cr
