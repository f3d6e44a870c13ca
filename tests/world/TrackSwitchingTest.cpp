#include "world/TrackChangeHandler.h"
#include "world/TrackChangerIndicator.h"
#include "world/TrainDirectionChangeController.h"

#include "platform/physics/Collider.h"
#include "platform/physics/RailConsist.h"
#include "platform/physics/RailPiece.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/InterfaceFixture.h"
#include "play/GameplayFixture.h"
#include "play/TrainCollisionHandler.h"
#include "play/TriggerPropertiesForTrain.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace cr {
namespace {

// A junction laid out as a level builds one, on a line of its own at x = `x`, heading +Z:
//
//   run "<name>Main": a 60 m approach, the through route's first three pieces (10 m each) and a
//   60 m run-out; run "<name>Siding" leaves it at z = 60 curving right (arcs of radius 100 m over
//   20° and 10°, then 30 m straight). The junction object stands at z = 60 with its arm zone
//   (z 30 … 50, three arrows) as its first child and a disarm zone on the through route
//   (z 95 … 105) after it; its TrackChangeHandler names the main run from its piece 1 and the
//   siding.
struct Junction {
    GameObject* object = nullptr;
    TrackChangeHandler* handler = nullptr;
    GameObject* arm = nullptr;
    TriggerPropertiesForTrain* armSpec = nullptr;
    TriggerPropertiesForTrain* disarmSpec = nullptr;
    std::vector<GameObject*> main;
    std::vector<GameObject*> siding;
    float x = 0;

    static bool Live(GameObject* piece) { return piece->GetComponent<RailPiece>()->isLive(); }
    // Rest: the main run is live throughout, the siding dead. Switched: the three pieces after
    // the approach are dead, everything else live.
    void ExpectState(bool switched) const {
        EXPECT_TRUE(Live(main[0])) << "the approach";
        EXPECT_TRUE(Live(main[4])) << "the run-out beyond the switched pieces";
        for (std::size_t i = 1; i <= 3; ++i) {
            EXPECT_EQ(Live(main[i]), !switched) << "through piece " << i;
        }
        for (std::size_t i = 0; i < siding.size(); ++i) {
            EXPECT_EQ(Live(siding[i]), switched) << "branch piece " << i;
        }
        EXPECT_EQ(arm->activeSelf(), !switched) << "the junction's first child is hidden by the switch";
        EXPECT_EQ(handler->switched(), switched);
    }
};

// The level's gameplay manager and player train (on their own line at x = 0), with junctions
// beside it. Zones are entered either through the zone handler of an engine (`dispatcher`), the
// way a passing train enters them, or by driving a one-car probe train through them.
class TrackSwitchingTest : public test::GameplayFixture {
protected:
    void SetUp() override {
        GameplayFixture::SetUp();
        BuildLevel(6, {600});
        StartDriving();
        slider = Named("DirectionChangeSlider")->GetComponent<Slider>();
        slider->SetRange(-1, 1);
        GameObject& engineObject = world().CreateObject("Engine");
        dispatcher = &engineObject.AddComponent<TrainCollisionHandler>();
        dispatcher->IsEngine = true;
    }

    Junction MakeJunction(const std::string& name, float x, eDIRECTION_TO_CHANGE direction,
                          std::optional<eDIRECTION_TO_CHANGE> fake = std::nullopt) {
        Junction j;
        j.x = x;
        GameObject& main = world().CreateObject(name + "Main");
        main.transform().SetPosition({x, 0, 0});
        RailRunBuilder::Options options;
        options.namePrefix = name + "MainPiece";
        j.main = RailRunBuilder::Build(main,
                                       {RailSegment::Straight(60), RailSegment::Straight(10), RailSegment::Straight(10),
                                        RailSegment::Straight(10), RailSegment::Straight(60)},
                                       options);
        GameObject& siding = world().CreateObject(name + "Siding");
        siding.transform().SetPosition({x, 0, 60});
        options.namePrefix = name + "SidingPiece";
        j.siding = RailRunBuilder::Build(
            siding, {RailSegment::Arc(100, 20), RailSegment::Arc(100, 10), RailSegment::Straight(30)}, options);

        j.object = &world().CreateObject(name);
        j.object->transform().SetPosition({x, 0, 60});
        j.arm = &Zone(*j.object, "ArmZone", x, 40, 20);
        j.armSpec = &j.arm->AddComponent<TriggerPropertiesForTrain>();
        j.armSpec->mTriggerState = eTRIGGER_STATE::DirectionChangeEnable;
        j.armSpec->mDirection = direction;
        if (fake) {
            j.armSpec->mb_IsFakeDirectionAvalaiable = true;
            j.armSpec->mFakeDirection = *fake;
        }
        GameObject& disarm = Zone(*j.object, "DisarmZone", x, 100, 10);
        j.disarmSpec = &disarm.AddComponent<TriggerPropertiesForTrain>();
        j.disarmSpec->mTriggerState = eTRIGGER_STATE::DirectionChangeDisable;
        j.disarmSpec->mDirection = direction;

        j.handler = &j.object->AddComponent<TrackChangeHandler>();
        j.handler->_CurrentTrack = main.SelfRef();
        j.handler->_CurrentTrackFirstPiece = 1;
        j.handler->_NewTrack = siding.SelfRef();
        return j;
    }

