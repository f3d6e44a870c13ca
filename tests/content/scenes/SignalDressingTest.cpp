/*
 * Checks how a signal looks in a running level by turning model boxes into screen rectangles and
 * comparing those. The fixture starts the level named by the test parameter, and the helpers then
 * place the train and project a part's corners through the main camera. One test uses them to
 * check that the signal's head is large enough, inside the picture and uncovered; the other works
 * in world space and drives the signal's controller from stop to clear. Screen boxes hold only for
 * the train position at which they were taken.
 */
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Rect.h"
#include "platform/ui/RectTransform.h"
#include "play/TrainMovementScript.h"
#include "state/GlobalVariables.h"
#include "support/SignalLevelFixture.h"
#include "world/TrainSignalController.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <ostream>
#include <string>

namespace cr::test {
namespace {

// A rectangle on the screen, pixels.
struct ScreenBox {
    // The limits start inside out, so the first point added sets all four, and a box without
    // points overlaps nothing. The maxima need lowest(), since min() of a float is the smallest
    // positive value.
    float minX = std::numeric_limits<float>::max();
    float minY = std::numeric_limits<float>::max();
    float maxX = std::numeric_limits<float>::lowest();
    float maxY = std::numeric_limits<float>::lowest();
    void Add(const Vector3& p) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    // Strict comparisons let boxes that merely share an edge pass as separate: for x ranges 0 to
    // 10 and 10 to 20, the test 10 < 10 fails.
    bool Overlaps(const ScreenBox& o) const { return minX < o.maxX && o.minX < maxX && minY < o.maxY && o.minY < maxY; }
};

struct SignalCase {
    int level;
    const char* signal;
};
// GoogleTest finds this by argument-dependent lookup and uses it to print the parameter in its
// messages.
void PrintTo(const SignalCase& c, std::ostream* out) {
    *out << "level " << c.level << " " << c.signal;
}

// Level 8's signal stands left of the track, level 7's right of it.
class SignalDressingTest : public SignalLevelFixture, public ::testing::WithParamInterface<SignalCase> {
protected:
    void SetUp() override {
        SignalLevelFixture::SetUp();
        StartLevel(GetParam().level, GetParam().signal);
    }

    // Puts the train's front `metres` before the signal and lets the default chase camera settle.
    void TrainBeforeSignal(float metres) {
        PlaceTrain(metres);
        ASSERT_EQ(GlobalVariables::mCameraMode, e_CAMERA_MODE::FreeHandView);
    }

