/*
 * Drives the camera rig through whole gameplay scenes: the intro, the camera button, a station
 * stop, a crash and touch drags. Most tests build a level with BuildWithRig and let RunIntro bring
 * it to free-hand play; then button clicks, manager calls or queued touches act, and some frames
 * pass before the rig's position, target or offsets are read. Frame counts matter: a frame lasts
 * 1/60 s and five in six take a physics step, so the touch tests call AlignToPhysicsSteps before a
 * gesture.
 */
#include "cameras/CameraSmoothFollowWithRotation.h"

#include "platform/render/Camera.h"
#include "platform/input/Input.h"
#include "platform/input/InputEvent.h"
#include "platform/input/InputSystem.h"
#include "play/GameplayFixture.h"

#include <glm/geometric.hpp>

#include <cmath>

#include <string>
#include <vector>

namespace cr {
namespace {

// A gameplay scene with three intro viewpoints far from the track and the camera rig; the
// manager makes the catalogue's first train (with its view anchors) at "TrainPos".
class CameraRig : public test::GameplayFixture {
protected:
    void SetUp() override {
        GameplayFixture::SetUp();
        engine->AddSystem(MakeInputSystem());
    }
    // Input is reset after the scene is gone, so touches queued by one test do not reach the next.
    void TearDown() override {
        GameplayFixture::TearDown();
        Input::Reset();
    }
    void BuildWithRig(std::int32_t level, const std::vector<std::int32_t>& legs) {
        // Cleared before the rig exists, so the InitialView that the intro test finds after the
        // build must have been set during it.
        GlobalVariables::mCameraMode = e_CAMERA_MODE::None;
        for (int i = 1; i <= 3; ++i) {
            GameObject& view = world().CreateObject("Pos" + std::to_string(i));
            view.transform().SetPosition(PosPoint(i));
            view.transform().SetEulerAngles({10, 30.0f * static_cast<float>(i), 0});
        }
        rig = &world().CreateObject("MainCamera").AddComponent<CameraSmoothFollowWithRotation>();
        GameplayWiring::WireCameraRig(*rig);
        BuildLevel(level, legs);
    }
    // Gives x = 600, 700 and 800 for i = 1 to 3. The points lie 100 units apart, so a camera
    // within a millimetre-sized tolerance of one cannot match another.
    static Vector3 PosPoint(int i) { return {500.0f + 100.0f * static_cast<float>(i), 40, -200}; }
    Vector3 CameraAt() const { return rig->transform().position(); }
    Vector3 Anchor(const char* name) { return Named(name)->transform().position(); }
    // The camera modes the trace recorded, in order.
    std::vector<std::string> ModesTraced() const {
        std::vector<std::string> modes;
        for (const std::string& line : TraceOf("state")) {
            if (line.find("\"var\":\"mCameraMode\"") != std::string::npos) {
                // The 9 is the length of the searched text itself, which moves the position to the
                // first character of the value; the next quote ends it.
                const auto at = line.find("\"value\":\"") + 9;
                modes.push_back(line.substr(at, line.find('"', at) - at));
            }
        }
        return modes;
    }
    // The rig reads touches in the physics step, and one headless frame in six has none: runs
    // up to that frame, so the next five frames each take a step and see every touch phase.
    void AlignToPhysicsSteps() {
        // Six tries cover one full cycle, so the frame without a step must turn up wherever the
        // cycle stands at the call.
        for (int frame = 0; frame < 6; ++frame) {
            const auto before = Time::fixedStepCount();
            RunFrames(1);
            if (Time::fixedStepCount() == before) {
                return;
            }
        }
        FAIL() << "every frame took a physics step";
    }
    void RunIntro() {
        // The limit of 600 frames is 10 s, well over the 3.5 s intro, so a stuck intro ends in the
        // assertion below and not in an endless loop.
        for (int frame = 0; frame < 600 && GlobalVariables::mGameState != eGAME_STATE::GamePlay; ++frame) {
            RunFrames(1);
        }
        ASSERT_EQ(GlobalVariables::mGameState.Get(), eGAME_STATE::GamePlay);
        RunFrames(2); // the free-hand view settles on its anchor
    }

