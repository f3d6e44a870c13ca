/*
 * Checks the rotation conventions and the parent-child arithmetic of transforms. The first test
 * works on the conversion functions alone and compares them with rotation matrices built
 * independently through GLM. The others use an engine with an empty scene, build small hierarchies
 * and compare world values with hand-worked or freshly composed ones. Vectors are compared within
 * a tolerance, while revisions and the single-angle reads must match exactly.
 */
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/World.h"
#include "support/EngineFixture.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/string_cast.hpp>

#include <cstdint>
#include <functional>

namespace cr {
namespace {

// Compares each component on its own, so the tolerance is a bound per axis and not on the distance
// between the points.
void ExpectNear(const Vector3& actual, const Vector3& expected, const std::string& what, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// Z, then X, then Y, each about the fixed world axes, as rotation matrices.
Vector3 RotateZXY(const Vector3& degrees, const Vector3& v) {
    // The fourth component is 0, which makes the vector a direction that a matrix can turn but not
    // shift.
    auto rotate = [](float deg, const Vector3& axis, const Vector3& p) {
        return Vector3(glm::rotate(Matrix4(1.0f), glm::radians(deg), axis) * Vector4(p, 0.0f));
    };
    return rotate(degrees.y, kVectorUp, rotate(degrees.x, kVectorRight, rotate(degrees.z, kVectorForward, v)));
}

TEST(TransformMath, EulerAnglesApplyZThenXThenYAndRoundTrip) {
    struct Case {
        Vector3 euler;
    };
    // The round trip compares angles, and one rotation can be written as several sets of angles.
    // The cases therefore keep X within 90 degrees of level, 300 standing for -60, and all angles
    // from 0 up to but not including 360. A new case outside these ranges may come back as
    // different angles for the same rotation.
    const Case cases[] = {{{0, 0, 0}},      {{0, 90, 0}},   {{90, 0, 0}},      {{0, 0, 90}},   {{30, 45, 60}},
                          {{350, 10, 200}}, {{89, 270, 5}}, {{300, 120, 330}}, {{45, 0, 180}}, {{10, 359, 1}}};
    // The three axes find swapped or reversed turns; the slanted vector mixes all components at
    // once.
    const Vector3 probes[] = {kVectorForward, kVectorUp, kVectorRight, {0.3f, -0.5f, 0.8f}};
    for (const Case& c : cases) {
        Quaternion q = EulerToQuaternion(c.euler);
        for (const Vector3& probe : probes) {
            ExpectNear(q * probe, RotateZXY(c.euler, probe), "rotation order for " + glm::to_string(c.euler));
        }
        Vector3 back = QuaternionToEuler(q);
        // The tolerance is in degrees here and wider than the default used for the unit-sized
        // vectors above.
        ExpectNear(back, c.euler, "euler round trip of " + glm::to_string(c.euler), 2e-3f);
        // The single-angle reads give the whole read's angles to the bit (wheels rely on it).
        EXPECT_EQ(QuaternionToEulerX(q), back.x);
        EXPECT_EQ(QuaternionToEulerYZ(q), Vector2(back.y, back.z));
    }
    // The axes as a player expects them: +90 about Y turns forward to the right, +90 about X
    // points it down.
    ExpectNear(EulerToQuaternion({0, 90, 0}) * kVectorForward, kVectorRight, "yaw");
    ExpectNear(EulerToQuaternion({90, 0, 0}) * kVectorForward, {0, -1, 0}, "pitch");
    // Gimbal lock: the rotation survives even though the angles are re-split.
    Quaternion locked = EulerToQuaternion({90, 30, 40});
    // With X at 90 the turns about Y and Z share one axis, and only their difference counts: {90,
    // 30, 40} is the same rotation as {90, 350, 0}. The angles may thus come back different, so
    // the test compares where vectors end up.
    Quaternion rebuilt = EulerToQuaternion(QuaternionToEuler(locked));
    EXPECT_EQ(QuaternionToEulerYZ(locked), Vector2(QuaternionToEuler(locked).y, QuaternionToEuler(locked).z));
    ExpectNear(rebuilt * kVectorUp, locked * kVectorUp, "gimbal lock up");
    // Up and forward together fix the whole rotation; one of them alone would leave a turn about
    // itself unnoticed.
    ExpectNear(rebuilt * kVectorForward, locked * kVectorForward, "gimbal lock forward");
}

class TransformTest : public test::EngineFixture {};

TEST_F(TransformTest, LookAtAndPointConversionsThroughARotatedScaledParent) {
    SceneRegistry::Register("S", 0, [](Scene&) {});
    ASSERT_TRUE(engine->Start("S"));
    GameObject& camera = world().CreateObject("Camera");
    camera.transform().SetPosition({1, 2, 3});
    // The target is a point, not a direction: from {1, 2, 3} to {5, 2, 3} is four units along +X.
    camera.transform().LookAt(Vector3{5, 2, 3});
    ExpectNear(camera.transform().forward(), kVectorRight, "look along +X");
    ExpectNear(camera.transform().eulerAngles(), {0, 90, 0}, "look along +X as angles");
    camera.transform().LookAt(Vector3{1, 12, 3 + 10});
    ExpectNear(camera.transform().forward(), glm::normalize(Vector3{0, 10, 10}), "look up and ahead");
    // A right vector at a right angle to world up means the camera stays level sideways even when
    // it looks 45 degrees upwards.
    EXPECT_NEAR(glm::dot(camera.transform().right(), kVectorUp), 0, 1e-5f) << "no roll";

    GameObject& parent = world().CreateObject("Parent");
    parent.transform().SetPosition({10, 0, 0});
    parent.transform().SetEulerAngles({0, 90, 0});
    parent.transform().SetLocalScale({2, 2, 2});
    GameObject& child = world().CreateObject("Child");
    // Passing false keeps the child's local values as they are and lets its world position change;
    // without it, the world position is kept and the local values are worked out anew.
    child.transform().SetParent(&parent.transform(), false);
    child.transform().SetLocalPosition({0, 0, 1});
    // The parent's scale makes the local {0, 0, 1} two units long, its yaw of 90 turns that to +X,
    // and its position adds 10, giving x = 12.
    ExpectNear(child.transform().position(), {12, 0, 0}, "local +Z of a yawed, doubled parent");
    ExpectNear(parent.transform().InverseTransformPoint({12, 0, 0}), {0, 0, 1}, "and back");

    child.transform().SetParent(nullptr);
    ExpectNear(child.transform().position(), {12, 0, 0}, "unparenting keeps the world position");
    child.transform().SetParent(&parent.transform());
    ExpectNear(child.transform().localPosition(), {0, 0, 1}, "parenting keeps it too");
    // The child took on the scale of 2 when it left the parent and must not be doubled again on
    // its return.
    ExpectNear(child.transform().lossyScale(), {2, 2, 2}, "and the world scale");
    EXPECT_EQ(parent.transform().Find("Child"), &child.transform());
}

// World values are kept between reads: every kind of move above an object must reach it, and
// its world revision tells a reader whether anything on the way to the root moved.
TEST_F(TransformTest, AGrandchildSeesEveryMoveAboveItAndItsRevisionOnlyThose) {
    SceneRegistry::Register("S", 0, [](Scene&) {});
    ASSERT_TRUE(engine->Start("S"));
    GameObject& top = world().CreateObject("Top");
    GameObject& middle = world().CreateObject("Middle");
    GameObject& leaf = world().CreateObject("Leaf");
    GameObject& other = world().CreateObject("Other");
    other.transform().SetPosition({0, 5, 0});
    middle.transform().SetParent(&top.transform(), false);
    leaf.transform().SetParent(&middle.transform(), false);
    leaf.transform().SetLocalPosition({0, 0, 1});
    Transform& t = leaf.transform();
    struct Move {
        const char* what;
        std::function<void()> apply;
    };
    // The moves build on each other and their order matters. The leaf goes from {3, 0, 1} to {4,
    // 0, 0} to {5, 0, 0} over the first three, and the parent called other can only affect it
    // after middle has been moved there.
    const Move moves[] = {
        {"top moved",
         [&] {
             top.transform().SetPosition({3, 0, 0});
         }},
        {"top turned",
         [&] {
             top.transform().SetLocalEulerAngles({0, 90, 0});
         }},
        {"top scaled",
         [&] {
             top.transform().SetLocalScale({2, 2, 2});
         }},
        {"middle turned about itself",
         [&] {
             middle.transform().Rotate({0, 0, 90});
         }},
        {"middle turned in the world",
         [&] {
             middle.transform().SetRotation(EulerToQuaternion({90, 0, 0}));
         }},
        {"middle moved under another parent", [&] { middle.transform().SetParent(&other.transform(), false); }},
        {"other moved",
         [&] {
             other.transform().SetLocalPosition({0, 7, 0});
         }},
    };
    for (const Move& move : moves) {
        // Reading position and rotation before the move fills the kept world values, so one that
        // the move fails to refresh would show up as stale below.
        const Vector3 before = t.position();
        const Quaternion turnedBefore = t.rotation();
        const std::uint64_t revision = t.worldRevision();
        EXPECT_EQ(t.worldRevision(), revision) << "a read is no move";
        move.apply();
        // What the world values must be: composed afresh from the local values up the chain.
        Vector3 position = t.localPosition();
        Quaternion rotation = t.localRotation();
        for (const Transform* p = t.parent(); p; p = p->parent()) {
            // Each pass takes the position from the space of p into the space of p's parent: scale
            // first, then turn, then shift. Another order would give a different point as soon as
            // a parent is both turned and scaled.
            position = p->localPosition() + p->localRotation() * (p->localScale() * position);
            rotation = p->localRotation() * rotation;
        }
        ExpectNear(t.position(), position, move.what);
        // Compared through a turned vector because a quaternion and its negative describe the same
        // rotation.
        ExpectNear(t.rotation() * kVectorForward, rotation * kVectorForward, move.what);
        EXPECT_NE(t.worldRevision(), revision) << move.what;
        // Either value may stay the same: turning middle about its own Z leaves the leaf, which
        // lies on that axis, in place and changes only its rotation, while scaling top changes
        // only its position.
        EXPECT_TRUE(t.position() != before || t.rotation() != turnedBefore) << move.what << " moved the leaf";
    }
    const std::uint64_t settled = t.worldRevision();
    // Middle now hangs under other, so a move of its former parent must leave the leaf's revision
    // alone.
    top.transform().SetPosition({9, 9, 9}); // no longer above the leaf
    EXPECT_EQ(t.worldRevision(), settled);
}

} // namespace
} // namespace cr
