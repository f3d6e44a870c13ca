/*
 * Runs rigid bodies through the fixture's physics and compares speed, spin and position with
 * worked numbers. The first test gives each table row a floating body of its own and steps physics
 * directly, so the results follow from the 0.02 s step. The second runs whole frames and takes one
 * crate from static collider to falling body, to kinematic pusher and back to static; its stages
 * build on each other and cannot be reordered.
 */
#include "PhysicsFixture.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"

#include <cmath>

namespace cr {
namespace {

using test::PhysicsFixture;

class RigidbodyTest : public PhysicsFixture {
protected:
    // A floating body: no gravity, no drag, a 1 m box.
    Rigidbody& MakeFloating(const std::string& name, const Vector3& at) {
        GameObject& object = MakeObject(name, at);
        object.AddComponent<BoxCollider>();
        Rigidbody& body = object.AddComponent<Rigidbody>();
        body.SetUseGravity(false);
        body.SetAngularDrag(0);
        return body;
    }
    void Step(int steps = 1) {
        for (int i = 0; i < steps; ++i) {
            // The expected values in the drag cases are worked out for this step length and change
            // with it.
            physics().Step(0.02f);
        }
    }
};

TEST_F(RigidbodyTest, DragAngularCapsAndConstraintsActAsTheEngineRulesSay) {
    struct Case {
        const char* what;
        std::function<void(Rigidbody&)> setUp;
        int steps;
        std::function<void(Rigidbody&, const Vector3& moved)> check;
    };
    std::vector<Case> cases = {
        {"drag 5 takes a tenth of the speed in a step",
         [](Rigidbody& b) {
             // Drag scales the speed by 1 - drag × step: 1 - 5 × 0.02 = 0.9, so 10 becomes 9.
             b.SetDrag(5);
             b.SetVelocity({10, 0, 0});
         },
         1, [](Rigidbody& b, const Vector3&) { EXPECT_NEAR(b.velocity().x, 9, 1e-4f); }},
        {"drag 50 stops a body in a step",
         [](Rigidbody& b) {
             // Here 50 × 0.02 = 1, so nothing of the speed is left, and the check asks for exactly
             // zero.
             b.SetDrag(50);
             b.SetVelocity({10, 0, 0});
         },
         1, [](Rigidbody& b, const Vector3&) { EXPECT_EQ(b.velocity(), Vector3(0)); }},
        {"spin is capped at 7 rad/s by default",
         [](Rigidbody& b) {
             b.SetAngularVelocity({0, 20, 0});
         },
         1, [](Rigidbody& b, const Vector3&) { EXPECT_NEAR(glm::length(b.angularVelocity()), 7, 1e-3f); }},
        {"a raised cap lets it spin",
         [](Rigidbody& b) {
             // The 20 rad/s set next lies under this cap of 30, so it must come through whole
             // instead of being cut to 7.
             b.SetMaxAngularVelocity(30);
             b.SetAngularVelocity({0, 20, 0});
         },
         1, [](Rigidbody& b, const Vector3&) { EXPECT_NEAR(glm::length(b.angularVelocity()), 20, 1e-3f); }},
        {"a frozen axis does not move under a force",
         [](Rigidbody& b) {
             // The force pushes on x and z together; the z movement proves that it acted, so a
             // still x is the work of the constraint.
             b.SetConstraints(RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezeRotation);
             b.AddForce({100, 0, 50});
         },
         10,
         [](Rigidbody&, const Vector3& moved) {
             EXPECT_NEAR(moved.x, 0, 1e-5f);
             EXPECT_GT(moved.z, 0.01f);
         }},
        {"an impulse changes the velocity by impulse ÷ mass at once",
         [](Rigidbody& b) {
             // With a mass of 4, the impulse of 8 gives 8 / 4 = 2 m/s.
             b.SetMass(4);
             b.AddForce({0, 0, 8}, ForceMode::Impulse);
         },
         1, [](Rigidbody& b, const Vector3&) { EXPECT_NEAR(b.velocity().z, 2, 1e-4f); }},
        {"a torque about the body's own axes turns it about them",
         [](Rigidbody& b) {
             b.transform().SetEulerAngles({0, 90, 0});
             b.AddRelativeTorque({1, 0, 0}, ForceMode::Impulse);
         },
         1,
         [](Rigidbody& b, const Vector3&) {
             // The size of the z spin is compared without its sign, so the check does not depend
             // on which way the quarter turn carries the axis.
             Vector3 spin = b.angularVelocity();
             EXPECT_GT(std::fabs(spin.z), 0.1f) << "own x is world z after a quarter turn";
             EXPECT_NEAR(spin.x, 0, 1e-4f);
         }},
    };
    float x = 0;
    for (Case& c : cases) {
        Rigidbody& body = MakeFloating(c.what, {x, 10, 0});
        c.setUp(body);
        // Read after the set-up, so a pose changed there does not count as movement.
        Vector3 start = body.transform().position();
        Step(c.steps);
        SCOPED_TRACE(c.what);
        c.check(body, body.transform().position() - start);
        // The body is removed and a frame run before the next is made, 10 m further on, so the
        // cases do not touch each other.
        world().Destroy(body.gameObject());
        RunFrames(1);
        x += 10;
    }
}

TEST_F(RigidbodyTest, ABodyAddedAtRunTimeJoinsAtOnceFallsAndRestsOnAMeshFloor) {
    auto floor = std::make_shared<TriangleMesh>();
    floor->vertices = {{-20, 0, -20}, {20, 0, -20}, {-20, 0, 20}, {20, 0, 20}};
    // Two triangles share the edge from vertex 1 to vertex 2 and fill the 40 × 40 square. Both are
    // wound so that the cross product of their edges points to +y, the side the crate falls from.
    floor->indices = {0, 2, 1, 1, 2, 3};
    MakeObject("Floor", {0, 0, 0}).AddComponent<MeshCollider>(floor);

    GameObject& crate = MakeObject("Crate", {0, 4, 0});
    BoxCollider& box = crate.AddComponent<BoxCollider>(Vector3(1, 1, 1));
    // The position is in world space: 0.7 above the crate's centre. With the crate at rest at 0.5,
    // the handle is therefore expected at 1.2.
    GameObject& handle = MakeObject("Handle", {0, 4.7f, 0}, &crate);
    CapsuleCollider& grip = handle.AddComponent<CapsuleCollider>(0.1f, 0.6f, 0);
    EXPECT_EQ(box.attachedRigidbody(), nullptr) << "static until it has a body";
    // A collider without a body is not pulled by gravity, so the crate still hangs at 4 after a
    // second.
    RunSeconds(1);
    EXPECT_FLOAT_EQ(crate.transform().position().y, 4);

    Rigidbody& body = crate.AddComponent<Rigidbody>();
    body.SetMass(500);
    EXPECT_EQ(box.attachedRigidbody(), &body) << "joined at once";
    EXPECT_EQ(grip.attachedRigidbody(), &body) << "a child's collider moves with the body above it";
    RunSeconds(5);
    // The centre of a 1 m box on a floor at y = 0 is half its height up.
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.02f) << "resting on the floor";
    EXPECT_LT(glm::length(body.velocity()), 0.05f);
    EXPECT_NEAR(handle.transform().position().y, 1.2f, 0.03f) << "the child moves with it";

