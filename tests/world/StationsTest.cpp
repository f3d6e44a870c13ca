/*
 * Runs station behaviour frame by frame: horn zones, crossing gates, passenger animation, boarding
 * and the pulsing station marker. Each fixture starts an engine or a gameplay level in SetUp, and
 * its tests then place objects, trigger a component and advance time before reading the result.
 * Outcomes are read from component state, transforms, static game values or, for sounds, messages
 * and zone crossings, from trace lines. Times assume 60 frames a second, so frame counts and
 * tolerances depend on each other. Many checks sit just before and just after a deadline to pin it
 * down.
 */
#include "platform/physics/RailConsist.h"
#include "platform/physics/RailPiece.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/Tween.h"
#include "play/GameplayFixture.h"
#include "play/ProbeTrain.h"
#include "play/TrainCollisionHandler.h"
#include "play/TriggerPropertiesForTrain.h"
#include "services/SoundController.h"
#include "world/CharacterAnimSelector.h"
#include "world/CharacterAnimator.h"
#include "world/HornCheckScript.h"
#include "world/OnTriggerFunctionalities.h"
#include "world/StationPointAnimation.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace cr {
namespace {

// A gameplay level with its manager, its sound controller and the horn button, and beside the
// player's line a second line 30 m to the right on which a one-car probe train (an "Engine" body
// with the zone handler, on four wheels) runs at 10 m/s with its front starting near z = 32.
class StationsHornTest : public test::GameplayFixture {
protected:
    static constexpr float kLineX = 30;

    void SetUp() override {
        GameplayFixture::SetUp();
        world().CreateObject("SoundManager").AddComponent<SoundController>();
        horn = &world().CreateObject("Horn").AddComponent<HornCheckScript>();
        BuildLevel(2, {600});
        StartDriving();

        consist = test::ProbeTrain::Make(world(), kLineX, 2000).consist;
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs with a train
        // that was never placed on the rails.
        ASSERT_TRUE(consist->isPlaced());
        RunFrames(1);
        consist->SetSpeed(10);
    }

    // A horn zone across the probe's line from z = `start` over `length` metres.
    GameObject& MakeHornZone(float start, float length) {
        GameObject& zone = world().CreateObject("HornZone");
        // The collider is centred on its object, so the centre lies half a length past the start:
        // start 80 and length 40 give a centre at z = 100 and a zone from 80 to 120.
        zone.transform().SetPosition({kLineX, 2, start + length * 0.5f});
        zone.AddComponent<BoxCollider>(Vector3(6, 4, length)).SetIsTrigger(true);
        zone.AddComponent<TriggerPropertiesForTrain>().mTriggerState = eTRIGGER_STATE::Horn;
        return zone;
    }

    // Counts the trace lines of one event that contain the wanted text. The match is a plain
    // substring search, so a fragment of several fields must follow the trace's own field order
    // and spacing exactly.
    long Count(const std::string& ev, const std::string& wanted) const {
        std::vector<std::string> lines = TraceOf(ev);
        return std::count_if(lines.begin(), lines.end(),
                             [&](const std::string& line) { return line.find(wanted) != std::string::npos; });
    }
    long HornZoneEntries() const { return Count("zone", "\"kind\":\"Horn\",\"enter\":true"); }
    long HornZoneExits() const { return Count("zone", "\"kind\":\"Horn\",\"enter\":false"); }

