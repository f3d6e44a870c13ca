#include "content/SceneLookFixture.h"
#include "content/level/LevelCatalogue.h"
#include "content/look/Scenery.h"
#include "content/look/TrackChords.h"
#include "content/scenes/LevelRootBuilder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneRegistry.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RailPiece.h"
#include "platform/render/MeshRenderer.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace cr::test {
namespace {

const std::string kLevels = std::string(CAB_RIDE_TEST_DIR) + "/content/look/lookday-levels";

class CountrysideSceneryTest : public EngineFixture {
protected:
    // Builds the countryside level of the look's own folder and returns its root.
    GameObject& BuildLevel() {
        static const LevelCatalogue catalogue = LevelCatalogue::LoadFolder(kLevels);
        const LevelDefinition* level = catalogue.FindLevel(41).level;
        EXPECT_NE(level, nullptr) << "level 41 in " << kLevels;
        GameObject* root = nullptr;
        SceneRegistry::Register("Countryside", 0, [&](Scene& scene) {
            if (level) {
                root = &LevelRootBuilder::Build(scene, *level);
            }
        });
        EXPECT_TRUE(engine->Start("Countryside"));
        RunFrames(1);
        EXPECT_NE(root, nullptr);
        return *root;
    }
};

// The countryside is dressed with its own kinds of item (fields, trees, villages, fences, hills,
// clouds), villages gather around the stations and crossings, nothing stands on the line, and
// all of it shares a handful of materials.
TEST_F(CountrysideSceneryTest, FieldsTreesVillagesAndFencesStayClearOfTheLineOnSharedMaterials) {
    GameObject& root = BuildLevel();
    Transform* scenery = root.transform().Find("Scenery");
    ASSERT_NE(scenery, nullptr);

    const TrackDistance distanceToLine(root.transform());
    ASSERT_FALSE(distanceToLine.empty());

    std::map<std::string, int> kinds;
    std::vector<Vector3> houses;
    for (Transform* item : scenery->children()) {
        const std::string& name = item->gameObject().name();
        ++kinds[name];
        if (name == "House" || name == "Church") {
            houses.push_back(item->position());
        }
        if (name != "Cloud") {
            EXPECT_GE(distanceToLine(item->position()), Scenery::kClearance) << name;
        }
    }
    for (const char* kind : {"Field", "Tree", "House", "Church", "Fence", "Hill", "Cloud"}) {
        EXPECT_GT(kinds[kind], 0) << kind;
    }
    EXPECT_GT(kinds["Field"], 20) << "a patchwork, not a field or two";
    EXPECT_GT(kinds["Fence"], 40) << "fences run along the line";
    EXPECT_EQ(kinds.count("Cactus") + kinds.count("Dune") + kinds.count("Mesa"), 0u) << "no desert here";

    // A village at the station and one at the crossing: houses within reach of each site.
    const Vector3 station = root.transform().Find("MeadowStation")->position();
    const Vector3 crossing = root.transform().Find("OrchardLane")->position();
    for (const Vector3& site : {station, crossing}) {
        int near = 0;
        for (const Vector3& house : houses) {
            near += glm::length(Vector2(house.x - site.x, house.z - site.z)) < 150.0f ? 1 : 0;
        }
        EXPECT_GE(near, 4) << "houses around " << site.x << ", " << site.z;
    }

    // No collider, and the whole scatter on a few shared materials.
    std::set<const Material*> materials;
    WalkTree(*scenery, [&](GameObject& part) {
        EXPECT_EQ(part.GetComponent<Collider>(), nullptr) << part.name();
        if (const MeshRenderer* renderer = part.GetComponent<MeshRenderer>()) {
            materials.insert(renderer->sharedMaterial().get());
        }
    });
    EXPECT_LE(materials.size(), 20u);
}

} // namespace
} // namespace cr::test
