/*
 * Drives the orbit camera control with queued touches and keys, one frame at a time, and checks
 * where the camera ends up, how it is turned and what its field of view is. The fixture wires the
 * control by hand to three marker objects; a test then poses it, queues events, runs frames and
 * compares the state before and after. Input and screen size are global state, so they are put
 * back after the engine goes down. Many tests loop over cases on one control, which works only
 * because each round lets leftover motion fade or resets what the next one reads.
 */
#include "cameras/CameraTouchMovementControl.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/InputEvent.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Screen.h"
#include "platform/render/Camera.h"
#include "support/EngineFixture.h"

#include <glm/geometric.hpp>

#include <cmath>
#include <string>
#include <vector>

namespace cr {
namespace {

constexpr Vector3 kOrbitCentre{0, 1, 0};
constexpr Vector3 kCabAt{0, 2.5f, 6};
constexpr Vector3 kPlatformAt{15, 1.5f, -4};
// Screen x inside the middle half of a 1280-pixel screen (320 … 960), and in its left quarter.
constexpr float kMiddleX = 640;
constexpr float kMiddleY = 360;

// The signed change from `from` to `to` in degrees, the short way round.
float Turned(float from, float to) {
    // The result lies between -180 and 180, so a heading that passes through 0 still compares
    // well: from 350 to 10 the difference is -340, which becomes 20.
    return std::remainder(to - from, 360.0f);
}

// A camera object ("MainCamera": a Camera and the orbit control, tilted 45 degrees down) and its
// three points, on a 1280 × 720 screen, with touches and keys queued through Input the way the
// window and the script fingers queue them.
class CameraTouchMovementControlTest : public test::EngineFixture {
protected:
    // The screen size comes first because the control derives its touch limits from the width. A
    // failed start ends the set-up here, and the test body is then skipped with the pointers still
    // null.
    void SetUp() override {
        EngineFixture::SetUp();
        Screen::SetSize(1280, 720);
        SceneRegistry::Register("Orbit", 0, [](Scene&) {});
        ASSERT_TRUE(engine->Start("Orbit"));
        engine->AddSystem(MakeInputSystem());
        freeHand = &Point("FreeHandPos", kOrbitCentre, {0, 0, 0});
        cab = &Point("DriverView", kCabAt, {5, 180, 0});
        platform = &Point("StationView", kPlatformAt, {12, -70, 0});
        GameObject& object = world().CreateObject("MainCamera");
        // 45 lies midway between the tilt limits 10 and 80, so drags have equal room both ways.
        object.transform().SetEulerAngles({45, 0, 0});
        eye = &object.AddComponent<Camera>();
        // Set before the control's first frame, since the control takes its starting zoom from the
        // camera. 50 is also midway between the zoom limits 25 and 75.
        eye->fieldOfView = 50;
        orbit = &object.AddComponent<CameraTouchMovementControl>();
        orbit->_tFreeHandPos = freeHand->SelfRef();
        orbit->_tDriverView = cab->SelfRef();
        orbit->_tStationView = platform->SelfRef();
    }
    // Input and Screen outlive the fixture: without these resets a held key or the 1280-pixel
    // width would leak into later tests.
    void TearDown() override {
        EngineFixture::TearDown();
        Input::Reset();
        Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
    }

    GameObject& Point(const std::string& name, Vector3 at, Vector3 euler) {
        GameObject& point = world().CreateObject(name);
        point.transform().SetPosition(at);
        point.transform().SetEulerAngles(euler);
        return point;
    }
    // The show-case set-up: the orbiting camera looks at the point it circles.
    void LookAtOrbitCentre() { cab->transform().SetPosition(kOrbitCentre); }

    // Queues `events` and runs one frame.
    void Frame(const std::vector<InputEvent>& events = {}) {
        // Events queued together arrive in the same frame, which the two-finger tests rely on. An
        // empty list gives an idle frame.
        for (const InputEvent& event : events) {
            Input::Queue(event);
        }
        RunFrames(1);
    }
    Vector3 Angles() const { return orbit->transform().eulerAngles(); }
    Vector3 CameraAt() const { return orbit->transform().position(); }

