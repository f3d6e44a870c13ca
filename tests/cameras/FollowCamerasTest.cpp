#include "cameras/CameraSmoothFollowWithRotation.h"
#include "cameras/SmoothFollowCs.h"
#include "cameras/followTrain.h"
#include "cameras/smoothfollowNew.h"

#include "play/GameplayFixture.h"
#include "services/ButtonAnims.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace cr {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Where `n` frames of linear easing with factor `f` per frame take `from` toward `to`.
float Eased(float from, float to, float f, int n) {
    return to + (from - to) * std::pow(1.0f - f, static_cast<float>(n));
}

Vector3 Horizontal(Vector3 v) {
    return {v.x, 0, v.z};
}

// ---------------------------------------------------------------- the long-view hand-over

// The gameplay scene's camera as the game has it: the rig and the long-view camera on
// "MainCamera", which the level set-up names as the scene's camera.
class FollowCamerasLongView : public test::GameplayFixture {
protected:
    void BuildScene() {
        GlobalVariables::mCameraMode = e_CAMERA_MODE::None;
        for (int i = 1; i <= 3; ++i) {
            world().CreateObject("Pos" + std::to_string(i)).transform().SetPosition({500, 40, -200});
        }
        GameObject& camera = world().CreateObject("MainCamera");
        rig = &camera.AddComponent<CameraSmoothFollowWithRotation>();
        GameplayWiring::WireCameraRig(*rig);
        longView = &camera.AddComponent<SmoothFollowCs>();
        BuildLevel(2, {120});
        for (const char* panel : kPanels) {
            Named(panel)->AddComponent<ButtonAnims>();
        }
        world().CreateObject("LevelEnabler").AddComponent<LevelEnabler>().Camera_manager = camera.SelfRef();
        for (int frame = 0; frame < 600 && GlobalVariables::mGameState != eGAME_STATE::GamePlay; ++frame) {
            RunFrames(1);
        }
        ASSERT_EQ(GlobalVariables::mGameState.Get(), eGAME_STATE::GamePlay);
    }
    void TearDown() override {
        SmoothFollowCs::angle = 20;
        GameplayFixture::TearDown();
    }

    CameraSmoothFollowWithRotation* rig = nullptr;
    SmoothFollowCs* longView = nullptr;
};

TEST_F(FollowCamerasLongView, ZoneRunsItsFramingThenFourForOneSecondThenTheRigTakesBackTheSavedView) {
    BuildScene();
    // Two seconds after start the long-view camera has taken the player train from the rig.
    ASSERT_NE(TrainMovementScript::Instance.Get(), nullptr);
    EXPECT_EQ(longView->player.Get(), &TrainMovementScript::Instance->gameObject());
    manager->OnChangeCameraButtonClick(); // the cab view is the view to come back to
    ASSERT_EQ(manager->iCameraCurrentView, 1);
    RunFrames(2);

    manager->OnStaticCameraEntry(nullptr, e_CAMERA_MODE::smoothfollow2);
    EXPECT_FALSE(rig->enabled());
    EXPECT_EQ(longView->Islongview, 2);
    RunSeconds(2);
    EXPECT_EQ(longView->Fardistance, 50);
    EXPECT_EQ(longView->height, 10);
    EXPECT_GT(longView->distance, 20.0f); // on its way out from 1 toward 75
    const Vector3 trainAt = TrainMovementScript::Instance->gameObject().transform().position();
    const Vector3 cameraAt = rig->transform().position();
    EXPECT_GT(glm::length(Horizontal(cameraAt - trainAt)), 20.0f);
    // The camera button does nothing while the zone holds the camera.
    manager->OnChangeCameraButtonClick();
    EXPECT_EQ(manager->iCameraCurrentView, 1);

    manager->OnStaticCameraExit();
    std::vector<std::int32_t> framings{2};
    int framesOnFour = 0;
    bool rigBackDuringFour = false;
    for (int frame = 0; frame < 150; ++frame) {
        if (longView->Islongview != framings.back()) {
            framings.push_back(longView->Islongview);
        }
        if (longView->Islongview == 4) {
            ++framesOnFour;
            rigBackDuringFour = rigBackDuringFour || rig->enabled();
        }
        RunFrames(1);
    }
    EXPECT_EQ(framings, (std::vector<std::int32_t>{2, 4, 0}));
    EXPECT_NEAR(framesOnFour, 60, 1);
    EXPECT_FALSE(rigBackDuringFour);
    EXPECT_EQ(longView->Fardistance, 80);
    EXPECT_EQ(longView->height, 5);
    EXPECT_EQ(longView->Normaldistance, 1);

    EXPECT_TRUE(rig->enabled());
    EXPECT_FALSE(manager->isStaticCamera);
    EXPECT_EQ(manager->iCameraCurrentView, 1);
    EXPECT_EQ(GlobalVariables::mCameraMode.Get(), e_CAMERA_MODE::DriverView);
    EXPECT_EQ(rig->target.Get(), Named("DriverView"));
    // The rig holds the camera again: the cab view, one unit behind its anchor.
    EXPECT_NEAR(glm::distance(rig->transform().position(), Named("DriverView")->transform().position()), 1.0f, 0.05f);
}

