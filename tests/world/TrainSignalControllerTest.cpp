/*
 * Takes a signal controller from its start aspect through an alert to clearing, and checks the
 * arm, lamps, exit-zone collider, trace events and XP along the way. The fixture builds the post
 * and sets the controller's fields before the first frame; an alert then starts the waiting time,
 * and frames are run until the signal clears. Two tests work with the timer alone, where game time
 * and held time must be told apart. The last one sends a probe train through the exit zone, so the
 * penalty arises from a real trigger contact. The helpers read the most recently built post
 * through the fixture's pointers.
 */
#include "world/TrainSignalController.h"

#include "platform/physics/RailConsist.h"
#include "platform/physics/RailPiece.h"
#include "platform/physics/Rigidbody.h"
#include "play/GameplayFixture.h"
#include "play/ProbeTrain.h"
#include "play/TrainCollisionHandler.h"
#include "play/TriggerPropertiesForTrain.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace cr::test {
namespace {

// A gameplay level with its manager, and a signal post laid out as a level builds it: "Signal1"
// carrying the controller, with the arm, the two lamps, the alert zone and the alert-exit zone as
// children. Beside the player's line runs a second line 30 m to the right, on which a one-car
// probe train carrying the engine's zone handler runs at 20 m/s towards the exit zone; the player
// train stands, so no XP is earned meanwhile.
class TrainSignalControllerTest : public GameplayFixture {
protected:
    static constexpr float kLineX = 30;
    // Added to the front's target position so that the rear has left the zone as well; a value
    // below the car's real length would end the run with the car still inside.
    static constexpr float kCarLength = 12;
    static constexpr float kExitZoneZ = 200; // start of the exit zone along the probe's line, metres

    void SetUp() override {
        GameplayFixture::SetUp();
        BuildLevel(2, {600});
        StartDriving();
    }

    // The signal post; Start runs with the next frame.
    TrainSignalController& MakeSignal(e_TRAIN_SIGNAL start, float waitingSeconds) {
        // The object's name is what the trace events are matched against, so it has to stay
        // "Signal1".
        GameObject& post = world().CreateObject("Signal1");
        post.transform().SetPosition({kLineX + 3, 0, kExitZoneZ - 5});
        arm = &Child(post, "Arm");
        redLamp = &Child(post, "RedLamp");
        greenLamp = &Child(post, "GreenLamp");
        alertZone = &Child(post, "AlertZone");
        alertZone->AddComponent<TriggerPropertiesForTrain>().mTriggerState = eTRIGGER_STATE::TrainSignalAlert;
        exitZone = &Child(post, "ExitZone");
        // The box below is 10 m long and centred here, so the zone spans z = 200 to 210 on the
        // probe's line, not on the post's own x.
        exitZone->transform().SetPosition({kLineX, 2, kExitZoneZ + 5});
        exitZone->AddComponent<TriggerPropertiesForTrain>().mTriggerState = eTRIGGER_STATE::TrainSignalAlertExit;
        Collider& exitCollider = exitZone->AddComponent<BoxCollider>(Vector3(6, 4, 10));
        exitCollider.SetIsTrigger(true);

        // Fields are filled in after the component is added but before a frame runs, so Start
        // already sees them. A test can still change angles or references between this call and
        // its first RunFrames.
        TrainSignalController& signal = post.AddComponent<TrainSignalController>();
        signal.mg_signalIndicator = arm->SelfRef();
        // Order matters: the red lamp is element 0 and the green lamp element 1.
        signal.SignalEffect = {redLamp->SelfRef(), greenLamp->SelfRef()};
        signal._trainAlertExitCollider = exitCollider.SelfRefAs<Collider>();
        signal.mCurrentSignal = start;
        signal.mf_TargetTime = waitingSeconds;
        return signal;
    }

    // The one-car probe train with the engine's zone handler, 180 m before the exit zone.
    void MakeProbe() {
        probe = test::ProbeTrain::Make(world(), kLineX, 1000).consist;
        ASSERT_TRUE(probe->isPlaced());
        RunFrames(1);
        probe->SetSpeed(20);
    }