    HornCheckScript* horn = nullptr;
    RailConsist* consist = nullptr;
};

TEST_F(StationsHornTest, AHornHeldBeforeTheZonePaysInTheFirstFrameInsideAndOnlyOnce) {
    GameObject& zone = MakeHornZone(80, 40);
    // The score is static and could carry a value over from elsewhere, so the test sets its own
    // starting point. From 60, a single payment of 250 gives 310, and a second one would show as
    // 560.
    GamePlayManager::mi_XPPoint = 60;
    horn->OnPointerDown(PointerEvent{});
    EXPECT_TRUE(horn->isHornClick);
    EXPECT_EQ(Count("sound", "StartHorn"), 1);

    int frames = 0;
    // The front has about 48 m to go from z = 32 to z = 80, roughly 4.8 s or 290 frames at 10 m/s.
    // The limit of 600 frames keeps a train that never arrives from hanging the test; the
    // assertion after the loop then reports it.
    while (HornZoneEntries() == 0 && frames++ < 600) {
        EXPECT_EQ(GamePlayManager::mi_XPPoint, 60) << "nothing to take before the zone";
        RunFrames(1);
    }
    ASSERT_EQ(HornZoneEntries(), 1);
    EXPECT_EQ(GamePlayManager::mi_XPPoint, 310) << "paid in the frame the train entered";
    EXPECT_FALSE(manager->mb_HornEnabled);

    // Held all through the zone: still once, and leaving costs nothing.
    while (HornZoneExits() == 0 && frames++ < 1200) {
        RunFrames(1);
    }
    ASSERT_EQ(HornZoneExits(), 1);
    EXPECT_EQ(GamePlayManager::mi_XPPoint, 310);
    EXPECT_FALSE(zone.activeSelf()) << "each horn zone counts once";

    horn->OnPointerUp(PointerEvent{});
    EXPECT_FALSE(horn->isHornClick);
    EXPECT_EQ(Count("sound", "StopHorn"), 1);
}

TEST_F(StationsHornTest, AHornSoundedOnlyAfterTheZoneEarnsNothingAndTheSilentZoneCosts) {
    MakeHornZone(80, 20);
    // Less than the penalty on purpose: 60 - 100 would be -40, so a result of 0 shows the score
    // being held at zero.
    GamePlayManager::mi_XPPoint = 60;
    int frames = 0;
    while (HornZoneExits() == 0 && frames++ < 1200) {
        RunFrames(1);
    }
    ASSERT_EQ(HornZoneExits(), 1);
    EXPECT_EQ(GamePlayManager::mi_XPPoint, 0) << "- 100XP, never below 0";
    EXPECT_EQ(Count("message", "\"text\":\"- 100XP\",\"color\":[1,0,0,1]"), 1);

    // The zone has been left by now, so this press must neither win back the penalty nor earn the
    // bonus during the next ten frames.
    horn->OnPointerDown(PointerEvent{});
    for (int i = 0; i < 10; ++i) {
        RunFrames(1);
    }
    EXPECT_EQ(GamePlayManager::mi_XPPoint, 0) << "no zone armed any more";
}

// Two gate arms under a crossing turned 30° about the vertical, raised 80° about their own X.
class StationsGateTest : public test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The swing of the gates is a tween, so the arms would not move without this system in the
        // engine.
        engine->AddSystem(MakeTweenSystem());
        // The scene's builder does nothing, which leaves the world for SetUp to fill by hand once
        // the engine has started.
        SceneRegistry::Register("Crossing", 0, [](Scene&) {});
        ASSERT_TRUE(engine->Start("Crossing"));
        GameObject& crossing = world().CreateObject("Crossing");
        crossing.transform().SetEulerAngles({0, 30, 0});
        gates = &world().CreateObject("GateZone").AddComponent<OnTriggerFunctionalities>();
        for (GameObject*& arm : arms) {
            arm = &world().CreateObject("GateArm");
            arm->transform().SetParent(&crossing.transform(), false);
            // The pitch is local, under a parent turned by 30°, so the world angles start at (-80,
            // 30, 0). A swing that overwrote the world rotation would lose the 30° heading, and
            // ExpectEuler would notice.
            arm->transform().SetLocalEulerAngles({-80, 0, 0});
            gates->_ArrayOfGameObjects.push_back(arm->SelfRef());
        }
        RunFrames(1);
    }
    // World Euler angles within `tolerance` degrees (a frame of the swing is 1.3°).
    static void ExpectEuler(const GameObject& arm, float x, float y, float tolerance = 0.1f) {
        // Angles that differ by whole turns are equal here. An arm read as 320° against an
        // expected -40° differs by 360°, and the remainder of that is 0. The wider tolerance
        // applies to x alone, since y and z should not move during the swing.
        const Vector3 euler = arm.transform().eulerAngles();
        EXPECT_NEAR(std::remainder(euler.x - x, 360.0f), 0, tolerance) << euler.x;
        EXPECT_NEAR(std::remainder(euler.y - y, 360.0f), 0, 0.1f) << euler.y;
        EXPECT_NEAR(std::remainder(euler.z, 360.0f), 0, 0.1f) << euler.z;
    }

    OnTriggerFunctionalities* gates = nullptr;
    GameObject* arms[2] = {};
};

