/*
 * Checks how a consist's speed answers to torque, drag, adhesion, gradients and frozen bodies on
 * straight track without colliders. Most tests step the physics world by hand, so they know
 * exactly how many steps have passed. The reference run goes through whole frames instead, because
 * ReferenceDrive works from the engine's FixedUpdate and Update calls. Speeds are judged either
 * directly or through SpeedFigure, read from the first wheel.
 */
#include "PhysicsFixture.h"
#include "platform/core/Time.h"

#include <algorithm>
#include <cmath>

namespace cr {
namespace {

using test::PhysicsFixture;
using test::SpeedFigure;

class RailSolverTest : public PhysicsFixture {
protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        // Twenty pieces of 100 m make 2 km, room for the reference train to gather speed and brake
        // before the track ends.
        std::vector<RailSegment> line(20, RailSegment::Straight(100));
        track = MakeTrack("Line", {0, 0, 0}, line, false);
    }
    // Looks the piece up in the current track, so a test that lays new track and assigns it here
    // gets the new pieces.
    RailPiece& Piece(std::size_t i) { return *track[i]->GetComponent<RailPiece>(); }
    std::vector<GameObject*> track;
};

TEST_F(RailSolverTest, TheFirstWheelsVelocityGivesTheGamesSpeedFigure) {
    RailHandling handling;
    Train train = MakeTrain(handling, 0, false);
    ASSERT_TRUE(train.consist->PlaceOnTrack(Piece(0), 50));
    for (Rigidbody* body : train.cars) {
        // Drag on the car would slow the train within the step, and the wheel's speed is compared
        // with the set speed almost exactly.
        body->SetDrag(0);
    }
    struct Case {
        float speed;
        int figure;
    };
    // The cases sit around the truncation: 2.2 squared is 4.84, cut to 4, and 4 / 5 gives 0. 2.3
    // squared is 5.29, cut to 5, which gives 1. 10 squared is 100, which gives 20.
    for (Case c : {Case{2.2f, 0}, Case{2.3f, 1}, Case{10, 20}}) {
        train.consist->SetSpeed(c.speed);
        PhysicsWorld::Current().Step(0.02f);
        Rigidbody& probe = *train.wheels.front();
        EXPECT_FLOAT_EQ(glm::length(probe.velocity()), c.speed);
        EXPECT_EQ(SpeedFigure(probe.velocity()), c.figure) << c.speed << " m/s";
        // A wheel spins with the train: rolling, not sliding.
        EXPECT_NEAR(glm::length(probe.angularVelocity()), c.speed / handling.wheelRadius, 1e-4f);
    }
}

// The train's drive as the game runs it each physics step (full throttle, forward), and the
// wheel script's drag each frame, applied to a reference consist.
class ReferenceDrive : public Component {
public:
    ReferenceDrive(const RailHandling& handling, std::vector<Rigidbody*> driven, std::vector<Rigidbody*> all)
        : handling_(handling), driven_(std::move(driven)), all_(std::move(all)) {}

    void FixedUpdate() override {
        int figure = SpeedFigure(driven_.front()->velocity());
        // A figure of 4 or less means a squared speed below 25, so the bodies are frozen once the
        // braked train is under 5 m/s. The flag makes this happen once.
        if (brake && figure <= 4 && !frozen) {
            for (Rigidbody* body : all_) {
                body->SetIsKinematic(true);
            }
            frozen = true;
        }
        // The clamp keeps a throttle above 1 from raising the limit, and a negative one gives a
        // limit of 0.
        float currentMax = std::clamp(handling_.topSpeedFigure * throttle, 0.0f, handling_.topSpeedFigure);
        for (Rigidbody* wheel : driven_) {
            if (brake) {
                torque_ = -5;
                wheel->AddRelativeTorque({-5, 0, 0});
                continue;
            }
            float target = throttle * static_cast<float>(handling_.torqueConstant);
            float rate = figure > 40 ? 0.0001f : figure < 5 ? 0.0002f : 0.001f;
            // The torque is one value shared by the driven wheels and eased once per wheel, so
            // their number affects how fast it builds up. It goes on easing above the speed limit,
            // where it is merely not applied.
            torque_ += (target - torque_) * std::min(1.0f, rate * Time::fixedDeltaTime());
            if (static_cast<float>(figure) < currentMax) {
                wheel->AddRelativeTorque({torque_, 0, 0});
            }
        }
    }
    void Update() override {
        for (Rigidbody* wheel : driven_) {
            if (brake) {
                // Drag closes a share of its gap to 3 each frame: in a frame of 1/60 s the share
                // is about 0.0083, taking drag from 0 to 0.025. The clamp keeps a long frame from
                // overshooting.
                float t = std::clamp(Time::deltaTime() * 0.5f, 0.0f, 1.0f);
                wheel->SetDrag(wheel->drag() + (3 - wheel->drag()) * t);
            } else {
                wheel->SetDrag(0);
            }
        }
    }