    // Runs the probe on until its rear has passed the exit zone (at most 30 s).
    void RunProbePastTheExitZone() {
        // The front must reach 200 + 10 + 12 + 1 = 223 m, which puts the rear at 211 m, one metre
        // beyond the end of the zone. At 20 m/s from 180 m before the zone that takes about 10 s,
        // well inside the 30 s limit.
        const float beyond = kExitZoneZ + 10 + kCarLength + 1;
        for (int frame = 0; frame < 1800 && probe->frontPoint().z < beyond; ++frame) {
            RunFrames(1);
        }
        // Tells a probe that stalled or derailed from one that passed, since the loop also ends
        // when its frames run out.
        ASSERT_GE(probe->frontPoint().z, beyond);
    }

    // Degrees between the arm's local rotation and a turn of `degrees` about its local X.
    float ArmOffBy(float degrees) const {
        const Quaternion wanted = EulerToQuaternion({degrees, 0, 0});
        // A quaternion and its negative describe the same rotation, hence the absolute value.
        // Rounding can push the dot product of two unit quaternions slightly above 1, where acos
        // would give NaN, hence the cap.
        const float dot = std::min(1.0f, std::abs(glm::dot(arm->transform().localRotation(), wanted)));
        // The dot product is the cosine of half the angle between the rotations, so the result is
        // doubled: a dot of 0.7071 means 45 degrees doubled, 90 degrees apart.
        return glm::degrees(2 * std::acos(dot));
    }

    // The `signal` events in order, each with the scaled game seconds at which it was traced.
    struct SignalEvent {
        std::string name;
        std::string aspect;
        double t = 0;
    };
    std::vector<SignalEvent> SignalEvents() const {
        std::vector<SignalEvent> events;
        for (const std::string& line : TraceOf("signal")) {
            SignalEvent event;
            event.name = Field(line, "name");
            event.aspect = Field(line, "aspect");
            const std::size_t at = line.find("\"t\":");
            // The offset of 4 skips the characters of the "t": key itself; strtod then stops at
            // the first character after the number. A line without a time yields -1, which can't
            // be mistaken for a game time.
            event.t = at == std::string::npos ? -1 : std::strtod(line.c_str() + at + 4, nullptr);
            events.push_back(event);
        }
        return events;
    }
    // Returns the string value stored under the key, or an empty string if the key is absent. It
    // looks for a quote right after the colon, so numeric values such as the time are not found
    // this way.
    static std::string Field(const std::string& line, const std::string& key) {
        const std::string open = "\"" + key + "\":\"";
        const std::size_t at = line.find(open);
        if (at == std::string::npos) {
            return "";
        }
        const std::size_t start = at + open.size();
        return line.substr(start, line.find('"', start) - start);
    }
    long MessagesOf(const std::string& text) const {
        const std::vector<std::string> lines = TraceOf("message");
        return std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
            // Including the closing quote makes this match the whole text, not a message that
            // merely starts with it.
            return line.find("\"text\":\"" + text + "\"") != std::string::npos;
        });
    }

    GameObject& Child(GameObject& parent, const std::string& name) {
        GameObject& object = world().CreateObject(name);
        object.transform().SetParent(&parent.transform(), false);
        return object;
    }

    GameObject* arm = nullptr;
    GameObject* redLamp = nullptr;
    GameObject* greenLamp = nullptr;
    GameObject* alertZone = nullptr;
    GameObject* exitZone = nullptr;
    RailConsist* probe = nullptr;
};