TEST_F(StationsGateTest, TheGatesComeDownLinearlyInOneSecondAndOnlyOnce) {
    // The fixture never sets this state, so the check also pins the component's default.
    // Triggering uses it up by changing it to None, which is why a later trigger has no effect.
    EXPECT_EQ(gates->mTriggerState, eTRIGGER_STATE::HornGateClose);
    gates->OnTriggered();
    EXPECT_EQ(gates->mTriggerState, eTRIGGER_STATE::None);
    // Thirty frames are half a second, so 40° of the 80° are done. The tolerance of 1.5° allows
    // for the swing being one frame ahead or behind.
    RunFrames(30);
    for (GameObject* arm : arms) {
        ExpectEuler(*arm, -40, 30, 1.5f); // half way, the road's heading kept
    }
    // Brings the total to 61 frames, one more than the one-second swing needs, so the arms are at
    // rest and their tweens have ended.
    RunFrames(31);
    for (GameObject* arm : arms) {
        ExpectEuler(*arm, 0, 30);
        EXPECT_EQ(Tween::Count(*arm), 0u);
    }

    // Entered again (the train reversed through the zone): the gates, raised by hand, stay up.
    for (GameObject* arm : arms) {
        arm->transform().SetLocalEulerAngles({-80, 0, 0});
    }
    gates->OnTriggered();
    // Longer than a full swing, so a second closing would have brought the arms down by the time
    // they are checked.
    RunFrames(70);
    for (GameObject* arm : arms) {
        ExpectEuler(*arm, -80, 30);
    }
}

TEST_F(StationsGateTest, AMissingArmLeavesTheOtherToComeDown) {
    // Replaces the list of two with a list of one. The second arm still exists in the world but is
    // no longer listed, so it must stay raised while the first completes its swing.
    gates->_ArrayOfGameObjects = {arms[0]->SelfRef()};
    gates->OnTriggered();
    RunFrames(61);
    ExpectEuler(*arms[0], 0, 30);
    ExpectEuler(*arms[1], -80, 30);
    EXPECT_EQ(gates->mTriggerState, eTRIGGER_STATE::None);
}

// The animator parameter each selector flag drives, in the order ChangeState sets them.
struct FlagParameter {
    // A pointer to member, so a test can set the flag on whichever selector it holds by writing
    // selector.*flag.
    bool CharacterAnimSelector::*flag;
    const char* parameter;
};
// The tests compare this table with the animator's parameters index by index and also take the
// expected count from it. A flag added to the selector needs a row here at the position where it
// is pushed. Flag and parameter names can differ, as with sitOnRoad and "SittingOnRoad".
constexpr FlagParameter kPushOrder[] = {
    {&CharacterAnimSelector::walkWithGun, "WithGun"},
    {&CharacterAnimSelector::climbingRope, "ClimbingRope"},
    {&CharacterAnimSelector::dancing, "Dancing"},
    {&CharacterAnimSelector::sitting, "Sitting"},
    {&CharacterAnimSelector::psycoRun, "PsycoRun"},
    {&CharacterAnimSelector::talkingOnPhone, "TalkingOnPhone"},
    {&CharacterAnimSelector::girlTalking, "GirlTalking"},
    {&CharacterAnimSelector::tellingSecret, "TellingSecret"},
    {&CharacterAnimSelector::sitOnRoad, "SittingOnRoad"},
    {&CharacterAnimSelector::yelling, "Yelling"},
    {&CharacterAnimSelector::hanging, "Hanging"},
    {&CharacterAnimSelector::run, "Run"},
    {&CharacterAnimSelector::walk, "Walk"},
    {&CharacterAnimSelector::dead, "Dead"},
    {&CharacterAnimSelector::idle, "Idle"},
    {&CharacterAnimSelector::crouch, "Crouch"},
    {&CharacterAnimSelector::shoot, "Shoot"},
    {&CharacterAnimSelector::slowRun, "SlowRun"},
    {&CharacterAnimSelector::NormalWalk, "NormalWalk"},
};

class StationsAnimSelectorTest : public test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        SceneRegistry::Register("Platform", 0, [](Scene&) {});
        ASSERT_TRUE(engine->Start("Platform"));
    }
    CharacterAnimSelector& MakePassenger(bool withAnimator = true) {
        GameObject& passenger = world().CreateObject("Passenger");
        if (withAnimator) {
            passenger.AddComponent<CharacterAnimator>();
        }
        return passenger.AddComponent<CharacterAnimSelector>();
    }
};

