#pragma once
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
#include "platform/tween/TweenSystem.h"
#include "play/TrainMovementScript.h"
#include "state/GlobalVariables.h"
#include "support/EngineFixture.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace cr::test {

// The real scene of a shipped level with a signal on its main line and the catalogue's first
// train, a steam engine, played up to the end of its opening flight; the train can then be set
// down anywhere near the signal.
class SignalLevelFixture : public EngineFixture {
protected:
    void StartLevel(int level, const std::string& signalName) {
        static std::shared_ptr<const LevelCatalogue> shipped =
            std::make_shared<const LevelCatalogue>(LevelCatalogue::LoadShipped());
        Screen::SetSize(1280, 720);
        engine->AddSystem(MakePhysicsSystem());
        engine->AddSystem(MakeTweenSystem());
        GameplayScenes::Register(shipped);
        GlobalVariables::iCurrentLevel = level;
        GlobalVariables::i_CurrentTrainSelected = 0;
        ASSERT_TRUE(engine->Start(SceneNameOf(shipped->FindLevel(level).level->theme)));
        for (int frame = 0; frame < 600 && GlobalVariables::mGameState != eGAME_STATE::GamePlay; ++frame) {
            RunFrames(1);
        }
        ASSERT_EQ(GlobalVariables::mGameState, eGAME_STATE::GamePlay);
        signal = world().Find(signalName);
        ASSERT_NE(signal, nullptr) << signalName;
    }
    void TearDown() override {
        EngineFixture::TearDown();
        GlobalVariables::mGameState = eGAME_STATE::InitialDelay;
        GlobalVariables::iCurrentLevel = 1;
    }

    static GameObject* FindUnder(Transform& node, const std::string& name) {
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
    // A part of the signal's model.
    GameObject& Part(const std::string& name) {
        GameObject* part = FindUnder(signal->transform(), name);
        EXPECT_NE(part, nullptr) << name;
        return *part;
    }

    // The track from beside the signal: path distance grows against the way of travel
    // (`direction` −1) or with it (+1).
    RailPath TrackFromSignal(float metres, int direction) {
        const RailNetwork& rails = PhysicsWorld::Current().rails();
        const RailNetwork::Nearest at = rails.FindNearest(signal->transform().position());
        EXPECT_NE(at.piece, nullptr);
        RailPath path;
        path.Reset(*at.piece, at.distanceAlong, direction, 0);
        path.Cover(metres, rails);
        return path;
    }
    // +1 when the signal stands right of the track, −1 when left of it.
    float Side() {
        const RailPath::Pose beside = TrackFromSignal(1, +1).Evaluate(0);
        const Vector3 right = glm::cross(Vector3(0, 1, 0), beside.forward);
        return glm::dot(signal->transform().position() - beside.point, right) > 0 ? 1.0f : -1.0f;
    }

    RailConsist& Consist() { return *TrainMovementScript::Instance->gameObject().GetComponent<RailConsist>(); }

    // Sets the player train's front down `metres` before the signal, facing it, or with a
    // negative `metres` that far past it; `towardsSignal` false turns it the other way. Then lets
    // `frames` frames run (the chase camera settles in 240).
    void PlaceTrain(float metres, bool towardsSignal = true, int frames = 240) {
        const bool before = metres >= 0;
        const RailPath::Pose pose = TrackFromSignal(std::abs(metres), before ? -1 : +1).Evaluate(std::abs(metres));
        // The pose's forward points away from the signal.
        ASSERT_TRUE(Consist().PlaceOnNearestTrack(pose.point, towardsSignal ? -pose.forward : pose.forward));
        RunFrames(frames);
    }

    GameObject* signal = nullptr;
};

} // namespace cr::test