    // Where the corners of a part's model box are seen through the main camera.
    ScreenBox SeenBox(GameObject& part) {
        const Camera& camera = *world().Find("MainCamera")->GetComponent<Camera>();
        const MeshRenderer* model = part.GetComponent<MeshRenderer>();
        EXPECT_NE(model, nullptr) << part.name();
        const Vector3 half = model->mesh()->size * 0.5f;
        ScreenBox box;
        for (float x : {-1.0f, 1.0f}) {
            for (float y : {-1.0f, 1.0f}) {
                for (float z : {-1.0f, 1.0f}) {
                    // The signs pick one of eight corners around the model's origin: a size of (2,
                    // 4, 6) gives (±1, ±2, ±3). The upright rectangle around their projections can
                    // be larger than the part's outline, so a check that finds no overlap is on
                    // the strict side.
                    const Vector3 corner = part.transform().TransformPoint(Vector3(x, y, z) * half);
                    const Vector3 seen = camera.WorldToScreenPoint(corner);
                    // A point behind the camera has no meaningful screen position and would spoil
                    // the box.
                    EXPECT_GT(seen.z, camera.nearClipPlane) << part.name() << " is behind the camera";
                    box.Add(seen);
                }
            }
        }
        return box;
    }
};

TEST_P(SignalDressingTest, TheHeadIsTallOnScreenFromBrakingDistanceAndNoPartOfTheSteamEngineHidesIt) {
    TrainBeforeSignal(150);
    // The lamp board's top and bottom edge, seen through the camera's own screen mapping.
    const Camera& camera = *world().Find("MainCamera")->GetComponent<Camera>();
    GameObject& board = Part("LampBackboard");
    const float halfHeight = board.GetComponent<MeshRenderer>()->mesh()->size.y * 0.5f;
    const Vector3 top = camera.WorldToScreenPoint(board.transform().TransformPoint({0, halfHeight, 0}));
    const Vector3 bottom = camera.WorldToScreenPoint(board.transform().TransformPoint({0, -halfHeight, 0}));
    // The 150 m to the signal plus about 10 m gives 160, so depths from 145 to 175 pass.
    EXPECT_NEAR(top.z, 160, 15) << "the camera rides about 10 m behind the train's front";
    EXPECT_GE(top.y - bottom.y, 8.0f);

    // The head (board and arm) lies inside the picture, and nothing of the engine covers it.
    ScreenBox head = SeenBox(board);
    const ScreenBox arm = SeenBox(Part("ArmBlade"));
    // Two opposite corners are enough to merge the arm's box; Add ignores z.
    head.Add({arm.minX, arm.minY, 0});
    head.Add({arm.maxX, arm.maxY, 0});
    EXPECT_GT(head.minX, 0);
    EXPECT_LT(head.maxX, 1280);
    EXPECT_GT(head.minY, 0);
    EXPECT_LT(head.maxY, 720);
    Transform& train = TrainMovementScript::Instance->transform();
    int engineParts = 0;
    for (const char* name : {"Chimney", "ChimneyCap", "SteamDome", "Boiler", "Smokebox"}) {
        GameObject* part = FindUnder(train, name);
        ASSERT_NE(part, nullptr) << name << ": the first train is a steam engine";
        ++engineParts;
        EXPECT_FALSE(SeenBox(*part).Overlaps(head)) << name << " hides the signal";
    }
    EXPECT_EQ(engineParts, 5);

    // The read-out of the next signal, beside the speed-limit sign, never covers the signal it
    // tells of as the train comes up to it.
    for (float metres : {150.0f, 100.0f, 60.0f}) {
        // The camera follows the train, so the signal's boxes are taken afresh at each distance.
        TrainBeforeSignal(metres);
        ScreenBox seen = SeenBox(board);
        const ScreenBox blade = SeenBox(Part("ArmBlade"));
        seen.Add({blade.minX, blade.minY, 0});
        seen.Add({blade.maxX, blade.maxY, 0});
        GameObject* pill = world().Find("SignalAheadPill");
        ASSERT_NE(pill, nullptr) << metres << " m: the read-out is shown";
        const Rect rect = pill->GetComponent<RectTransform>()->worldRect();
        ScreenBox readout;
        readout.Add({rect.min.x, rect.min.y, 0});
        readout.Add({rect.max.x, rect.max.y, 0});
        EXPECT_FALSE(readout.Overlaps(seen)) << metres << " m";
    }
}

TEST_P(SignalDressingTest, TheArmLiesLevelAwayFromTheTrackForStopAndStandsUprightForClear) {
    GameObject& pivot = Part("ArmMount");
    GameObject& blade = Part("ArmBlade");
    const Vector3 away = signal->transform().rotation() * Vector3(Side(), 0, 0);
    // Positions are read at each call, so the same lambda serves before and after the arm moves.
    auto bladeDirection = [&] { return glm::normalize(blade.transform().position() - pivot.transform().position()); };

    TrainSignalController& controller = *signal->GetComponent<TrainSignalController>();
    ASSERT_EQ(controller.mCurrentSignal, e_TRAIN_SIGNAL::Red);
    EXPECT_NEAR(bladeDirection().y, 0, 0.01f) << "stop: level";
    // The dot product of two unit vectors is the cosine of their angle, so 0.99 allows about 8
    // degrees.
    EXPECT_GT(glm::dot(bladeDirection(), away), 0.99f) << "stop: reaching away from the track";

    controller.SetSignaltoRed();
    // Set after the call above, so that this value stands whatever the call does to the timer.
    controller.mf_Timer = controller.mf_TargetTime; // the next frame's time clears it
    RunFrames(60);
    ASSERT_EQ(controller.mCurrentSignal, e_TRAIN_SIGNAL::Green);
    EXPECT_GT(bladeDirection().y, 0.99f) << "clear: upright";
}

// The signal's name becomes the test name's suffix, so it must be unique here and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(LeftAndRight, SignalDressingTest,
                         ::testing::Values(SignalCase{8, "CoyoteSignal"}, SignalCase{7, "DuneSignal"}),
                         [](const ::testing::TestParamInfo<SignalCase>& info) { return info.param.signal; });

} // namespace
} // namespace cr::test