TEST_F(StationsAnimSelectorTest, ARequestPushesAllNineteenFlagsInOrderOnTheNextFrame) {
    for (const FlagParameter& pushed : kPushOrder) {
        SCOPED_TRACE(pushed.parameter);
        // A new passenger for each row, so its animator begins without parameters and no flag from
        // an earlier row is still set.
        CharacterAnimSelector& selector = MakePassenger();
        selector.*pushed.flag = true;
        selector._changeState = true;
        RunFrames(1);
        EXPECT_FALSE(selector._changeState);
        ASSERT_TRUE(selector._animator);
        const std::vector<CharacterAnimator::Parameter>& parameters = selector._animator->parameters();
        ASSERT_EQ(parameters.size(), std::size(kPushOrder));
        for (std::size_t i = 0; i < parameters.size(); ++i) {
            EXPECT_EQ(parameters[i].name, kPushOrder[i].parameter);
            // Compares pointers, not text. That works because pushed refers to a row of this same
            // table and the names are all different, so the addresses match only at the row being
            // tested. The other eighteen parameters must be present and false.
            EXPECT_EQ(parameters[i].value, kPushOrder[i].parameter == pushed.parameter) << parameters[i].name;
        }
    }
}

TEST_F(StationsAnimSelectorTest, FlagsWaitForARequestAndThePoseFollowsTheParameters) {
    CharacterAnimSelector& selector = MakePassenger();
    selector.talkingOnPhone = true;
    // Two frames pass with a flag set but no request, so the component has started and found its
    // animator, yet must not have pushed anything.
    RunFrames(2);
    CharacterAnimator& animator = *selector._animator;
    EXPECT_TRUE(animator.parameters().empty()) << "no request, nothing pushed";
    EXPECT_EQ(animator.pose(), "Idle");

    // Each case lists the flags to raise and the pose they should give. Push order does not decide
    // between two flags: NormalWalk beats walk although it is pushed later, and dead beats idle
    // although it is pushed earlier.
    struct Case {
        std::vector<bool CharacterAnimSelector::*> on;
        const char* pose;
    };
    const Case cases[] = {
        {{&CharacterAnimSelector::talkingOnPhone}, "TalkingOnPhone"},
        {{&CharacterAnimSelector::walk}, "Walk"},
        {{&CharacterAnimSelector::walk, &CharacterAnimSelector::NormalWalk}, "NormalWalk"},
        {{&CharacterAnimSelector::idle, &CharacterAnimSelector::dead}, "Dead"},
        {{}, "Idle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pose);
        // The same selector serves all the cases, so flags from the previous one have to be
        // cleared first. The last case raises none and expects "Idle", which shows that false
        // values are pushed as well and undo the earlier pose.
        selector.ClearAllFlags();
        for (bool CharacterAnimSelector::*flag : c.on) {
            selector.*flag = true;
        }
        selector._changeState = true;
        RunFrames(1);
        EXPECT_EQ(animator.pose(), c.pose);
    }

    CharacterAnimSelector& bare = MakePassenger(false);
    bare.walk = true;
    bare._changeState = true;
    RunFrames(1);
    EXPECT_FALSE(bare._animator);
    EXPECT_FALSE(bare._changeState) << "the request is used up without an animator";
}

// Passengers of one station: the left platform's walk to door points put where the test says
// (standing in for the train's own, so distances are exact).
class StationsPassengersTest : public test::GameplayFixture {
protected:
    void Build(const std::vector<std::int32_t>& legs) {
        BuildLevel(2, legs);
        StartDriving();
        TrainMovementScript& train = *TrainMovementScript::Instance;
        // Set after the level is built and driving has begun, replacing whatever door points the
        // train had. The two doors are 10 m apart along z, which puts z = 405 exactly between
        // them.
        train._LeftSideDoorPoints = {Door("DoorA", {-3, 1, 400}), Door("DoorB", {-3, 1, 410})};
        manager->mb_IsStationLeftSide = true;
    }
    Ref<GameObject> Door(const char* name, const Vector3& at) {
        GameObject& door = world().CreateObject(name);
        door.transform().SetPosition(at);
        return door.SelfRef();
    }
    GameObject& Passenger(const char* name, const Vector3& at, std::vector<Ref<GameObject>>& side) {
        GameObject& passenger = world().CreateObject(name);
        passenger.transform().SetPosition(at);
        passenger.AddComponent<CharacterAnimator>();
        CharacterAnimSelector& selector = passenger.AddComponent<CharacterAnimSelector>();
        // The request is left pending here, so the first frame after creation puts the passenger
        // in the phone pose. Tests can then tell someone who never boarded from someone who
        // walked.
        selector.talkingOnPhone = true;
        selector._changeState = true;
        side.push_back(passenger.SelfRef());
        return passenger;
    }
    static const std::string& Pose(const GameObject& passenger) {
        return passenger.GetComponent<CharacterAnimator>()->pose();
    }
    // Within `tolerance` metres (a frame of the walk is under 2 cm).
    static void ExpectAt(const GameObject& passenger, const Vector3& at, float tolerance = 0.01f) {
        EXPECT_LT(glm::distance(passenger.transform().position(), at), tolerance) << passenger.name();
    }
};

TEST_F(StationsPassengersTest, PassengersWalkToTheNearestDoorAndAreGoneTwelveSecondsAfterTheStop) {
    Build({60, 60});
    StationCharacters station;
    std::vector<Ref<GameObject>>& left = station._characterInStationLeftSide;
    GameObject& tie = Passenger("Tie", {-7, 1, 405}, left);                  // as far from A as from B
    GameObject& nearB = Passenger("NearB", {-7, 1, 412}, left);              // 4.5 m from B
    GameObject& farAway = Passenger("FarAway", {-3, 1, -600}, left);         // 1000 m from A
    GameObject& justInReach = Passenger("JustInReach", {-3, 1, 1409}, left); // 999 m from B
    GameObject& otherSide = Passenger("OtherSide", {3, 1, 405}, station._characterInStationRightSide);
    // The braces copy the station, so passengers have to be added to its lists before this line;
    // later additions to the local variable would not reach the manager.
    manager->_StationCharacters = {station};
    RunFrames(1);
    EXPECT_EQ(Pose(tie), "TalkingOnPhone") << "the editor pose";

    // Called directly, so the boarding starts without the train having to drive to the platform.
    manager->OnStationStop();
    RunFrames(1);
    // These three have a door within reach. JustInReach at 999 m goes and FarAway at exactly 1000
    // m does not, which places the limit between the two, with 1000 itself already out.
    for (GameObject* walker : {&tie, &nearB, &justInReach}) {
        EXPECT_EQ(Pose(*walker), "NormalWalk") << walker->name();
        const CharacterAnimSelector& selector = *walker->GetComponent<CharacterAnimSelector>();
        EXPECT_TRUE(selector.walk && selector.NormalWalk && !selector.talkingOnPhone);
    }
    EXPECT_EQ(Pose(farAway), "TalkingOnPhone") << "out of reach";
    EXPECT_EQ(Pose(otherSide), "TalkingOnPhone") << "the platform on the other side";

    RunSeconds(3.05); // 0.1 s wait, then half of the 6 s walk
    ExpectAt(tie, {-5, 1, 402.5f}, 0.1f);
    // Tie goes from (-7, 405) to DoorA at (-3, 400) in x and z, an offset of (4, -5); half of that
    // has the same direction. A dot product above 0.999 allows an error of about 2.5°.
    const Vector3 heading = glm::normalize(Vector3(2, 0, -2.5f));
    EXPECT_GT(glm::dot(tie.transform().forward(), heading), 0.999f) << "facing its way";

    // About 6.17 s after the stop, past the 0.1 s wait and the 6 s walk. The walk takes the same
    // time whatever the distance, so the passenger from 999 m away arrives together with the
    // others.
    RunSeconds(3.1);
    ExpectAt(tie, {-3, 1, 400});
    ExpectAt(nearB, {-3, 1, 410});
    ExpectAt(justInReach, {-3, 1, 410});
    ExpectAt(farAway, {-3, 1, -600});
    ExpectAt(otherSide, {3, 1, 405});
    EXPECT_EQ(manager->_iStationNo, 1) << "the next leg has begun";

    RunSeconds(5.7); // 11.9 s after the stop
    for (GameObject* passenger : {&tie, &nearB, &farAway, &justInReach}) {
        EXPECT_TRUE(passenger->activeSelf());
    }
    RunSeconds(0.2);
    for (GameObject* passenger : {&tie, &nearB, &farAway, &justInReach}) {
        EXPECT_FALSE(passenger->activeSelf()) << "walked or not, every one is gone";
    }
    EXPECT_TRUE(otherSide.activeSelf());
}

TEST_F(StationsPassengersTest, CompletingTheLevelAtTheStationHidesItsPassengersAtOnce) {
    // With a single leg this stop is also the last, so the level completes about 6 s later. The
    // checks at 5.9 s and 6.1 s bracket that moment, well before the 12 s after which boarding
    // would hide the passengers anyway.
    Build({60});
    StationCharacters station;
    GameObject& left = Passenger("Left", {-7, 1, 405}, station._characterInStationLeftSide);
    GameObject& right = Passenger("Right", {3, 1, 405}, station._characterInStationRightSide);
    manager->_StationCharacters = {station};
    manager->OnStationStop();
    RunSeconds(5.9);
    EXPECT_TRUE(left.activeSelf());
    RunSeconds(0.2);
    EXPECT_EQ(GlobalVariables::mGameState.Get(), eGAME_STATE::LevelComplete);
    EXPECT_FALSE(left.activeSelf());
    EXPECT_TRUE(right.activeSelf());
}

TEST_F(StationsPassengersTest, NoPassengersOrNoDoorsMakeTheBoardingANoOp) {
    Build({60, 60});
    StationCharacters station;
    GameObject& waiting = Passenger("Waiting", {-7, 1, 405}, station._characterInStationLeftSide);
    manager->_StationCharacters = {station};
    // Cleared after Build, which has just filled it. The passenger is listed and on the correct
    // side, so the lack of doors alone prevents the boarding.
    TrainMovementScript::Instance->_LeftSideDoorPoints.clear();
    manager->OnStationStop();
    RunSeconds(13);
    ExpectAt(waiting, {-7, 1, 405});
    EXPECT_EQ(Pose(waiting), "TalkingOnPhone");
    EXPECT_TRUE(waiting.activeSelf()) << "no boarding, no timer";

    // The second and last stop has no record: neither the walk nor the completion touches
    // the first station's passengers.
    manager->OnStationStop();
    RunSeconds(6.2);
    EXPECT_EQ(GlobalVariables::mGameState.Get(), eGAME_STATE::LevelComplete);
    EXPECT_TRUE(waiting.activeSelf());
}

class StationsMarkerTest : public test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine->AddSystem(MakeTweenSystem());
        SceneRegistry::Register("Station", 0, [](Scene&) {});
        ASSERT_TRUE(engine->Start("Station"));
    }
};