    // A trigger zone centred on (x, 2, z), `length` metres along the track, under `parent`.
    GameObject& Zone(GameObject& parent, const std::string& name, float x, float z, float length) {
        GameObject& zone = world().CreateObject(name);
        zone.transform().SetParent(&parent.transform(), false);
        zone.transform().SetPosition({x, 2, z});
        zone.AddComponent<BoxCollider>(Vector3(6, 4, length)).SetIsTrigger(true);
        return zone;
    }

    void Enter(GameObject& zone) { dispatcher->OnTriggerEnter(*zone.GetComponent<Collider>()); }

    // Pushes the junction slider to `value` and holds it there for `frames` frames.
    void Push(float value, int frames = 3) {
        slider->SetValue(value);
        RunFrames(frames);
    }

    long SwitchEvents(const std::string& name) const {
        std::vector<std::string> lines = TraceOf("switch");
        return std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.find("\"name\":\"" + name + "\"") != std::string::npos;
        });
    }

    // A one-car probe train (an "Engine" body carrying the zone handler, 11.4 m long, on four
    // wheels) standing with its front `along` metres down the junction's approach, running at
    // `speed` m/s.
    RailConsist& MakeProbe(const Junction& j, float along, float speed) {
        GameObject& root = world().CreateObject("Probe");
        RailConsist& consist = root.AddComponent<RailConsist>();
        GameObject& engineObject = world().CreateObject("Engine");
        engineObject.transform().SetParent(&root.transform(), false);
        Rigidbody& body = engineObject.AddComponent<Rigidbody>();
        body.SetMass(20000);
        body.SetDrag(0);
        engineObject.AddComponent<BoxCollider>(Vector3(3, 3.6f, 11.4f), Vector3(0, 2, 0));
        consist.AttachCarBody(body, 3, 9);
        for (float offset : {2.0f, 4.0f, 8.0f, 10.0f}) {
            GameObject& wheel = world().CreateObject("ProbeWheel");
            wheel.transform().SetParent(&engineObject.transform(), false);
            Rigidbody& wheelBody = wheel.AddComponent<Rigidbody>();
            wheelBody.SetMass(1000);
            wheelBody.SetDrag(0);
            wheelBody.SetMaxAngularVelocity(50); // rad/s: lets the wheels roll at the probe's speed
            consist.AttachWheel(wheelBody, offset, 0.45f);
        }
        engineObject.AddComponent<TrainCollisionHandler>().IsEngine = true;
        EXPECT_TRUE(consist.PlaceOnTrack(*j.main[0]->GetComponent<RailPiece>(), along));
        RunFrames(1);
        consist.SetSpeed(speed);
        return consist;
    }
    // Runs the probe until its front has passed z (at most 20 s).
    void RunTo(const RailConsist& probe, float z) {
        for (int frame = 0; frame < 1200 && probe.frontPoint().z < z; ++frame) {
            RunFrames(1);
        }
        ASSERT_GE(probe.frontPoint().z, z);
    }

    Slider* slider = nullptr;
    TrainCollisionHandler* dispatcher = nullptr;
};

