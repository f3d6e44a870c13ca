#pragma once
#include "content/look/SceneLook.h"
#include "content/look/Scenery.h"
#include "content/look/TrackChords.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneRegistry.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/RailPiece.h"
#include "platform/tween/TweenSystem.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace cr::test {

// Visits `node`'s object and everything under it, parents before their children.
inline void WalkTree(Transform& node, const std::function<void(GameObject&)>& visit) {
    visit(node.gameObject());
    for (Transform* child : node.children()) {
        WalkTree(*child, visit);
    }
}

// The distance in plan from a point to the nearest rail chord of every track piece under a
// level's root, metres: how far a scenery item stands from the line.
class TrackDistance {
public:
    explicit TrackDistance(Transform& root) {
        WalkTree(root, [this](GameObject& object) {
            if (const RailPiece* piece = object.GetComponent<RailPiece>()) {
                for (const TrackChords::Chord& chord : TrackChords::OfPiece(*piece)) {
                    chords_.push_back(chord);
                }
            }
        });
    }
    bool empty() const { return chords_.empty(); }
    const std::vector<TrackChords::Chord>& chords() const { return chords_; }
    float operator()(const Vector3& point) const {
        float nearest = 1e9f;
        for (const TrackChords::Chord& chord : chords_) {
            nearest = std::min(nearest, Scenery::DistanceTo({chord.start, chord.end, 0.0f}, point));
        }
        return nearest;
    }

private:
    std::vector<TrackChords::Chord> chords_;
};

// A running scene with nothing but a theme's sun and look, so that models can be dressed from
// its kit the way a gameplay scene dresses them. Call StartLookScene from SetUp.
class SceneLookFixture : public EngineFixture {
protected:
    void StartLookScene(LevelTheme theme) {
        engine->AddSystem(MakePhysicsSystem());
        engine->AddSystem(MakeTweenSystem());
        SceneRegistry::Register("Look", 0, [theme](Scene& scene) { SceneLook::MakeSun(scene, theme); });
        ASSERT_TRUE(engine->Start("Look"));
        RunFrames(1);
        kit = SceneLook::Find(world().scenes().activeScene());
        ASSERT_NE(kit, nullptr);
    }

    const SceneLook::Kit* kit = nullptr;
};

} // namespace cr::test