TEST_F(StationsMarkerTest, TheMarkerPulsesBetweenItsColourAndTheTargetForAsLongAsItExists) {
    GameObject& marker = world().CreateObject("StationPoint");
    MeshRenderer& renderer = marker.AddComponent<MeshRenderer>();
    // Starting from black makes the red channel equal to the fraction of the way to the target,
    // since the target's red is 1. Green should then read half of it, and this is how expectColour
    // checks a whole colour from one number.
    renderer.SetColor({0, 0, 0, 1});
    StationPointAnimation& pulse = marker.AddComponent<StationPointAnimation>();
    pulse._ToColor = {1, 0.5f, 0, 1};
    pulse._Time = 2;
    auto expectColour = [&](float r, const char* when) {
        const Color c = renderer.color();
        EXPECT_NEAR(c.r, r, 0.02f) << when;
        EXPECT_NEAR(c.g, r * 0.5f, 0.02f) << when;
        EXPECT_NEAR(c.b, 0, 0.02f) << when;
        EXPECT_NEAR(c.a, 1, 0.02f) << when;
    };
    RunFrames(1); // the marker starts
    // The time of 2 s covers one direction, so 60 frames reach the middle, 120 the target and 240
    // the starting colour again. Colour moves by about 0.008 a frame, so the tolerance of 0.02
    // forgives a shift of two frames.
    RunFrames(60);
    expectColour(0.5f, "half way out");
    RunFrames(60);
    expectColour(1, "at the target");
    RunFrames(60);
    expectColour(0.5f, "half way back");
    RunFrames(60);
    expectColour(0, "back at its own colour");
    // Three seconds into the second cycle: two to reach the target and one on the way back, hence
    // half the colour. A pulse that stopped after one round would still be black.
    RunFrames(180);
    expectColour(0.5f, "still pulsing");
}

} // namespace
} // namespace cr