TEST_F(TrainSignalControllerTest, ArmAndLampsShowEachAspectFromStartThroughTheHoldToClearing) {
    struct Case {
        e_TRAIN_SIGNAL start;
        float startAngle; // the designer's start angle for that aspect, degrees
    };
    const Case cases[] = {{e_TRAIN_SIGNAL::Red, 10}, {e_TRAIN_SIGNAL::Green, 80}, {e_TRAIN_SIGNAL::Yellow, 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(EnumName(c.start)));
        TrainSignalController& signal = MakeSignal(c.start, 1);
        signal.f_AngelRed = 10;
        signal.f_AngleGreen = 80;
        signal.f_AngleYellow = 30;
        // Both lamps are lit beforehand so that finding them dark after the first frame proves
        // Start put them out.
        redLamp->SetActive(true);
        greenLamp->SetActive(true);
        RunFrames(1);
        EXPECT_LT(ArmOffBy(c.startAngle), 0.1f) << "the start aspect's own angle";
        EXPECT_FALSE(redLamp->activeSelf());
        EXPECT_FALSE(greenLamp->activeSelf());

        // Raising the alert through the zone lookup also checks that a zone leads back to the
        // controller on its parent post.
        TrainSignalController::OfAlertZone(*alertZone)->SetSignaltoRed();
        EXPECT_TRUE(redLamp->activeSelf());
        EXPECT_FALSE(greenLamp->activeSelf());
        RunSeconds(0.25);
        // The turn takes half a second whatever its size: from 80 degrees the arm should be near
        // 40 here, from 10 near 5. The 4 degree tolerance covers a frame's worth of movement,
        // about 2.7 degrees from 80 at 60 frames a second.
        EXPECT_LT(ArmOffBy(c.startAngle * 0.5f), 4.0f) << "half way down after 0.25 s: a steady turn";
        RunSeconds(0.3);
        EXPECT_LT(ArmOffBy(0), 0.1f) << "down at 0 degrees, whatever the start angle";
        EXPECT_EQ(signal.mCurrentSignal, c.start) << "the alert leaves the recorded aspect alone";

        RunSeconds(0.5); // the waiting second is over: clearing
        EXPECT_EQ(signal.mCurrentSignal, e_TRAIN_SIGNAL::Green);
        EXPECT_FALSE(redLamp->activeSelf());
        EXPECT_TRUE(greenLamp->activeSelf());
        RunSeconds(0.55);
        EXPECT_LT(ArmOffBy(90), 0.1f) << "up at 90 degrees, whatever the green start angle";
        // Counted from the alert this reaches 5.9 s, or 4.9 s after clearing at about 1 s; the
        // next 0.2 s carry the lamp past its 5 s.
        RunSeconds(4.3);
        EXPECT_TRUE(greenLamp->activeSelf()) << "the green lamp burns for 5 s";
        RunSeconds(0.2);
        EXPECT_FALSE(greenLamp->activeSelf());
        EXPECT_FALSE(redLamp->activeSelf());

        world().Destroy(signal.gameObject());
        RunFrames(1);
    }
    const std::vector<SignalEvent> events = SignalEvents();
    // Three cases with two events each. The start aspect traces nothing, so even the case that
    // starts at green gives Red and then Green.
    ASSERT_EQ(events.size(), 6u);
    for (std::size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i].name, "Signal1");
        EXPECT_EQ(events[i].aspect, i % 2 == 0 ? "Red" : "Green");
    }
}

TEST_F(TrainSignalControllerTest, ClearsOnlyOnceItsTimerExceedsTheWaitingTimeAndNotWhileTheWorldIsHeld) {
    TrainSignalController& signal = MakeSignal(e_TRAIN_SIGNAL::Red, 2);
    RunFrames(1);
    // Starting exactly at the waiting time puts the comparison on its boundary: clearing at
    // "equal" would show up during the held frames below.
    signal.mf_Timer = 2; // the alert does not reset the timer
    signal.SetSignaltoRed();
    Time::SetTimeScale(0);
    RunFrames(30);
    // Held frames add zero, so the timer stays at exactly 2 and an exact comparison is sound.
    EXPECT_EQ(signal.mf_Timer, 2.0f);
    EXPECT_TRUE(signal.mb_IsEnableUpdate) << "a timer equal to the waiting time does not clear";
    EXPECT_EQ(signal.mCurrentSignal, e_TRAIN_SIGNAL::Red);
    EXPECT_TRUE(exitZone->GetComponent<Collider>()->enabled());

    Time::SetTimeScale(1);
    // A single running frame lifts the timer above 2, which is enough to clear, stop the update,
    // reset the timer and switch the exit collider off.
    RunFrames(1);
    EXPECT_EQ(signal.mCurrentSignal, e_TRAIN_SIGNAL::Green);
    EXPECT_FALSE(signal.mb_IsEnableUpdate);
    EXPECT_EQ(signal.mf_Timer, 0.0f);
    EXPECT_FALSE(exitZone->GetComponent<Collider>()->enabled()) << "passing from now on costs nothing";
}