    // Plain pointers to objects held by the world. A test that destroys one of them must not use
    // its pointer afterwards.
    GameObject* freeHand = nullptr;
    GameObject* cab = nullptr;
    GameObject* platform = nullptr;
    Camera* eye = nullptr;
    CameraTouchMovementControl* orbit = nullptr;
};

TEST_F(CameraTouchMovementControlTest, StartsOnTheOrbitCentreWithTheCamerasZoomAndTheMiddleHalfOfTheScreen) {
    struct Case {
        int width;
        float left, right;
    };
    // Whole-number quarters: 1001 / 4 is 250.
    for (const Case& c : {Case{1280, 320, 960}, Case{1001, 250, 751}}) {
        // The right limit is the width minus the whole-number quarter: 1001 - 250 is 751, whereas
        // three times the quarter would give 750.
        SCOPED_TRACE(c.width);
        Screen::SetSize(c.width, 720);
        // A second control joins the fixture's own on the same object, and Instance must name the
        // newer one.
        CameraTouchMovementControl& control = orbit->gameObject().AddComponent<CameraTouchMovementControl>();
        control._tFreeHandPos = freeHand->SelfRef();
        Frame();
        EXPECT_EQ(CameraTouchMovementControl::Instance.Get(), &control);
        EXPECT_EQ(control.touchLeftLimit, c.left);
        EXPECT_EQ(control.touchRightLimit, c.right);
        EXPECT_EQ(control.target.Get(), freeHand);
        // Removed before the next width, so that just one extra control exists at a time.
        world().Destroy(control);
    }
    EXPECT_FLOAT_EQ(orbit->fieldOfView, 50); // read from the camera, nothing pinched since
    EXPECT_FLOAT_EQ(eye->fieldOfView, 50);
}

TEST_F(CameraTouchMovementControlTest, OnlyADragThatBeginsStrictlyInsideTheMiddleHalfTurnsTheCamera) {
    // With the look-at point on the orbit centre, the look-at direction agrees with the orbit's
    // own angles, so a measured change comes from the drag alone.
    LookAtOrbitCentre();
    struct Case {
        const char* name;
        float fromX, toX; // over three frames: down at fromX, half-way, then toX
        bool turns;
    };
    const Case cases[] = {
        {"in the middle", 500, 700, true},
        {"from the left quarter into the middle", 100, 700, false},
        {"from the right quarter into the middle", 1200, 700, false},
        {"from the band's very edge", 320, 700, false},
    };
    int key = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new key for each round makes it a new finger, with its own starting place.
        ++key;
        Frame({InputEvent::TouchDown(key, {c.fromX, kMiddleY})});
        const float before = Angles().y;
        // The first case moves 100 pixels a frame, roughly 9.5 degrees, far above the 1-degree
        // threshold below. The second passes x = 400, inside the band, yet must not turn: where
        // the finger came down decides.
        Frame({InputEvent::TouchMove(key, {(c.fromX + c.toX) / 2, kMiddleY})});
        Frame({InputEvent::TouchMove(key, {c.toX, kMiddleY})});
        EXPECT_EQ(std::fabs(Turned(before, Angles().y)) > 1, c.turns);
        Frame({InputEvent::TouchUp(key, {c.toX, kMiddleY})});
        // At 0.95 a frame, 400 frames leave about a billionth of the turn, so nothing carries over
        // into the next case's measurement.
        RunFrames(400); // the turn dies away
        EXPECT_LT(std::fabs(orbit->xOffset), 1e-4f);
    }
}

TEST_F(CameraTouchMovementControlTest, DragTurnsAndTiltsAtTheResponseThenDiesAwayAfterRelease) {
    LookAtOrbitCentre();
    struct Case {
        const char* name;
        Vector2 drag;    // pixels in one frame
        int axis;        // Euler angle that moves: 1 heading, 0 tilt
        float firstTurn; // degrees in the drag's frame
        float inertia;   // per frame after release
    };
    const Case cases[] = {
        {"10 pixels right turns the heading", {10, 0}, 1, 0.95f, 0.95f},
        {"10 pixels left turns it back", {-10, 0}, 1, -0.95f, 0.95f},
        {"10 pixels down tilts the camera steeper", {0, -10}, 0, 0.9f, 0.9f},
        {"10 pixels up flattens it", {0, 10}, 0, -0.9f, 0.9f},
    };
    int key = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Tilt cases add up across rounds; starting from 45 again keeps the limits from cutting a
        // turn short.
        orbit->transform().SetEulerAngles({45, 0, 0});
        ++key;
        const Vector2 at{kMiddleX, kMiddleY};
        Frame({InputEvent::TouchDown(key, at)});
        // Read after the touch-down frame, so the difference covers the movement alone.
        Vector3 before = Angles();
        Frame({InputEvent::TouchMove(key, at + c.drag)});
        float turn = Turned(before[c.axis], Angles()[c.axis]);
        EXPECT_NEAR(turn, c.firstTurn, 1e-3f);
        // The two axes are 0 and 1, so 1 - axis is the other one: a straight drag must not leak
        // into it.
        EXPECT_NEAR(Turned(before[1 - c.axis], Angles()[1 - c.axis]), 0, 1e-3f);
        for (int frame = 0; frame < 5; ++frame) {
            before = Angles();
            // The finger lifts in the first of these frames, and the turn already shrinks there:
            // 0.95 degrees, then 0.9025, then about 0.857. Each frame is compared with the
            // measured turn before it.
            Frame(frame == 0 ? std::vector<InputEvent>{InputEvent::TouchUp(key, at + c.drag)}
                             : std::vector<InputEvent>{});
            const float next = Turned(before[c.axis], Angles()[c.axis]);
            EXPECT_NEAR(next, turn * c.inertia, 1e-3f) << "frame " << frame << " after the drag";
            turn = next;
        }
        RunFrames(300);
    }
}