    float throttle = 1;
    bool brake = false;
    bool frozen = false;

private:
    RailHandling handling_;
    std::vector<Rigidbody*> driven_;
    std::vector<Rigidbody*> all_;
    float torque_ = 0;
};

TEST_F(RailSolverTest, TheReferenceTrainMeetsTheHandlingTargetsWithinTheAdhesionLimit) {
    RailHandling handling;
    Train train = MakeTrain(handling, handling.carriages, false);
    ASSERT_TRUE(train.consist->PlaceOnTrack(Piece(0), 60));
    // The drive freezes what is in this list, so it needs the car bodies as well as the wheels.
    std::vector<Rigidbody*> all = train.cars;
    all.insert(all.end(), train.wheels.begin(), train.wheels.end());
    ReferenceDrive& drive = train.root->AddComponent<ReferenceDrive>(handling, train.drivenWheels, all);
    // Only the engine's weight gives grip to the driven wheels, but that grip has to accelerate
    // the whole train.
    const float adhesionAcceleration = handling.adhesion * 9.81f * train.drivenMass / train.totalMass;

    double reached20 = -1, reached60 = -1;
    float previous = 0, steepest = 0;
    bool slipped = false;
    double start = Time::time();
    while (Time::time() - start < 40 && reached60 < 0) {
        // A frame may run no physics step or several, so the speed gained is divided by the time
        // of the steps that really ran.
        std::int64_t stepsBefore = Time::fixedStepCount();
        RunFrames(1);
        float speed = train.consist->speed();
        std::int64_t steps = Time::fixedStepCount() - stepsBefore;
        if (steps > 0) {
            steepest = std::max(steepest, (speed - previous) / (static_cast<float>(steps) * Time::fixedDeltaTime()));
        }
        previous = speed;
        slipped = slipped || train.consist->lastStep().slipping;
        int figure = SpeedFigure(train.wheels.front()->velocity());
        if (figure >= 20 && reached20 < 0) {
            reached20 = Time::time() - start;
        }
        if (figure >= 60) {
            reached60 = Time::time() - start;
        }
    }
    EXPECT_GT(reached20, 0);
    EXPECT_LE(reached20, 12.0);
    EXPECT_GT(reached60, 0);
    EXPECT_LE(reached60, 30.0);
    EXPECT_TRUE(slipped) << "the drive's easing asks for more than the rails give";
    EXPECT_LE(steepest, adhesionAcceleration * 1.001f);
    // The lower bound shows that the train really came near the adhesion limit, not just that it
    // stayed below it.
    EXPECT_GT(steepest, adhesionAcceleration * 0.8f);

    drive.brake = true;
    double braked = Time::time();
    double from = train.consist->distance();
    while (Time::time() - braked < 20 && train.consist->speed() != 0) {
        RunFrames(1);
    }
    EXPECT_TRUE(drive.frozen);
    EXPECT_EQ(train.consist->speed(), 0);
    EXPECT_LE(Time::time() - braked, 8.0);
    EXPECT_LT(train.consist->distance() - from, 150.0);
    double stoppedAt = train.consist->distance();
    RunSeconds(2);
    EXPECT_EQ(train.consist->distance(), stoppedAt) << "frozen, the train stays put";
    EXPECT_EQ(glm::length(train.wheels.front()->velocity()), 0);
}

TEST_F(RailSolverTest, DragFiftyHoldsAMovingConsistWithinTwoSteps) {
    RailHandling handling;
    Train train = MakeTrain(handling, handling.carriages, false);
    ASSERT_TRUE(train.consist->PlaceOnTrack(Piece(0), 60));
    // 17.4 squared is 302.76, a figure of 60, so the train is held from the highest speed mark of
    // the reference run.
    train.consist->SetSpeed(17.4f);
    PhysicsWorld::Current().Step(0.02f);
    for (Rigidbody* wheel : train.wheels) {
        wheel->SetDrag(50);
    }
    PhysicsWorld::Current().Step(0.02f);
    PhysicsWorld::Current().Step(0.02f);
    EXPECT_EQ(train.consist->speed(), 0);
    EXPECT_EQ(SpeedFigure(train.wheels.front()->velocity()), 0);
}

TEST_F(RailSolverTest, KinematicHoldsTheConsistAndReleasedConstraintsLeaveItOnTheTrack) {
    RailHandling handling;
    Train train = MakeTrain(handling, 0, false);
    ASSERT_TRUE(train.consist->PlaceOnTrack(Piece(0), 60));
    auto pushAll = [&] {
        for (Rigidbody* wheel : train.wheels) {
            wheel->AddRelativeTorque({50000, 0, 0});
        }
    };
    // Only the car body is made kinematic. The wheels are still pushed, and the distance must not
    // change at all.
    train.cars[0]->SetIsKinematic(true);
    double at = train.consist->distance();
    for (int i = 0; i < 100; ++i) {
        pushAll();
        PhysicsWorld::Current().Step(0.02f);
    }
    EXPECT_EQ(train.consist->distance(), at);
    EXPECT_EQ(glm::length(train.wheels[0]->velocity()), 0);

    train.cars[0]->SetIsKinematic(false);
    for (Rigidbody* body : train.wheels) {
        // Freezing and then releasing the wheels must leave them guided by the rails, not falling
        // as loose bodies.
        body->SetConstraints(RigidbodyConstraints::FreezeAll);
        body->SetConstraints(RigidbodyConstraints::None);
    }
    for (int i = 0; i < 50; ++i) {
        pushAll();
        PhysicsWorld::Current().Step(0.02f);
    }
    EXPECT_GT(train.consist->distance(), at + 0.5) << "released, it drives again";
    for (Rigidbody* wheel : train.wheels) {
        Vector3 p = wheel->transform().position();
        EXPECT_NEAR(p.x, 0, 1e-4f) << "on the rails";
        EXPECT_NEAR(p.y, handling.wheelRadius, 1e-4f) << "on the rails, not fallen";
    }
}

TEST_F(RailSolverTest, SpeedCapsAdhesionAndGradientsShapeTheMotion) {
    struct Case {
        const char* what;
        float maxAngularVelocity;
        float torquePerWheel;
        float gradient;
        float seconds;
        float expectedSpeed;
        float tolerance;
    };
    const float g = 9.81f;
    // The wheel caps are angular speed times the 0.45 m radius: 3.15 and 22.5 m/s. On the slope
    // the root turns rise over run into the sine of the angle, so five seconds give about -0.98
    // m/s, negative because the train rolls backward.
    Case cases[] = {
        {"a wheel at the engine default of 7 rad/s caps the train at 7 × radius", 7, 40000, 0, 10, 7 * 0.45f, 1e-4f},
        {"at 50 rad/s the same push goes on to 22.5 m/s", 50, 40000, 0, 10, 22.5f, 1e-3f},
        {"a 2 % gradient rolls a free train back", 50, 0, 0.02f, 5, -5 * g * 0.02f / std::sqrt(1.0004f), 0.01f},
    };
    for (const Case& c : cases) {
        for (GameObject* piece : track) {
            world().Destroy(*piece);
        }
        RunFrames(1);
        track = MakeTrack("Slope", {0, 0, 0}, {RailSegment::Straight(800, c.gradient)}, false);
        RailHandling handling;
        handling.bodyDrag = 0;
        handling.wheelMaxAngularVelocity = c.maxAngularVelocity;
        Train train = MakeTrain(handling, 0, false);
        // Starting at 400 m leaves room both ways: even 22.5 m/s for 10 s covers only 225 m.
        ASSERT_TRUE(train.consist->PlaceOnTrack(Piece(0), 400));
        // Rounding guards against a quotient just under a whole number, which the cast would cut
        // by one step.
        int steps = static_cast<int>(c.seconds / 0.02f + 0.5f);
        for (int i = 0; i < steps; ++i) {
            for (Rigidbody* wheel : train.drivenWheels) {
                wheel->AddRelativeTorque({c.torquePerWheel, 0, 0});
            }
            PhysicsWorld::Current().Step(0.02f);
        }
        EXPECT_NEAR(train.consist->speed(), c.expectedSpeed, c.tolerance) << c.what;
        world().Destroy(*train.root);
        RunFrames(1);
    }
}

} // namespace
} // namespace cr
