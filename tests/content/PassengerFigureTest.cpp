/*
 * Checks the generated passenger figure in a small scene that holds little more than a theme's sun
 * and its kit. Each test builds passengers through one helper, changes the selector's flags, runs
 * frames and then reads joint rotations or the pose name back from the figure. The flags reach the
 * limbs only while frames run, so a test has to call RunFrames between setting a flag and checking
 * its effect. Time scale and camera distance are the two other inputs, and both can hold the limbs
 * still.
 */
#include "content/look/PassengerFigure.h"
#include "content/SceneLookFixture.h"
#include "content/look/ExtraMaterials.h"
#include "content/look/PassengerPose.h"
#include "content/look/SceneLook.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneRegistry.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/TweenSystem.h"
#include "support/EngineFixture.h"
#include "world/CharacterAnimSelector.h"
#include "world/CharacterAnimator.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

namespace cr::test {
namespace {

class PassengerFigureTest : public SceneLookFixture {
protected:
    // The kit pointer is filled by StartLookScene, which needs the engine that the base SetUp
    // prepares, so the order of the two calls matters.
    void SetUp() override {
        EngineFixture::SetUp();
        StartLookScene(LevelTheme::Snow);
    }

    // A passenger as the stations make them: animator, pose flags (standing idle), and its figure.
    GameObject& MakePassenger(const std::string& station, int index) {
        GameObject& passenger = world().CreateObject("Passenger" + std::to_string(index + 1));
        PassengerFigure::Build(passenger, *kit, PassengerFigure::Variant(station, index));
        passenger.AddComponent<CharacterAnimator>();
        auto& selector = passenger.AddComponent<CharacterAnimSelector>();
        selector.idle = true;
        // A pose flag is written together with _changeState; the tests below repeat this pair
        // whenever they switch the pose.
        selector._changeState = true;
        return passenger;
    }