TEST_F(FollowCamerasLongView, FramingFourZoneEndsAtOnceAndAZoneWithoutLongViewCameraKeepsTheRig) {
    BuildScene();
    manager->OnStaticCameraEntry(nullptr, e_CAMERA_MODE::smoothfollow4);
    EXPECT_EQ(longView->Islongview, 4);
    RunFrames(30);
    manager->OnStaticCameraExit();
    EXPECT_EQ(longView->Islongview, 0);
    EXPECT_TRUE(rig->enabled());
    EXPECT_FALSE(manager->isStaticCamera);

    // A scene without a long-view camera: the rig is not switched off (the camera would stand
    // still over the zone), and the exit restores the view as usual.
    world().Destroy(*longView);
    RunFrames(1);
    ASSERT_EQ(SmoothFollowCs::mee.Get(), nullptr);
    manager->OnStaticCameraEntry(nullptr, e_CAMERA_MODE::smoothfollow2);
    EXPECT_TRUE(rig->enabled());
    EXPECT_TRUE(manager->isStaticCamera);
    manager->OnStaticCameraExit();
    EXPECT_FALSE(manager->isStaticCamera);
}

// ---------------------------------------------------------------- each framing

// A long-view camera following a still "Player" turned 30 degrees, outside any gameplay scene.
class FollowCamerasFraming : public test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        SmoothFollowCs::angle = 20;
        SceneRegistry::Register("Framing", 0, [](Scene&) {});
        ASSERT_TRUE(engine->Start("Framing"));
        player = &world().CreateObject("Player");
        player->transform().SetPosition(kPlayerAt);
        player->transform().SetEulerAngles({0, kPlayerHeading, 0});
        GameObject& camera = world().CreateObject("Camera");
        camera.transform().SetPosition({0, 50, 0});
        follow = &camera.AddComponent<SmoothFollowCs>();
        follow->TakepLayer = false;
        follow->player = player->SelfRef();
        follow->distance = kStartDistance;
        RunFrames(1); // starts with Islongview 0: Normaldistance is taken and nothing moves
    }
    void TearDown() override {
        SmoothFollowCs::angle = 20;
        EngineFixture::TearDown();
    }
    // Where the camera settles: `distance` behind the player along its heading plus `angle`,
    // `height` above it.
    Vector3 SettledPlace(float distance, float heading, float height) const {
        const Vector3 forward = glm::angleAxis(glm::radians(heading), kVectorUp) * kVectorForward;
        Vector3 place = kPlayerAt - forward * distance;
        place.y = kPlayerAt.y + height;
        return place;
    }

    static constexpr float kPlayerHeading = 30;
    static constexpr float kStartDistance = 8;
    const Vector3 kPlayerAt{100, 5, 200};
    GameObject* player = nullptr;
    SmoothFollowCs* follow = nullptr;
};

