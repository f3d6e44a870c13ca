#include "content/level/LevelCatalogue.h"
#include "content/scenes/GameplayScenes.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/input/Screen.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RailConsist.h"
#include "platform/physics/RailNetwork.h"
#include "platform/physics/RailPath.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Rect.h"
#include "platform/ui/RectTransform.h"
#include "play/TrainMovementScript.h"
#include "state/GlobalVariables.h"
#include "support/EngineFixture.h"
#include "world/TrainSignalController.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>

namespace cr::test {
namespace {

// A rectangle on the screen, pixels.
struct ScreenBox {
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
    bool Overlaps(const ScreenBox& o) const { return minX < o.maxX && o.minX < maxX && minY < o.maxY && o.minY < maxY; }
};

GameObject* FindUnder(Transform& node, const std::string& name) {
    if (node.gameObject().name() == name) {
        return &node.gameObject();
    }
    for (Transform* child : node.children()) {
        if (GameObject* found = FindUnder(*child, name)) {
            return found;
        }
    }
    return nullptr;
}

struct SignalCase {
    int level;
    const char* signal;
};

// The real scene of a level with a signal on its main line (level 8's stands left of the track,
// level 7's right of it) with the catalogue's first train, a steam engine, played up to the end
// of its opening flight.
class SignalDressingTest : public EngineFixture, public ::testing::WithParamInterface<SignalCase> {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        static std::shared_ptr<const LevelCatalogue> shipped =
            std::make_shared<const LevelCatalogue>(LevelCatalogue::LoadShipped());
        Screen::SetSize(1280, 720);
        engine->AddSystem(MakePhysicsSystem());
        engine->AddSystem(MakeTweenSystem());
        GameplayScenes::Register(shipped);
        GlobalVariables::iCurrentLevel = GetParam().level;
        GlobalVariables::i_CurrentTrainSelected = 0;
        ASSERT_TRUE(engine->Start(SceneNameOf(shipped->FindLevel(GetParam().level).level->theme)));
        for (int frame = 0; frame < 600 && GlobalVariables::mGameState != eGAME_STATE::GamePlay; ++frame) {
            RunFrames(1);
        }
        ASSERT_EQ(GlobalVariables::mGameState, eGAME_STATE::GamePlay);
        signal = world().Find(GetParam().signal);
        ASSERT_NE(signal, nullptr);
    }
    void TearDown() override {
        EngineFixture::TearDown();
        GlobalVariables::mGameState = eGAME_STATE::InitialDelay;
        GlobalVariables::iCurrentLevel = 1;
    }

    GameObject& Part(const std::string& name) {
        GameObject* part = FindUnder(signal->transform(), name);
        EXPECT_NE(part, nullptr) << name;
        return *part;
    }

    // The track back from beside the signal: path distance grows against the way of travel.
    RailPath TrackBack(float metres) {
        const RailNetwork& rails = PhysicsWorld::Current().rails();
        const RailNetwork::Nearest at = rails.FindNearest(signal->transform().position());
        EXPECT_NE(at.piece, nullptr);
        RailPath back;
        back.Reset(*at.piece, at.distanceAlong, -1, 0);
        back.Cover(metres, rails);
        return back;
    }
    // +1 when the signal stands right of the track, −1 when left of it.
    float Side() {
        const RailPath::Pose beside = TrackBack(1).Evaluate(0);
        const Vector3 right = glm::cross(Vector3(0, 1, 0), -beside.forward);
        return glm::dot(signal->transform().position() - beside.point, right) > 0 ? 1.0f : -1.0f;
    }

    // Puts the player train's front `metres` before the signal along the main line, then lets
    // the default chase camera settle behind it.
    void TrainBeforeSignal(float metres) {
        const RailPath::Pose pose = TrackBack(metres).Evaluate(metres);
        RailConsist* consist = TrainMovementScript::Instance->gameObject().GetComponent<RailConsist>();
        ASSERT_NE(consist, nullptr);
        ASSERT_TRUE(consist->PlaceOnNearestTrack(pose.point, -pose.forward));
        RunFrames(240);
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
                    const Vector3 corner = part.transform().TransformPoint(Vector3(x, y, z) * half);
                    const Vector3 seen = camera.WorldToScreenPoint(corner);
                    EXPECT_GT(seen.z, camera.nearClipPlane) << part.name() << " is behind the camera";
                    box.Add(seen);
                }
            }
        }
        return box;
    }

    GameObject* signal = nullptr;
};

TEST_P(SignalDressingTest, TheHeadIsTallOnScreenFromBrakingDistanceAndNoPartOfTheSteamEngineHidesIt) {
    TrainBeforeSignal(150);
    // The lamp board's top and bottom edge, seen through the camera's own screen mapping.
    const Camera& camera = *world().Find("MainCamera")->GetComponent<Camera>();
    GameObject& board = Part("LampBackboard");
    const float halfHeight = board.GetComponent<MeshRenderer>()->mesh()->size.y * 0.5f;
    const Vector3 top = camera.WorldToScreenPoint(board.transform().TransformPoint({0, halfHeight, 0}));
    const Vector3 bottom = camera.WorldToScreenPoint(board.transform().TransformPoint({0, -halfHeight, 0}));
    EXPECT_NEAR(top.z, 160, 15) << "the camera rides about 10 m behind the train's front";
    EXPECT_GE(top.y - bottom.y, 8.0f);

    // The head (board and arm) lies inside the picture, and nothing of the engine covers it.
    ScreenBox head = SeenBox(board);
    const ScreenBox arm = SeenBox(Part("ArmBlade"));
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
    auto bladeDirection = [&] { return glm::normalize(blade.transform().position() - pivot.transform().position()); };

    TrainSignalController& controller = *signal->GetComponent<TrainSignalController>();
    ASSERT_EQ(controller.mCurrentSignal, e_TRAIN_SIGNAL::Red);
    EXPECT_NEAR(bladeDirection().y, 0, 0.01f) << "stop: level";
    EXPECT_GT(glm::dot(bladeDirection(), away), 0.99f) << "stop: reaching away from the track";

    controller.SetSignaltoRed();
    controller.mf_Timer = controller.mf_TargetTime; // the next frame's time clears it
    RunFrames(60);
    ASSERT_EQ(controller.mCurrentSignal, e_TRAIN_SIGNAL::Green);
    EXPECT_GT(bladeDirection().y, 0.99f) << "clear: upright";
}

INSTANTIATE_TEST_SUITE_P(LeftAndRight, SignalDressingTest,
                         ::testing::Values(SignalCase{8, "CoyoteSignal"}, SignalCase{7, "DuneSignal"}),
                         [](const ::testing::TestParamInfo<SignalCase>& info) { return info.param.signal; });

} // namespace
} // namespace cr::test