TEST_F(CameraTouchMovementControlTest, TiltStaysBetweenItsLimitsHoweverFarTheFingerGoes) {
    LookAtOrbitCentre();
    struct Case {
        const char* name;
        float stepY; // pixels a frame
        float limit;
    };
    int key = 0;
    // 40 pixels a frame would tilt 3.6 degrees a frame: 15 frames are 54 degrees from 45.
    for (const Case& c : {Case{"dragging down", -40, 80}, Case{"dragging up", 40, 10}}) {
        SCOPED_TRACE(c.name);
        orbit->transform().SetEulerAngles({45, 0, 0});
        ++key;
        // The start leaves room for 15 steps of 40 pixels on the 720-pixel height: 680 runs down
        // to 80, and 40 runs up to 640.
        Vector2 at{kMiddleX, c.stepY < 0 ? 680.0f : 40.0f};
        Frame({InputEvent::TouchDown(key, at)});
        for (int frame = 0; frame < 45; ++frame) {
            if (frame < 15) {
                at.y += c.stepY;
                Frame({InputEvent::TouchMove(key, at)});
            } else {
                // Frame 15 lifts the finger and the remaining 29 let the inertia run on, which
                // must not push the tilt past its limit either.
                Frame(frame == 15 ? std::vector<InputEvent>{InputEvent::TouchUp(key, at)} : std::vector<InputEvent>{});
            }
            // Checked in every frame, because an overshoot that is corrected later would still
            // show on screen. Unlimited, the drags would reach 99 and -9 degrees.
            ASSERT_GE(Angles().x, 10 - 1e-3f) << "frame " << frame;
            ASSERT_LE(Angles().x, 80 + 1e-3f) << "frame " << frame;
        }
        EXPECT_NEAR(Angles().x, c.limit, 1e-3f);
        RunFrames(100);
    }
}

TEST_F(CameraTouchMovementControlTest, OrbitSitsAtTheDistanceFromItsCentreAndLooksAtTheCabPoint) {
    Frame();
    EXPECT_NEAR(glm::distance(CameraAt(), kOrbitCentre), 10, 1e-3f);
    const Vector3 toCab = glm::normalize(kCabAt - CameraAt());
    // A dot product above 0.9999 allows an error of about 0.8 degrees.
    EXPECT_GT(glm::dot(orbit->transform().forward(), toCab), 0.9999f);

    LookAtOrbitCentre();
    // The look-at in the first frame changed the angles, so the pose is set anew before the exact
    // place is computed.
    orbit->transform().SetEulerAngles({45, 0, 0});
    RunFrames(3);
    // Tilted down 45 degrees, heading 0: behind the centre along −Z and above it.
    const float side = 10 / std::sqrt(2.0f);
    const Vector3 expected = kOrbitCentre + Vector3(0, side, -side);
    EXPECT_NEAR(glm::distance(CameraAt(), expected), 0, 1e-3f);

    // Without a cab point the camera still circles its centre, unturned by any look-at.
    orbit->_tDriverView = {};
    orbit->transform().SetEulerAngles({30, 90, 0});
    Frame();
    EXPECT_NEAR(Turned(90, Angles().y), 0, 1e-3f);
    EXPECT_NEAR(Angles().x, 30, 1e-3f);
    EXPECT_NEAR(glm::distance(CameraAt(), kOrbitCentre), 10, 1e-3f);
    // Nor does a lost centre stop it: it keeps its place and still turns.
    world().Destroy(*freeHand);
    RunFrames(1);
    // Taken after a frame without the centre; the exact comparison at the end shows that the
    // position is then left alone while the drag still turns the heading.
    const Vector3 stoodAt = CameraAt();
    Frame({InputEvent::TouchDown(1, {kMiddleX, kMiddleY})});
    Frame({InputEvent::TouchMove(1, {kMiddleX + 10, kMiddleY})});
    EXPECT_NEAR(Turned(90, Angles().y), 0.95f, 1e-3f);
    EXPECT_EQ(CameraAt(), stoodAt);
}