    CameraSmoothFollowWithRotation* rig = nullptr;
};

TEST_F(CameraRig, IntroShowsEachViewpointThenClosesTheDoorsOnTheThirdAndStartsPlayAfterThreeAndAHalfSeconds) {
    BuildWithRig(2, {60});
    ASSERT_NE(TrainMovementScript::Instance.Get(), nullptr);
    GameObject* leaf = TrainMovementScript::Instance->_CompartmentDoors.at(0)._DoorLF.Get();
    ASSERT_NE(leaf, nullptr);
    Vector3 leafSettled{0, 0, 0}; // where the leaf rests once the train has been set up
    EXPECT_EQ(GlobalVariables::mGameState.Get(), eGAME_STATE::InitialDelay);
    EXPECT_EQ(GlobalVariables::mCameraMode.Get(), e_CAMERA_MODE::InitialView);

    const double start = Time::time();
    // Both times stay at -1 until their event happens, so an event that never comes also fails the
    // checks on them below.
    double doorsMoved = -1;
    double playStarted = -1;
    std::vector<int> shown; // the viewpoint the camera stood on, sampled every 0.25 s
    for (int frame = 1; frame <= 300 && playStarted < 0; ++frame) {
        RunFrames(1);
        const double t = Time::time() - start;
        // Half a second in, the leaf's place is taken as the baseline. Movement before this frame
        // belongs to the train's setup and must not count as the doors closing.
        if (frame == 30) {
            leafSettled = leaf->transform().localPosition();
        } else if (frame > 30 && doorsMoved < 0 &&
                   glm::distance(leaf->transform().localPosition(), leafSettled) > 1e-4f) {
            doorsMoved = t;
        }
        if (GlobalVariables::mGameState == eGAME_STATE::GamePlay) {
            playStarted = t;
        } else if (frame % 15 == 8) {
            // Stays 0 when the camera is on none of the viewpoints, so a camera gliding between
            // them would break the expected list.
            int on = 0;
            for (int i = 1; i <= 3; ++i) {
                if (glm::distance(CameraAt(), PosPoint(i)) < 1e-3f) {
                    on = i;
                }
            }
            shown.push_back(on);
        }
    }
    EXPECT_NEAR(playStarted, 3.5, 0.05);
    EXPECT_NEAR(doorsMoved, 2.0, 0.05);
    // 1 s on Pos1, 1 s on Pos2, 1.5 s on Pos3.
    const std::vector<int> expected{1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3};
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(GlobalVariables::mCameraMode.Get(), e_CAMERA_MODE::FreeHandView);
    EXPECT_EQ(rig->target.Get(), Named("FreeHandDriverView"));
}

TEST_F(CameraRig, TheDrawnCameraCullsTheSmallTracksideLayersBeyondTwoHundredMetres) {
    GlobalVariables::mCameraMode = e_CAMERA_MODE::None;
    // Built by hand instead of through BuildWithRig, because this test needs a Camera component on
    // the rig's object.
    GameObject& cameraObject = world().CreateObject("MainCamera");
    Camera& camera = cameraObject.AddComponent<Camera>();
    cameraObject.AddComponent<CameraSmoothFollowWithRotation>();
    BuildLevel(2, {60});
    // Goes through all 32 layers, so a layer outside the range that lost its full view distance
    // fails as well.
    for (int layer = 0; layer < 32; ++layer) {
        const bool far = layer >= CameraSmoothFollowWithRotation::kFirstFarCulledLayer &&
                         layer <= CameraSmoothFollowWithRotation::kLastFarCulledLayer;
        EXPECT_FLOAT_EQ(camera.CullDistanceOf(layer), far ? 200.0f : camera.farClipPlane) << layer;
    }
}

TEST_F(CameraRig, CameraButtonCyclesCabPlatformFullTrainAndFreeHand) {
    BuildWithRig(2, {60});
    RunIntro();
    // Drops the modes traced during the build and the intro, leaving those the presses cause.
    traceLines.clear();
    struct Press {
        const char* mode;
        const char* anchor; // the anchor the camera sits on (null: it orbits)
    };
    // Four presses make a full cycle; the fifth shows that it wraps round to the cab.
    const Press presses[] = {{"DriverView", "DriverView"},
                             {"StationView", "StationViewLeft"},
                             {"TrainFullView", "TrainFullView"},
                             {"FreeHandView", nullptr},
                             {"DriverView", "DriverView"}};
    std::vector<std::string> expected;
    for (const Press& press : presses) {
        manager->OnChangeCameraButtonClick();
        RunFrames(2);
        expected.push_back(press.mode);
        if (press.anchor) {
            // The cab view sits one unit behind its anchor; the others sit on theirs.
            const float away = std::string(press.mode) == "DriverView" ? 1.0f : 0.0f;
            EXPECT_NEAR(glm::distance(CameraAt(), Anchor(press.anchor)), away, 0.02f) << press.mode;
        } else {
            // An orbiting camera has no fixed spot to compare with, so the check is that it aims
            // at the anchor and keeps well away from it.
            EXPECT_EQ(rig->target.Get(), Named("FreeHandDriverView"));
            EXPECT_GT(glm::distance(CameraAt(), Anchor("FreeHandDriverView")), 3.0f);
        }
    }
    // The exact list also catches a press that sets a mode twice or passes through another one.
    EXPECT_EQ(ModesTraced(), expected);
    EXPECT_EQ(manager->iCameraCurrentView, 1);

    // A static-camera zone holds the camera: the button does nothing.
    manager->isStaticCamera = true;
    manager->OnChangeCameraButtonClick();
    EXPECT_EQ(GlobalVariables::mCameraMode.Get(), e_CAMERA_MODE::DriverView);
}

TEST_F(CameraRig, StationStopShowsThePlatformSideAndTheNextLegRestoresTheSavedView) {
    for (const bool left : {true, false}) {
        SCOPED_TRACE(left ? "platform on the left" : "platform on the right");
        // The test framework has already run SetUp once. Rebuilding here gives each side a fresh
        // scene, and the framework's own TearDown pairs with the last SetUp.
        TearDown();
        SetUp();
        // Two legs, so that the stop is followed by another leg on which the view can be restored.
        BuildWithRig(2, {60, 60});
        RunIntro();
        // Leaves the free-hand view the intro ends in, so that a restored view can be told from a
        // reset to the default. The cab is index 1, the value expected in cameraOldTag.
        manager->OnChangeCameraButtonClick(); // cab view
        manager->mb_IsStationLeftSide = left;
        manager->OnStationStop();
        RunFrames(2);
        EXPECT_EQ(GlobalVariables::mCameraMode.Get(), e_CAMERA_MODE::StationView);
        EXPECT_EQ(manager->cameraOldTag, 1);
        EXPECT_LT(glm::distance(CameraAt(), Anchor(left ? "StationViewLeft" : "StationViewRight")), 1e-3f);

        RunSeconds(6.1); // the stop's wait, then the next leg
        EXPECT_EQ(GlobalVariables::mCameraMode.Get(), e_CAMERA_MODE::DriverView);
        EXPECT_EQ(manager->iCameraCurrentView, 1);
        EXPECT_NEAR(glm::distance(CameraAt(), Anchor("DriverView")), 1.0f, 0.02f);
    }
}

TEST_F(CameraRig, CrashViewCirclesTheFailurePointAtAQuarterDegreePerStep) {
    BuildWithRig(2, {60});
    RunIntro();
    GameObject& crash = world().CreateObject("LevelFailedCameraView");
    crash.transform().SetPosition({0, 0, 150});
    manager->SetCameraBasedOnTag(10);
    EXPECT_EQ(GlobalVariables::mCameraMode.Get(), e_CAMERA_MODE::CrashView);
    EXPECT_EQ(rig->target.Get(), &crash);
    // Any six frames in a row hold exactly five steps, so no alignment is needed here: 5 × 0.25
    // gives 1.25 degrees.
    RunFrames(6); // five physics steps
    EXPECT_NEAR(rig->rotationOffSet.y, 5 * 0.25f, 1e-4f);
}

// Touches in screen pixels on the default 1280 × 720 screen.
TEST_F(CameraRig, FreeHandDragsSteerOnlyFromInsideTheBandAndKeepTheHeightInRange) {
    BuildWithRig(2, {60});
    RunIntro();
    // The band runs from 128 to about 1137.8 pixels across and from 90 to 648 up, with y counted
    // from the bottom of the screen.
    EXPECT_FLOAT_EQ(rig->XTouchSwipeLowerLimit, 128);
    EXPECT_NEAR(rig->XTouchSwipeHighrLimit, 1280 - 1280 / 9.0f, 1e-3f);
    EXPECT_FLOAT_EQ(rig->YTouchSwipeLowerLimit, 90);
    EXPECT_FLOAT_EQ(rig->YTouchSwipeHigherLimit, 648);

    struct Case {
        const char* what;
        Vector2 from, to;
        bool steers;
    };
    // Each drag goes 100 pixels to the right, so the starting point alone differs. The second case
    // ends at x = 200, inside the band, and still must not steer.
    const Case cases[] = {{"starts in the middle", {640, 360}, {740, 360}, true},
                          {"starts in the left band", {100, 360}, {200, 360}, false},
                          {"starts in the bottom band", {640, 80}, {740, 80}, false}};
    std::int64_t key = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const float before = rig->rotationOffSet.y;
        // After this, five frames with a step follow: two see the finger down, two see it moved
        // and the fifth sees it lifted.
        AlignToPhysicsSteps();
        Input::Queue(InputEvent::TouchDown(key, c.from));
        RunFrames(2);
        Input::Queue(InputEvent::TouchMove(key, c.to));
        RunFrames(2);
        Input::Queue(InputEvent::TouchUp(key, c.to));
        RunFrames(2);
        ++key;
        if (c.steers) {
            EXPECT_LT(rig->rotationOffSet.y, before - 5.0f); // a drag to the right spins by xOffset
        } else {
            EXPECT_FLOAT_EQ(rig->rotationOffSet.y, before);
        }
        // Clears the spin left by the drag, which would otherwise go on turning the view during
        // the next case.
        rig->xOffset = 0;
    }