TEST_F(TrainSignalControllerTest, CountsOnlyRunningGameTimeWhileAHintHoldsTheWorld) {
    TrainSignalController& signal = MakeSignal(e_TRAIN_SIGNAL::Red, 1);
    RunFrames(1);
    signal.SetSignaltoRed();
    RunSeconds(0.5);
    manager->SetInstructionVisibleOnTrigger(e_INSTRUCTION_STATE::Signals); // holds the world 0.2 s on
    RunSeconds(3);
    ASSERT_EQ(Time::timeScale(), 0.0f);
    EXPECT_EQ(signal.mCurrentSignal, e_TRAIN_SIGNAL::Red) << "3 s of held time do not count";
    // 0.5 s before the hint plus the 0.2 s until the world is held.
    EXPECT_NEAR(signal.mf_Timer, 0.7f, 0.03f);

    manager->OnInstructionOkButtonClick(e_INSTRUCTION_STATE::NoInstruction);
    // Brings the count to about 0.95 s, just short of the waiting second; the 0.1 s after it reach
    // 1.05 s.
    RunSeconds(0.25);
    EXPECT_EQ(signal.mCurrentSignal, e_TRAIN_SIGNAL::Red);
    RunSeconds(0.1);
    EXPECT_EQ(signal.mCurrentSignal, e_TRAIN_SIGNAL::Green);
    const std::vector<SignalEvent> events = SignalEvents();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].aspect, "Green");
    // About 3.8 s of frames pass between the two events, yet the trace time advances by one second
    // because it is scaled too.
    EXPECT_NEAR(events[1].t - events[0].t, 1.0, 0.03) << "one second of game time between the aspects";
}

TEST_F(TrainSignalControllerTest, PassingTheExitZoneAtRedCostsOneHundredXpOnceAndAfterClearingNothing) {
    struct Case {
        const char* what;
        bool clearedFirst;
        bool exitColliderSet;
        std::int32_t xpBefore;
        std::int32_t xpAfter;
    };
    const Case cases[] = {
        {"passing at red", false, true, 250, 150},
        {"passing at red with under 100 XP leaves none", false, true, 50, 0},
        {"passing after clearing", true, true, 250, 250},
        {"passing after clearing a signal that does not know its exit zone", true, false, 250, 150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Messages are counted per case, so those of the case before must go.
        traceLines.clear();
        // With 100 s to wait the signal is still red when the probe arrives after about 10 s; with
        // 0.5 s it clears long before.
        TrainSignalController& signal = MakeSignal(e_TRAIN_SIGNAL::Red, c.clearedFirst ? 0.5f : 100);
        if (!c.exitColliderSet) {
            // Without this reference clearing cannot switch the collider off, so the zone still
            // charges the train although the signal shows green.
            signal._trainAlertExitCollider = nullptr;
        }
        // The frame run in here is also the one in which the signal starts, so the reference above
        // has to be dropped first.
        MakeProbe();
        // Taken while the zone exists: the reference turns false once the object is destroyed,
        // whereas the plain pointer could no longer be used to ask.
        Ref<GameObject> zone = exitZone->SelfRef();
        GamePlayManager::mi_XPPoint = c.xpBefore;
        signal.SetSignaltoRed();
        if (c.clearedFirst) {
            RunSeconds(0.6);
            ASSERT_EQ(signal.mCurrentSignal, e_TRAIN_SIGNAL::Green);
        }
        RunProbePastTheExitZone();

        const bool penalised = c.xpAfter != c.xpBefore;
        EXPECT_EQ(GamePlayManager::mi_XPPoint, c.xpAfter);
        EXPECT_EQ(MessagesOf("Signal broke -100xp"), penalised ? 1 : 0);
        // Together with the count above this shows that the penalty message is the sole message
        // traced.
        EXPECT_EQ(TraceOf("message").size(), penalised ? 1u : 0u) << "no other warning";
        EXPECT_EQ(static_cast<bool>(zone), !penalised) << "a zone that penalised is gone";

        world().Destroy(signal.gameObject());
        // Train and line are looked up by name, so leftovers from one case would be confused with
        // those of the next.
        world().Destroy(*world().Find("ProbeTrain"));
        world().Destroy(*world().Find("ProbeLine"));
        RunFrames(1);
    }
}

} // namespace
} // namespace cr::test
