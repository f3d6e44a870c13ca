#pragma once
#include "content/trains/TrainBuilder.h"
#include "content/trains/TrainCatalogue.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneRegistry.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/RailConsist.h"
#include "platform/physics/RailRunBuilder.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/TweenSystem.h"
#include "play/GamePlayManager.h"
#include "play/TrainMovementScript.h"
#include "state/GlobalVariables.h"
#include "support/EngineFixture.h"
#include "world/LevelEnabler.h"

#include <functional>
#include <vector>

namespace cr::test {

// A running scene with physics and tweens, a gameplay manager, a long straight track heading +Z
// and a train from the catalogue standing on it; the game state is GamePlay.
class TrainFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine->AddSystem(MakePhysicsSystem());
        engine->AddSystem(MakeTweenSystem());
        SceneRegistry::Register("TrainTest", 0, [](Scene&) {});
        ASSERT_TRUE(engine->Start("TrainTest"));
        manager = &world().CreateObject("GamePlayManager").AddComponent<GamePlayManager>();
        GameObject& line = world().CreateObject("Line");
        RailRunBuilder::Options options;
        options.colliders = false;
        RailRunBuilder::Build(line, std::vector<RailSegment>(40, RailSegment::Straight(100)), options);
    }

    // Builds the catalogue's train `index` with its front 100 m down the track and lets it start.
    void MakeTrain(int index = 1) {
        train = &TrainBuilder::Build(world(), TrainCatalogue::At(index), {0, 0, 100}, Quaternion(1, 0, 0, 0));
        movement = train->GetComponent<TrainMovementScript>();
        consist = train->GetComponent<RailConsist>();
        RunFrames(1);
        GlobalVariables::mGameState = eGAME_STATE::GamePlay;
    }

    int Figure() const { return static_cast<int>(movement->m_fTrainSpeed); }

    // Runs frames until `done` holds or `seconds` of game time pass; the seconds it took, or −1.
    double RunUntil(const std::function<bool()>& done, double seconds) {
        const double start = Time::time();
        while (Time::time() - start < seconds) {
            RunFrames(1);
            if (done()) {
                return Time::time() - start;
            }
        }
        return -1;
    }
    void RunSeconds(double seconds) { RunFrames(static_cast<int>(seconds * 60 + 0.5)); }

    GamePlayManager* manager = nullptr;
    GameObject* train = nullptr;
    TrainMovementScript* movement = nullptr;
    RailConsist* consist = nullptr;
};

} // namespace cr::test