    // The spin left by a flick falls by a tenth each step.
    rig->xOffset = 10;
    RunFrames(6); // five physics steps
    // Five steps at nine tenths each: 0.9 to the fifth power is 0.59049, so 10 falls to about 5.9.
    EXPECT_NEAR(rig->xOffset, 10 * 0.59049f, 1e-3f);

    // However far the finger moves up or down, the height stays within 3.5 … 10.
    for (const float dy : {-400.0f, 400.0f}) {
        AlignToPhysicsSteps();
        Input::Queue(InputEvent::TouchDown(key, {640, 360}));
        RunFrames(2);
        Input::Queue(InputEvent::TouchMove(key, {640, 360 + dy}));
        // Twelve frames hold ten physics steps, time for the height to reach its limit.
        RunFrames(12);
        EXPECT_GE(rig->height, 3.5f);
        EXPECT_LE(rig->height, 10.0f);
        EXPECT_FLOAT_EQ(rig->height, dy < 0 ? 10.0f : 3.5f);
        Input::Queue(InputEvent::TouchUp(key, {640, 360 + dy}));
        RunFrames(2);
        ++key;
    }
}

TEST_F(CameraRig, CabLookAroundStopsAtTwentyDegreesAndSnapsBackOnRelease) {
    BuildWithRig(2, {60});
    RunIntro();
    manager->OnChangeCameraButtonClick();
    AlignToPhysicsSteps();
    Input::Queue(InputEvent::TouchDown(1, {400, 360}));
    RunFrames(2);
    Input::Queue(InputEvent::TouchMove(1, {500, 360}));
    RunFrames(2);
    // The 100 pixels dragged give 10 degrees, a tenth of a degree per pixel.
    EXPECT_NEAR(rig->rotationOffSet.y, 10, 1e-3f);
    // Now 600 pixels from where the touch began, which at the same rate would be 60 degrees, so
    // the stop at 20 has to act.
    Input::Queue(InputEvent::TouchMove(1, {1000, 360}));
    RunFrames(2);
    EXPECT_NEAR(rig->rotationOffSet.y, 20, 1e-3f);
    const float trainYaw = Named("DriverView")->transform().eulerAngles().y;
    // A positive offset turns the camera the other way: 20 degrees back from the train's yaw reads
    // as 340. Adding 360 before the remainder keeps the result from going negative; train 90 and
    // camera 70 give -20 + 360 = 340.
    EXPECT_NEAR(std::fmod(rig->transform().eulerAngles().y - trainYaw + 360.0f, 360.0f), 340, 0.5f);
    Input::Queue(InputEvent::TouchUp(1, {1000, 360}));
    // Three frames hold at least two steps wherever the cycle stands, so the release is seen. The
    // exact zero below shows a snap, not an easing.
    RunFrames(3);
    EXPECT_EQ(rig->rotationOffSet, Vector3(0, 0, 0));
}

} // namespace
} // namespace cr