TEST_F(FollowCamerasFraming, EachFramingSetsItsHeightsAndEasesDistanceAndAngleToItsPlace) {
    struct Case {
        std::int32_t framing;
        float farDistance;
        float height;
        float toDistance; // with the start distance 8 as the normal distance
        float toAngle;
        float rate; // easing factor per second
    };
    const Case cases[] = {
        {1, 10, 100, 10, 10, 1},           {2, 50, 10, 75, 10, 1},    {3, 100, 150, 150, 40, 0.5f},
        {4, 80, 5, kStartDistance, 20, 1}, {5, 25, 30, 37.5f, 10, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("framing " + std::to_string(c.framing));
        SmoothFollowCs::angle = 20;
        follow->distance = kStartDistance;
        follow->height = 2;
        follow->Islongview = c.framing;
        RunFrames(60);
        EXPECT_EQ(follow->Fardistance, c.farDistance);
        EXPECT_EQ(follow->height, c.height);
        EXPECT_NEAR(follow->distance, Eased(kStartDistance, c.toDistance, c.rate * kFrame, 60), 0.02f);
        EXPECT_NEAR(SmoothFollowCs::angle, Eased(20, c.toAngle, c.rate * kFrame, 60), 0.01f);

        RunFrames(1500); // 25 s more: everything has settled
        const Vector3 expected = SettledPlace(c.toDistance, kPlayerHeading + c.toAngle, c.height);
        EXPECT_NEAR(glm::distance(follow->transform().position(), expected), 0, 0.1f);
        const Vector3 toPlayer = glm::normalize(kPlayerAt - follow->transform().position());
        EXPECT_GT(glm::dot(follow->transform().forward(), toPlayer), 0.9999f); // looks at the player
    }
}

TEST_F(FollowCamerasFraming, FramingThreeTakesTwiceAsLongAndSixReachesOneAndAHalfTimesTheFarDistanceLeft) {
    // Framing 3 covers half of its way in the time framing 2 covers three quarters and more.
    follow->Islongview = 3;
    RunFrames(60);
    EXPECT_NEAR(follow->distance, Eased(kStartDistance, 150, 0.5f * kFrame, 60), 0.02f);
    EXPECT_LT(follow->distance, 8 + 0.45f * (150 - 8));

    // Framing 2 leaves a far distance of 50; framing 6 keeps it and the height, and heads for 75.
    follow->Islongview = 2;
    RunFrames(1);
    follow->Islongview = 6;
    const float from = follow->distance;
    RunFrames(60);
    EXPECT_EQ(follow->Fardistance, 50);
    EXPECT_EQ(follow->height, 10);
    EXPECT_NEAR(follow->distance, Eased(from, 75, kFrame, 60), 0.02f);
    RunFrames(1500);
    EXPECT_NEAR(follow->distance, 75, 0.01f);
    EXPECT_NEAR(SmoothFollowCs::angle, 10, 0.01f);
}

TEST_F(FollowCamerasFraming, AtZeroTheCameraStaysAndAnUnknownFramingOnlyPlacesIt) {
    const Vector3 start = follow->transform().position();
    RunFrames(120);
    EXPECT_EQ(follow->transform().position(), start);
    EXPECT_EQ(follow->distance, kStartDistance);
    EXPECT_EQ(follow->Normaldistance, kStartDistance);

    follow->Islongview = 7;
    RunFrames(1200);
    EXPECT_EQ(follow->distance, kStartDistance);
    EXPECT_EQ(follow->height, 2);
    EXPECT_EQ(follow->Fardistance, 0);
    EXPECT_EQ(SmoothFollowCs::angle, 20);
    const Vector3 expected = SettledPlace(kStartDistance, kPlayerHeading + 20, 2);
    EXPECT_NEAR(glm::distance(follow->transform().position(), expected), 0, 0.05f);

    // The heading is eased the shorter way: turning the player from 30 to 340 degrees swings the
    // camera through 0, never through 180.
    player->transform().SetEulerAngles({0, 340, 0});
    for (int frame = 0; frame < 120; ++frame) {
        RunFrames(1);
        const Vector3 offset = Horizontal(follow->transform().position() - kPlayerAt);
        // Behind a heading between 0 and 50 degrees the camera stays on the −Z side.
        EXPECT_LT(offset.z, 0.0f) << "frame " << frame;
    }
}

TEST_F(FollowCamerasFraming, WithoutAGameplayRigTakingThePlayerKeepsTheOneTheSceneSet) {
    GameObject& camera = world().CreateObject("MenuCamera");
    auto& menuView = camera.AddComponent<SmoothFollowCs>();
    menuView.player = player->SelfRef();
    EXPECT_EQ(SmoothFollowCs::mee.Get(), &menuView); // the most recent one
    RunFrames(150);                                  // past the 2 s at which a gameplay camera takes the train
    EXPECT_EQ(menuView.player.Get(), player);
}

// ---------------------------------------------------------------- generic followers

class FollowCamerasGeneric : public test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        SceneRegistry::Register("Followers", 0, [](Scene&) {});
        ASSERT_TRUE(engine->Start("Followers"));
        target = &world().CreateObject("Target");
        target->transform().SetPosition({10, 2, 30});
        // Turned to face +X and rolled a little, so its own axes are not the world's.
        target->transform().SetEulerAngles({0, 90, 10});
    }
    void RunSeconds(double seconds) { RunFrames(static_cast<int>(seconds * 60 + 0.5)); }

    GameObject* target = nullptr;
};