    // Reads the joint above the leg's mesh, the object that is turned to swing the leg. The
    // rotation is local to the pelvis, so moving or turning the whole passenger does not alter it.
    static Quaternion LegTurn(GameObject& passenger) {
        return passenger.transform().Find("Figure/Pelvis/LegLeft")->localRotation();
    }
};

TEST_F(PassengerFigureTest, IsASmallFigureOfSharedPartsWithoutColliders) {
    GameObject& passenger = MakePassenger("Station1", 0);
    for (const char* part :
         {"Figure", "Figure/Pelvis/Torso", "Figure/Pelvis/Head", "Figure/Pelvis/ArmLeft/Arm",
          "Figure/Pelvis/ArmRight/Arm", "Figure/Pelvis/LegLeft/Leg", "Figure/Pelvis/LegRight/Shoe"}) {
        EXPECT_NE(passenger.transform().Find(part), nullptr) << part;
    }
    int renderers = 0;
    float top = 0;
    WalkTree(passenger.transform(), [&](GameObject& object) {
        EXPECT_EQ(object.GetComponent<Collider>(), nullptr) << object.name();
        if (MeshRenderer* renderer = object.GetComponent<MeshRenderer>()) {
            ++renderers;
            const Mesh& mesh = *renderer->mesh();
            // Compares pointers: asking the kit's mesh store for the same name, kind and size must
            // give back the very mesh the part draws, which proves the part did not bring its own.
            EXPECT_EQ(renderer->mesh(), kit->meshes->Get(mesh.name, mesh.kind, mesh.size)) << object.name();
            // Its own copy of a swatch of the scene.
            EXPECT_TRUE(renderer->hasOwnMaterial()) << object.name();
            const std::string copy = renderer->sharedMaterial()->name;
            // Cuts the copy's suffix to recover the swatch name, so "Name (Instance)" becomes
            // "Name". Without the suffix, find returns npos and the whole name is kept.
            const std::string swatch = copy.substr(0, copy.find(" (Instance)"));
            EXPECT_EQ(renderer->sharedMaterial()->color,
                      ExtraMaterials::Get(kit->palette, swatch, Color{0, 0, 0, 0})->color)
                << object.name() << ": " << copy;
            if (object.name() == "Head") {
                // The mesh is centred on its object, so the crown is half a mesh height above it:
                // a head at 1.5 that is 0.4 tall ends at 1.7.
                top = object.transform().position().y + mesh.size.y * 0.5f;
            }
        }
    });
    EXPECT_GE(renderers, 9);
    EXPECT_LE(renderers, 12);
    EXPECT_NEAR(top, PassengerFigure::kHeight, 0.12f);
}

TEST_F(PassengerFigureTest, ClothesVaryFromPassengerToPassengerAndRepeatForTheSameOne) {
    std::set<std::string> shirts;
    for (int i = 0; i < 8; ++i) {
        GameObject& passenger = MakePassenger("Central", i);
        shirts.insert(passenger.transform()
                          .Find("Figure/Pelvis/Torso")
                          ->gameObject()
                          .GetComponent<MeshRenderer>()
                          ->sharedMaterial()
                          ->name);
    }
    // Eight passengers may repeat a shirt, so only four different material names are demanded.
    EXPECT_GE(shirts.size(), 4u);
    EXPECT_EQ(PassengerFigure::Variant("Central", 3), PassengerFigure::Variant("Central", 3));
    EXPECT_NE(PassengerFigure::Variant("Central", 3), PassengerFigure::Variant("Central", 4));
    EXPECT_NE(PassengerFigure::Variant("Central", 3), PassengerFigure::Variant("Harbour", 3));
}

TEST_F(PassengerFigureTest, LimbsTakeThePoseTheAnimatorSelects) {
    GameObject& passenger = MakePassenger("Station1", 0);
    auto* pose = passenger.transform().Find("Figure")->gameObject().GetComponent<PassengerPose>();
    ASSERT_NE(pose, nullptr);
    RunFrames(30);
    ASSERT_EQ(pose->pose(), "Idle");
    // Standing idle: the legs stay straight under the body.
    const Quaternion idleLeg = LegTurn(passenger);
    // The dot product of two unit quaternions is the cosine of half the angle between them, and
    // the absolute value is taken because q and -q are the same turn. Above 0.999 means within
    // about 5 degrees of no rotation; the limit of 0.99 used for the stride means more than about
    // 16 degrees.
    EXPECT_GT(std::fabs(glm::dot(idleLeg, Quaternion(1, 0, 0, 0))), 0.999f);

    // Walking to the doors as the boarding sets it: the legs swing one way, then the other.
    auto& selector = *passenger.GetComponent<CharacterAnimSelector>();
    selector.ClearAllFlags();
    selector.walk = true;
    selector.NormalWalk = true;
    selector._changeState = true;
    RunFrames(2);
    EXPECT_EQ(pose->pose(), "NormalWalk");
    const Quaternion stride = LegTurn(passenger);
    EXPECT_LT(std::fabs(glm::dot(stride, idleLeg)), 0.99f) << "a leg is swung forward or back";
    // These start at the opposite ends of what a unit vector's z can be, so the first sample
    // replaces both.
    float lowest = 1, highest = -1;
    for (int frame = 0; frame < 60; ++frame) {
        RunFrames(1);
        // Turns a unit vector that points down the leg; its z then tells how far the foot is
        // swung, and 0.3 corresponds to roughly 17 degrees.
        const Vector3 foot = LegTurn(passenger) * Vector3(0, -1, 0);
        lowest = std::min(lowest, foot.z);
        highest = std::max(highest, foot.z);
    }
    EXPECT_LT(lowest, -0.3f) << "the left foot goes back";
    EXPECT_GT(highest, 0.3f) << "and forward";

    // Every pose the passengers' animator knows sets its own joints; sitting lowers the body.
    for (const CharacterAnimator::PoseRule& rule : CharacterAnimator::PassengerPoses()) {
        if (rule.pose != "Idle") {
            // Both poses are sampled at the same time, 0.4, so a difference comes from the pose
            // and not from the moment. Idle is left out because it would be compared with itself.
            const PassengerPose::Joints still = PassengerPose::JointsOf("Idle", 0.4f);
            const PassengerPose::Joints posed = PassengerPose::JointsOf(rule.pose, 0.4f);
            const bool differs = posed.drop != still.drop || posed.lean != still.lean ||
                                 posed.legLeft != still.legLeft || posed.armLeft != still.armLeft ||
                                 posed.armRight != still.armRight || posed.armRightOut != still.armRightOut;
            EXPECT_TRUE(differs) << rule.pose;
        }
    }
    EXPECT_GT(PassengerPose::JointsOf("Sitting", 0).drop, 0.5f);

    // Paused, the walk holds still.
    Time::SetTimeScale(0);
    const Quaternion held = LegTurn(passenger);
    RunFrames(20);
    EXPECT_EQ(LegTurn(passenger), held);
    // The checks while paused are EXPECTs, so the scale is put back even when one of them fails.
    Time::SetTimeScale(1);
}

TEST_F(PassengerFigureTest, AFigureFarFromTheCameraHoldsStillAndMovesAgainWhenItComesNear) {
    GameObject& camera = world().CreateObject("MainCamera");
    GameObject& passenger = MakePassenger("Station1", 0);
    // Placed 50 beyond the limit along z. Moving the camera to kStillBeyond later leaves exactly
    // 50 between the two.
    passenger.transform().SetPosition({0, 0, PassengerPose::kStillBeyond + 50});
    RunFrames(1);
    auto& selector = *passenger.GetComponent<CharacterAnimSelector>();
    selector.ClearAllFlags();
    selector.walk = true;
    selector._changeState = true;
    RunFrames(1);
    const Quaternion far = LegTurn(passenger);
    RunFrames(20);
    EXPECT_EQ(LegTurn(passenger), far) << "a far figure holds its limbs";

    camera.transform().SetPosition({0, 0, PassengerPose::kStillBeyond});
    // A single frame is allowed here, so the figure must leave its held pose on the first update
    // after the camera comes near.
    RunFrames(1);
    const Quaternion near = LegTurn(passenger);
    EXPECT_NE(near, far) << "near again, it takes up its walk at once";
    RunFrames(10);
    EXPECT_NE(LegTurn(passenger), near) << "and keeps walking";
}

} // namespace
} // namespace cr::test