TEST_F(CameraTouchMovementControlTest, TwoFingersInTheMiddleZoomWithinTheLimits) {
    struct Case {
        const char* name;
        float leftX, rightX;  // where the two fingers come down
        float spreadPerFrame; // pixels each finger moves outward a frame (negative: together)
        float firstChange;    // degrees of field of view in the first moving frame
        float settlesAt;
    };
    // Fingers 40 pixels farther apart make −40 × 0.1 × 0.9 = −3.6 degrees.
    const Case cases[] = {
        {"spreading zooms in down to the minimum", 560, 720, 20, -3.6f, 25},
        {"pinching zooms out up to the maximum", 400, 880, -20, 3.6f, 75},
        {"a finger outside the middle half zooms nothing", 200, 720, 20, 0, 50},
    };
    int key = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set on the control, not on the camera: in the orbit the control passes its own value to
        // the camera each frame.
        orbit->fieldOfView = 50;
        float left = c.leftX;
        float right = c.rightX;
        const int a = ++key;
        const int b = ++key;
        // Both fingers land without moving, which gives the first moving frame a gap to compare
        // with: 160 pixels grow to 200 in the spreading case.
        Frame({InputEvent::TouchDown(a, {left, kMiddleY}), InputEvent::TouchDown(b, {right, kMiddleY})});
        // Ten frames of 3.6 degrees would change the zoom by 36, so the limit 25 degrees away is
        // reached in the seventh. The fingers in the first two cases stay between 320 and 960
        // throughout and never cross.
        for (int frame = 0; frame < 10; ++frame) {
            left -= c.spreadPerFrame;
            right += c.spreadPerFrame;
            const float before = eye->fieldOfView;
            Frame({InputEvent::TouchMove(a, {left, kMiddleY}), InputEvent::TouchMove(b, {right, kMiddleY})});
            if (frame == 0) {
                EXPECT_NEAR(eye->fieldOfView - before, c.firstChange, 1e-3f);
            }
            ASSERT_GE(eye->fieldOfView, 25);
            ASSERT_LE(eye->fieldOfView, 75);
        }
        EXPECT_FLOAT_EQ(eye->fieldOfView, c.settlesAt);
        EXPECT_FLOAT_EQ(orbit->fieldOfView, c.settlesAt);
        Frame({InputEvent::TouchUp(a, {left, kMiddleY}), InputEvent::TouchUp(b, {right, kMiddleY})});
        RunFrames(2);
    }
}