TEST_F(FollowCamerasGeneric, SmoothFollowNewSitsBehindOrInFrontInTheTargetsAxesAndLooksAtIt) {
    struct Case {
        bool followBehind;
        bool smoothRotation;
    };
    for (const Case c : {Case{true, true}, Case{false, true}, Case{true, false}}) {
        SCOPED_TRACE(std::string(c.followBehind ? "behind" : "in front") + (c.smoothRotation ? ", smooth" : ", snap"));
        GameObject& camera = world().CreateObject("Camera");
        const Vector3 start{0, 20, 0};
        camera.transform().SetPosition(start);
        auto& follow = camera.AddComponent<smoothfollowNew>();
        follow.target = target->SelfRef();
        follow.followBehind = c.followBehind;
        follow.smoothRotation = c.smoothRotation;
        const Transform& aim = target->transform();
        const Vector3 wanted = aim.position() + aim.up() * follow.height +
                               aim.forward() * (c.followBehind ? -follow.distance : follow.distance);

        RunFrames(1);
        EXPECT_NEAR(glm::distance(camera.transform().position(), glm::mix(start, wanted, kFrame * 5)), 0, 1e-3f);
        const float aimAfterOne =
            glm::dot(camera.transform().forward(), glm::normalize(aim.position() - camera.transform().position()));
        if (c.smoothRotation) {
            EXPECT_LT(aimAfterOne, 0.99f); // still turning
        } else {
            EXPECT_GT(aimAfterOne, 0.9999f); // turned at once
        }

        RunSeconds(5);
        EXPECT_NEAR(glm::distance(camera.transform().position(), wanted), 0, 1e-3f);
        EXPECT_GT(glm::dot(camera.transform().forward(), glm::normalize(aim.position() - wanted)), 0.9999f);
        // The target's up is up: it lies in the camera's vertical plane, on its upper side.
        EXPECT_NEAR(glm::dot(camera.transform().rotation() * kVectorRight, aim.up()), 0, 1e-4f);
        EXPECT_GT(glm::dot(camera.transform().up(), aim.up()), 0.5f);
        // In front of the target means looking back at it.
        EXPECT_EQ(glm::dot(camera.transform().forward(), aim.forward()) < 0, !c.followBehind);
        world().Destroy(camera);
        RunFrames(1);
    }
}

TEST_F(FollowCamerasGeneric, FollowTrainEasesToTenBehindTheTrainAtItsOwnHeightEachPhysicsStep) {
    GameObject& camera = world().CreateObject("Camera");
    const Vector3 start{-20, 15, 0};
    camera.transform().SetPosition(start);
    camera.transform().SetEulerAngles({20, 0, 0});
    auto& follow = camera.AddComponent<followTrain>();
    follow.Mytrain = target->SelfRef();
    const Vector3 wanted{10, 15, 20};

    const auto stepsBefore = Time::fixedStepCount();
    RunFrames(12);
    const auto steps = static_cast<int>(Time::fixedStepCount() - stepsBefore);
    ASSERT_GE(steps, 9);
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(camera.transform().position()[axis], Eased(start[axis], wanted[axis], 0.2f, steps), 1e-3f);
    }
    EXPECT_NEAR(glm::distance(camera.transform().eulerAngles(), Vector3(20, 0, 0)), 0, 1e-3f); // not turned

    // No train: the camera stays.
    world().Destroy(*target);
    RunFrames(1);
    const Vector3 left = camera.transform().position();
    RunFrames(30);
    EXPECT_EQ(camera.transform().position(), left);
}

} // namespace
} // namespace cr
