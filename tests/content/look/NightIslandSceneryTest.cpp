#include "content/look/NightIslandScenery.h"
#include "content/level/LevelCatalogue.h"
#include "content/scenes/GameplayScenes.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/TweenSystem.h"
#include "state/GlobalVariables.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace cr::test {
namespace {

const std::string kLevels = std::string(CAB_RIDE_TEST_DIR) + "/content/look/looknight-levels";

std::vector<GameObject*> ChildrenNamed(GameObject& parent, const std::string& name) {
    std::vector<GameObject*> found;
    for (Transform* child : parent.transform().children()) {
        if (child->gameObject().name() == name) {
            found.push_back(&child->gameObject());
        }
    }
    return found;
}

// The material of the first renderer at or under `object`.
const Material* MaterialUnder(GameObject& object, const std::string& part) {
    for (Transform* child : object.transform().children()) {
        if (child->gameObject().name() == part) {
            if (const MeshRenderer* renderer = child->gameObject().GetComponent<MeshRenderer>()) {
                return renderer->sharedMaterial().get();
            }
        }
    }
    return nullptr;
}

class NightIslandSceneryTest : public EngineFixture {
protected:
    void TearDown() override {
        GlobalVariables::iCurrentLevel = 1;
        GlobalVariables::mGameState = eGAME_STATE::InitialDelay;
        EngineFixture::TearDown();
    }
};

// The night level's scene: an island whose sea stays off the line, a village with lit windows,
// jetties with boats, a sky of stars and a moon that rides with the camera out of the fog, and
// the player's head-lights reaching further than by day.
TEST_F(NightIslandSceneryTest, TheIslandVillageSeaAndSkyOfTheNightLevel) {
    auto catalogue = std::make_shared<const LevelCatalogue>(LevelCatalogue::LoadFolder(kLevels));
    ASSERT_TRUE(catalogue->problems().empty()) << catalogue->problems().front();
    engine->AddSystem(MakePhysicsSystem());
    engine->AddSystem(MakeTweenSystem());
    GameplayScenes::Register(catalogue);
    GlobalVariables::iCurrentLevel = 21;
    ASSERT_TRUE(engine->Start("GreenIland_theme"));
    RunFrames(2);
    GameObject* scenery = world().Find("Scenery");
    ASSERT_NE(scenery, nullptr);

    // The sea: four sheets round the island, all below nothing of the line.
    const std::vector<GameObject*> sea = ChildrenNamed(*scenery, "Sea");
    ASSERT_EQ(sea.size(), 4u);
    GameObject* track = world().Find("Track");
    ASSERT_NE(track, nullptr);
    std::vector<Vector3> rails;
    std::vector<Transform*> open = {&track->transform()};
    while (!open.empty()) {
        Transform* node = open.back();
        open.pop_back();
        rails.push_back(node->position());
        open.insert(open.end(), node->children().begin(), node->children().end());
    }
    EXPECT_GT(rails.size(), 3u);
    for (const Vector3& rail : rails) {
        for (const GameObject* sheet : sea) {
            const MeshRenderer* renderer = sheet->GetComponent<MeshRenderer>();
            const Vector3 centre = sheet->transform().position();
            const Vector3 half = renderer->mesh()->size * 0.5f;
            const bool under = std::abs(rail.x - centre.x) < half.x && std::abs(rail.z - centre.z) < half.z;
            EXPECT_FALSE(under) << "the sea covers the line at " << rail.x << ", " << rail.z;
        }
    }
    EXPECT_FALSE(ChildrenNamed(*scenery, "Beach").empty());
    EXPECT_FALSE(ChildrenNamed(*scenery, "FarIsland").empty());
    const std::vector<GameObject*> jetties = ChildrenNamed(*scenery, "Jetty");
    EXPECT_FALSE(jetties.empty());
    for (GameObject* jetty : jetties) {
        EXPECT_EQ(ChildrenNamed(*jetty, "Boat").size(), 1u);
    }

    // The village: houses, most windows lit with one shared glowing material.
    const std::vector<GameObject*> houses = ChildrenNamed(*scenery, "House");
    EXPECT_GE(houses.size(), 10u);
    int lit = 0;
    int windows = 0;
    const Material* litWindow = nullptr;
    for (GameObject* house : houses) {
        for (GameObject* window : ChildrenNamed(*house, "HouseWindow")) {
            const Material* material = window->GetComponent<MeshRenderer>()->sharedMaterial().get();
            ++windows;
            if (material->emissive) {
                ++lit;
                EXPECT_TRUE(!litWindow || litWindow == material) << "one material for every lit window";
                litWindow = material;
            }
        }
        EXPECT_NE(MaterialUnder(*house, "HouseRoof"), nullptr);
    }
    EXPECT_GT(lit, windows / 2);
    EXPECT_LT(lit, windows) << "some windows are dark";

    // The sky: the stars and the moon glow out of the fog and ride with the camera.
    GameObject* sky = world().Find("NightSky");
    ASSERT_NE(sky, nullptr);
    const std::vector<GameObject*> stars = ChildrenNamed(*sky, "Star");
    EXPECT_EQ(stars.size(), static_cast<std::size_t>(NightIslandScenery::kStarCount));
    const std::vector<GameObject*> moon = ChildrenNamed(*sky, "Moon");
    ASSERT_EQ(moon.size(), 1u);
    for (GameObject* object : {stars.front(), moon.front()}) {
        const Material& material = *object->GetComponent<MeshRenderer>()->sharedMaterial();
        EXPECT_TRUE(material.emissive) << object->name();
        EXPECT_FALSE(material.inFog) << object->name();
    }
    GameObject* camera = world().Find("MainCamera");
    ASSERT_NE(camera, nullptr);
    RunFrames(30);
    EXPECT_LT(glm::length(sky->transform().position() - camera->transform().position()), 5.0f);
    // Far out, yet inside what the camera draws.
    const float distance = glm::length(stars.front()->transform().position() - camera->transform().position());
    EXPECT_NEAR(distance, NightIslandScenery::kSkyDistance, 2.0f);

    // The player's head-lights: the night's long beam, dipped to the rails.
    int headLights = 0;
    for (const Light* light : Light::All(world())) {
        if (light->kind == Light::Kind::Spot) {
            ++headLights;
            EXPECT_GT(light->range, 100.0f);
            EXPECT_GT(light->transform().localEulerAngles().x, 0.5f) << "dipped";
        }
    }
    EXPECT_GE(headLights, 2);
}

} // namespace
} // namespace cr::test