TEST_F(TrackSwitchingTest, TheSliderSwitchesAnArmedJunctionOnlyWhenPushedPastATenthTheArmedWay) {
    using D = eDIRECTION_TO_CHANGE;
    struct Step {
        float slider;
        bool switchedAfter;
    };
    struct Case {
        const char* what;
        D direction;
        std::optional<D> fake;
        std::vector<const char*> zones; // entered in order before the pushes: "arm", "disarm"
        int trainDirection;             // while entering the zones
        std::vector<Step> pushes;
    };
    const Case cases[] = {
        {"a tenth either way is not a push", D::Right, {}, {"arm"}, 1, {{0.1f, false}, {-0.1f, false}, {0, false}}},
        {"a tenth to the left is not a push", D::Left, {}, {"arm"}, 1, {{-0.1f, false}, {0.1f, false}}},
        {"just past a tenth to the right", D::Right, {}, {"arm"}, 1, {{0.11f, true}}},
        {"just past a tenth to the left", D::Left, {}, {"arm"}, 1, {{-0.11f, true}}},
        {"the wrong way does nothing and the right way afterwards still switches",
         D::Right,
         {},
         {"arm"},
         1,
         {{-0.5f, false}, {-1, false}, {0, false}, {0.8f, true}}},
        {"the switch holds: released, pushed again or pushed back",
         D::Left,
         {},
         {"arm"},
         1,
         {{-0.6f, true}, {0, true}, {-0.6f, true}, {0.6f, true}}},
        {"with the fake direction the fake push switches, the shown one does not",
         D::Left,
         D::Right,
         {"arm"},
         1,
         {{-0.7f, false}, {0.7f, true}}},
        {"a junction not yet armed ignores every push", D::Right, {}, {}, 1, {{1, false}, {-1, false}}},
        {"after a forward pass of the disarm zone nothing switches",
         D::Right,
         {},
         {"arm", "disarm"},
         1,
         {{0.9f, false}, {-0.9f, false}}},
        {"backing through the disarm zone re-arms the direction but names no junction to switch",
         D::Right,
         {},
         {"arm", "disarm"},
         -1,
         {{0.9f, false}}},
        {"entering the arm zone again re-arms it", D::Right, {}, {"arm", "disarm", "arm"}, 1, {{0.9f, true}}},
    };
    float x = 40;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string name = "Junction" + std::to_string(static_cast<int>(x));
        Junction j = MakeJunction(name, x, c.direction, c.fake);
        x += 60;
        RunFrames(1);
        j.ExpectState(false);
        LevelEnabler::TrainDirection = c.trainDirection;
        for (const char* zone : c.zones) {
            Enter(std::string(zone) == "arm" ? *j.arm : j.disarmSpec->gameObject());
        }
        LevelEnabler::TrainDirection = 1;
        for (const Step& step : c.pushes) {
            SCOPED_TRACE("slider at " + std::to_string(step.slider));
            Push(step.slider);
            j.ExpectState(step.switchedAfter);
        }
        EXPECT_EQ(SwitchEvents(name), c.pushes.back().switchedAfter ? 1 : 0) << "one switch event per junction";
        // The next case starts with nothing armed and the slider at rest.
        slider->SetValue(0);
        manager->mDirectionToChange = eDIRECTION_TO_CHANGE::None;
        manager->PathChanger_obj = nullptr;
    }
}

TEST_F(TrackSwitchingTest, AJunctionWithoutBothTracksNeitherSetsUpNorSwitchesButStillHidesItsFirstChild) {
    Junction j = MakeJunction("Broken", 40, eDIRECTION_TO_CHANGE::Right);
    j.handler->_NewTrack = nullptr;
    RunFrames(1);
    for (GameObject* piece : j.siding) {
        EXPECT_TRUE(Junction::Live(piece)) << "no rest state was set up";
    }
    Enter(*j.arm);
    Push(1);
    EXPECT_FALSE(j.arm->activeSelf());
    for (std::size_t i = 1; i <= 3; ++i) {
        EXPECT_TRUE(Junction::Live(j.main[i])) << "the through route stays " << i;
    }
    EXPECT_TRUE(TraceOf("switch").empty());
}