    // Kinematic: it goes where its Transform is put and pushes free bodies out of the way.
    GameObject& ball = MakeObject("Ball", {3, 0.5f, 0});
    ball.AddComponent<SphereCollider>(0.5f);
    Rigidbody& ballBody = ball.AddComponent<Rigidbody>();
    body.SetIsKinematic(true);
    float startX = crate.transform().position().x;
    for (int i = 0; i < 60; ++i) {
        // The 3 m are covered in 60 moves with a frame after each, so physics meets the crate as
        // something moving and not as one long jump.
        crate.transform().SetPosition(crate.transform().position() + Vector3(0.05f, 0, 0));
        RunFrames(1);
    }
    EXPECT_NEAR(crate.transform().position().x, startX + 3, 1e-4f);
    // The crate's front face ends at 3 + 0.5 = 3.5, so a ball of radius 0.5 must have its centre
    // near 4 or beyond; 3.9 leaves some slack.
    EXPECT_GT(ball.transform().position().x, 3.9f) << "pushed ahead of the crate";
    EXPECT_GT(glm::length(ballBody.velocity()), 0.1f);

    body.SetEnabled(false);
    EXPECT_EQ(box.attachedRigidbody(), nullptr) << "static again without its body";
    // Just the ball's body is left: a disabled body is not counted, and neither are static
    // colliders.
    EXPECT_EQ(physics().bodyCount(), 1u);
}

} // namespace
} // namespace cr