TEST_F(CameraTouchMovementControlTest, CameraButtonAttachesToThePointOfTheMode) {
    struct Case {
        CAMERA_MODE mode;
        GameObject* expected; // null: the target stays (empty)
    };
    const Case cases[] = {
        {CAMERA_MODE::StationView, platform},
        {CAMERA_MODE::DriverView, cab},
        {CAMERA_MODE::FreeHand, freeHand},
        {CAMERA_MODE::InitialView, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        Frame();
        // Emptied first, so a target left from the previous case cannot pass for a new one, and
        // InitialView can be seen to assign nothing.
        orbit->target = {};
        orbit->eCAMERAMODE = c.mode;
        orbit->OnChangeCameraButtonClick();
        EXPECT_EQ(orbit->target.Get(), c.expected);
        // The next round's frame then runs in the orbit again.
        orbit->eCAMERAMODE = CAMERA_MODE::FreeHand;
    }
}

TEST_F(CameraTouchMovementControlTest, CameraButtonInFreeHandSnapsToTheOrbitCentreWithFieldOfView60) {
    LookAtOrbitCentre();
    Frame();
    // Any value other than 60 would do; it shows that the button really changes the zoom.
    orbit->fieldOfView = 30;
    Frame();
    ASSERT_FLOAT_EQ(eye->fieldOfView, 30);
    orbit->OnChangeCameraButtonClick();
    // Checked before another frame runs: the button itself moves the camera onto the centre, not
    // to 10 units from it.
    EXPECT_EQ(CameraAt(), kOrbitCentre);
    // A quaternion and its negative describe the same rotation, so the absolute value of the dot
    // product is compared with 1.
    EXPECT_NEAR(std::fabs(glm::dot(orbit->transform().rotation(), freeHand->transform().rotation())), 1, 1e-5f);
    EXPECT_FLOAT_EQ(eye->fieldOfView, 60);
    Frame(); // the orbit takes over again, and the zoom stays where the button put it
    EXPECT_FLOAT_EQ(eye->fieldOfView, 60);
    EXPECT_NEAR(glm::distance(CameraAt(), kOrbitCentre), 10, 1e-3f);
}

TEST_F(CameraTouchMovementControlTest, FixedViewsSitAtTheirPointWithFieldOfView60WhateverTheFingersDo) {
    struct Case {
        CAMERA_MODE mode;
        GameObject* point;
    };
    const Case cases[] = {
        {CAMERA_MODE::DriverView, cab},
        {CAMERA_MODE::StationView, platform},
    };
    Frame();
    // Differs from both the camera's 50 and the fixed views' 60, so the last check can tell which
    // value came back.
    orbit->fieldOfView = 45; // the player's zoom in the orbit
    int key = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        const GameObject& point = *c.point;
        orbit->eCAMERAMODE = c.mode;
        orbit->OnChangeCameraButtonClick();
        ++key;
        // The offset of 100 keeps the second finger's key apart from the first fingers' keys, 1
        // and 2.
        Frame({InputEvent::TouchDown(key, {kMiddleX, kMiddleY}), InputEvent::TouchDown(key + 100, {700, kMiddleY})});
        for (int frame = 0; frame < 5; ++frame) {
            const float x = kMiddleX + 30 * static_cast<float>(frame + 1);
            Frame({InputEvent::TouchMove(key, {x, kMiddleY}), InputEvent::TouchMove(key + 100, {700 + x, kMiddleY})});
            EXPECT_EQ(CameraAt(), point.transform().position());
            EXPECT_NEAR(std::fabs(glm::dot(orbit->transform().rotation(), point.transform().rotation())), 1, 1e-5f);
            EXPECT_FLOAT_EQ(eye->fieldOfView, 60);
        }
        // A drag during a fixed view must not be stored up, or the camera would swing on its
        // return to the orbit.
        EXPECT_FLOAT_EQ(orbit->xOffset, 0);
        Frame({InputEvent::TouchUp(key, {0, 0}), InputEvent::TouchUp(key + 100, {0, 0})});
    }
    // Back in the orbit, the zoom the player had returns.
    orbit->eCAMERAMODE = CAMERA_MODE::FreeHand;
    Frame();
    // In a fixed view the 60 goes to the camera while the control keeps its own value; the button
    // in FreeHand, by contrast, replaces the zoom for good.
    EXPECT_FLOAT_EQ(eye->fieldOfView, 45);
}

TEST_F(CameraTouchMovementControlTest, KeysWAndSMoveTheOrbitCentreAlongTheWorldsZ) {
    LookAtOrbitCentre();
    Frame();
    struct Case {
        const char* key;
        int frames;
        float dz;
    };
    for (const Case& c : {Case{"w", 3, 0.3f}, Case{"s", 2, -0.2f}}) {
        SCOPED_TRACE(c.key);
        const Vector3 centre = freeHand->transform().position();
        Frame({InputEvent::KeyDown(c.key)});
        // The key-down frame already moves the centre and the key-up frame does not, so W counts 1
        // + 2 frames of 0.1, which makes 0.3.
        RunFrames(c.frames - 1);
        Frame({InputEvent::KeyUp(c.key)});
        const Vector3 moved = freeHand->transform().position() - centre;
        EXPECT_NEAR(moved.x, 0, 1e-5f);
        EXPECT_NEAR(moved.y, 0, 1e-5f);
        EXPECT_NEAR(moved.z, c.dz, 1e-4f);
        // The camera goes with it.
        EXPECT_NEAR(glm::distance(CameraAt(), freeHand->transform().position()), 10, 1e-3f);
    }
    // W wins when both are held.
    Frame({InputEvent::KeyDown("w"), InputEvent::KeyDown("s")});
    // Read with both keys already held, so the next frame alone is measured: S would give -0.1,
    // and keys that cancel out would give 0.
    const float z = freeHand->transform().position().z;
    Frame();
    EXPECT_NEAR(freeHand->transform().position().z - z, 0.1f, 1e-4f);
}

} // namespace
} // namespace cr