TEST_F(TrackSwitchingTest, ATrainThatPushesTheSliderInTheArmZoneIsRoutedOntoTheBranch) {
    Junction j = MakeJunction("Junction1", 40, eDIRECTION_TO_CHANGE::Right);
    RailConsist& probe = MakeProbe(j, 20, 10);
    RunTo(probe, 40); // inside the arm zone
    EXPECT_EQ(manager->mDirectionToChange, eDIRECTION_TO_CHANGE::Right);
    EXPECT_EQ(manager->PathChanger_obj.Get(), j.object);
    Push(0.6f, 30);
    slider->SetValue(0);
    j.ExpectState(true);
    RunTo(probe, 125);
    // Beyond the junction the front runs along the siding's straight, well to the right of the
    // through route: at z = 125 the siding lies 22.1 m to the right.
    const Vector3 front = probe.frontPoint();
    EXPECT_GT(front.x - j.x, 20) << "the train took the branch";
    const RailPiece& last = *j.siding[2]->GetComponent<RailPiece>();
    const Vector3 start = last.PointAt(0);
    const Vector3 along = last.TangentAt(0);
    const Vector3 off = (front - start) - along * glm::dot(front - start, along);
    EXPECT_LT(glm::length(Vector3(off.x, 0, off.z)), 0.05f) << "on the siding's centre line";
    EXPECT_EQ(SwitchEvents("Junction1"), 1) << "held for half a second, switched once";
}

TEST_F(TrackSwitchingTest, ATrainDrivenThroughWithoutTheRightPushStaysOnTheThroughRoute) {
    Junction j = MakeJunction("Junction1", 40, eDIRECTION_TO_CHANGE::Right);
    RailConsist& probe = MakeProbe(j, 20, 10);
    RunTo(probe, 40);
    Push(-0.8f, 30); // the wrong way while armed
    slider->SetValue(0);
    RunTo(probe, 110); // through the disarm zone, running forward
    EXPECT_EQ(manager->mDirectionToChange, eDIRECTION_TO_CHANGE::None);
    Push(0.8f, 10);
    slider->SetValue(0);
    j.ExpectState(false);
    RunTo(probe, 125);
    EXPECT_NEAR(probe.frontPoint().x, j.x, 1e-3f) << "straight on";
    EXPECT_TRUE(TraceOf("switch").empty());
}

// The indicator's arrows: three under the zone, each with a renderer; the idle materials red i,
// the armed ones green i.
class TrackSwitchingIndicatorTest : public test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        SceneRegistry::Register("Arrows", 0, [](Scene&) {});
        ASSERT_TRUE(engine->Start("Arrows"));
    }
    TrackChangerIndicator& MakeIndicator(eTRIGGER_STATE kind, eDIRECTION_TO_CHANGE direction,
                                         std::optional<eDIRECTION_TO_CHANGE> fake = std::nullopt) {
        GameObject& zone = world().CreateObject("ArmZone");
        TriggerPropertiesForTrain& properties = zone.AddComponent<TriggerPropertiesForTrain>();
        properties.mTriggerState = kind;
        properties.mDirection = direction;
        if (fake) {
            properties.mb_IsFakeDirectionAvalaiable = true;
            properties.mFakeDirection = *fake;
        }
        TrackChangerIndicator& indicator = zone.AddComponent<TrackChangerIndicator>();
        indicator._color1 = kBlinkA;
        indicator._color2 = kBlinkB;
        arrows.clear();
        for (int i = 0; i < 3; ++i) {
            GameObject& arrow = world().CreateObject("Arrow" + std::to_string(i));
            arrow.transform().SetParent(&zone.transform(), false);
            arrow.transform().SetLocalPosition({0.5f, 3, 1.0f * static_cast<float>(i)});
            arrow.AddComponent<MeshRenderer>();
            arrows.push_back(arrow.GetComponent<MeshRenderer>());
            indicator._PathIndicator.push_back(arrow.SelfRef());
            auto red = std::make_shared<Material>();
            red->name = "red" + std::to_string(i);
            red->color = {1, 0, 0, 1};
            auto green = std::make_shared<Material>();
            green->name = "green" + std::to_string(i);
            green->color = kGreen;
            indicator._RedMaterial.push_back(red);
            indicator._GreenMaterial.push_back(green);
        }
        return indicator;
    }

    static constexpr Color kGreen{0, 1, 0, 1};
    static constexpr Color kBlinkA{0.2f, 1, 0.2f, 1};
    static constexpr Color kBlinkB{0, 0.4f, 0, 1};
    std::vector<MeshRenderer*> arrows;
};

TEST_F(TrackSwitchingIndicatorTest, TheZonesDirectionArrowIsArmedAndBlinksTheOthersStayIdle) {
    using D = eDIRECTION_TO_CHANGE;
    struct Case {
        const char* what;
        eTRIGGER_STATE kind;
        D direction;
        std::optional<D> fake;
        int armed; // arrow index, or −1 for none
    };
    const Case cases[] = {
        {"straight on", eTRIGGER_STATE::DirectionChangeEnable, D::None, {}, 0},
        {"left", eTRIGGER_STATE::DirectionChangeEnable, D::Left, {}, 1},
        {"right", eTRIGGER_STATE::DirectionChangeEnable, D::Right, {}, 2},
        {"the shown direction, not the fake one", eTRIGGER_STATE::DirectionChangeEnable, D::Left, D::Right, 1},
        {"a disarm zone", eTRIGGER_STATE::DirectionChangeDisable, D::Right, {}, -1},
        {"a direction outside the three", eTRIGGER_STATE::DirectionChangeEnable, static_cast<D>(7), {}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TrackChangerIndicator& indicator = MakeIndicator(c.kind, c.direction, c.fake);
        RunFrames(1);
        for (int i = 0; i < 3; ++i) {
            const Vector3 at = arrows[i]->transform().localPosition();
            if (i == c.armed) {
                EXPECT_TRUE(arrows[i]->hasOwnMaterial());
                EXPECT_EQ(arrows[i]->sharedMaterial()->name, "green" + std::to_string(i) + " (Instance)");
                EXPECT_EQ(indicator._MaterialForEnabled, arrows[i]->sharedMaterial());
                EXPECT_EQ(at, Vector3(-0.2f, 3, static_cast<float>(i))) << "moved across, height and depth kept";
            } else {
                EXPECT_EQ(arrows[i]->sharedMaterial(), indicator._RedMaterial[i]) << "arrow " << i << " idle";
                EXPECT_EQ(at.x, 0.5f);
            }
        }
        if (c.armed < 0) {
            EXPECT_EQ(indicator._MaterialForEnabled, nullptr);
            RunFrames(70);
            EXPECT_EQ(indicator.colorTag, 0) << "never blinks";
            continue;
        }
        Material& lit = arrows[c.armed]->material();
        RunFrames(27); // 0.47 s
        EXPECT_EQ(lit.color, kGreen);
        RunFrames(10); // 0.62 s
        EXPECT_EQ(indicator.colorTag, 1);
        EXPECT_EQ(lit.color, kBlinkB);
        RunFrames(30); // 1.12 s
        EXPECT_EQ(lit.color, kBlinkA);
        EXPECT_EQ(indicator._GreenMaterial[c.armed]->color, kGreen) << "the shared armed material is untouched";
        // The blink runs on game time: a held world holds it.
        Time::SetTimeScale(0);
        RunFrames(60);
        EXPECT_EQ(lit.color, kBlinkA);
        Time::SetTimeScale(1);
        world().Destroy(indicator.gameObject());
        RunFrames(1);
    }
}

// The junction slider on the gameplay screen: the finger pushes it, and lifting the finger
// returns it to rest wherever the finger is.
class TrackSwitchingSliderTest : public test::InterfaceFixture {};

TEST_F(TrackSwitchingSliderTest, LiftingTheFingerReturnsTheJunctionSliderToRest) {
    GameObject& canvas = AddCanvas("GamePlayUICanvas");
    // Horizontal, 400 wide from x = 440 to 840, range −1 … 1.
    RectTransform& track = AddElement(canvas, "DirectionChangeSlider", {640, 70}, {400, 60});
    track.gameObject().AddComponent<Image>();
    Slider& slider = track.gameObject().AddComponent<Slider>();
    slider.SetRange(-1, 1);
    track.gameObject().AddComponent<TrainDirectionChangeController>();
    RunFrames(1);

    Down({740, 70});
    EXPECT_NEAR(slider.value(), 0.5f, 1e-4);
    Move({820, 70});
    EXPECT_NEAR(slider.value(), 0.9f, 1e-4) << "held while dragged";
    Up({820, 70});
    EXPECT_EQ(slider.value(), 0);

    Down({500, 70});
    Move({200, 300}); // off the slider
    EXPECT_EQ(slider.value(), -1);
    Up({200, 300});
    EXPECT_EQ(slider.value(), 0) << "lifted away from the slider";
}

} // namespace
} // namespace cr
