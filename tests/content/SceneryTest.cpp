/*
 * Builds shipped levels into one test scene and checks the scenery placed beside their track. A
 * fixture method registers a scene whose builder makes one root per requested level, starts the
 * engine on it and hands the roots back; the tests then flatten the "Scenery" node of a root into
 * plain records and compare those. The checks cover repeatable placement, distance from the rails,
 * the absence of colliders and the choice of seed. The seed test starts no scene and works on a
 * hand-made level definition.
 */
#include "content/level/LevelCatalogue.h"
#include "content/look/ModelParts.h"
#include "content/look/Scenery.h"
#include "content/look/TrackChords.h"
#include "content/scenes/LevelRootBuilder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneRegistry.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RailPiece.h"
#include "platform/render/MeshRenderer.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace cr::test {
namespace {

const LevelCatalogue& Shipped() {
    static const LevelCatalogue catalogue = LevelCatalogue::LoadShipped();
    return catalogue;
}

void Walk(Transform& node, const std::function<void(GameObject&)>& visit) {
    visit(node.gameObject());
    for (Transform* child : node.children()) {
        Walk(*child, visit);
    }
}

// One placed item: its kind (the object's name), where it stands and how it is turned.
struct Item {
    std::string name;
    Vector3 position;
    Quaternion rotation;
    int layer;
};

// Reads the direct children of "Scenery" alone, so an item made of several parts counts once. The
// list keeps child order, which lets two builds be compared index by index. A root without the
// node fails an expectation and gives an empty list.
std::vector<Item> ItemsOf(GameObject& root) {
    std::vector<Item> items;
    Transform* scenery = root.transform().Find("Scenery");
    EXPECT_NE(scenery, nullptr) << root.name();
    if (scenery) {
        for (Transform* item : scenery->children()) {
            items.push_back({item->gameObject().name(), item->position(), item->rotation(), item->gameObject().layer()});
        }
    }
    return items;
}

class SceneryTest : public EngineFixture {
protected:
    // Builds the roots of `levels` in one scene, in order, and returns them. The shared Random is
    // seeded before each build, and what it draws next is compared with a fresh draw after the
    // same seed: building a level must not draw from it.
    std::vector<GameObject*> BuildRoots(const std::vector<int>& levels) {
        std::vector<GameObject*> roots;
        SceneRegistry::Register("SceneryLevels", 0, [&](Scene& scene) {
            for (int number : levels) {
                const LevelDefinition* level = Shipped().FindLevel(number).level;
                EXPECT_NE(level, nullptr) << number;
                // An unknown number is skipped, which makes the result shorter than levels; the
                // tests check the size before they index it.
                if (!level) {
                    continue;
                }
                Random::Seed(4242);
                const std::uint32_t expected = Random::NextUInt();
                // Seeding again undoes the draw above; otherwise the build would start one value
                // further on and the comparison would fail even if it drew nothing.
                Random::Seed(4242);
                roots.push_back(&LevelRootBuilder::Build(scene, *level));
                EXPECT_EQ(Random::NextUInt(), expected) << "level " << number << " drew from the shared Random";
            }
        });
        EXPECT_TRUE(engine->Start("SceneryLevels"));
        return roots;
    }
};

TEST_F(SceneryTest, EachLevelIsDressedFromItsOwnSeedTheSameEveryTimeAndLeavesTheSharedRandomAlone) {
    std::vector<GameObject*> roots = BuildRoots({8, 8, 9, 9, 7});
    ASSERT_EQ(roots.size(), 5u);
    // The roots at 0 and 1 are both level 8, those at 2 and 3 both level 9; the root at 4, level
    // 7, is kept for the last check.
    for (std::size_t pair = 0; pair < 4; pair += 2) {
        SCOPED_TRACE(roots[pair]->name());
        const std::vector<Item> first = ItemsOf(*roots[pair]);
        const std::vector<Item> second = ItemsOf(*roots[pair + 1]);
        ASSERT_GT(first.size(), 50u);
        // second is indexed by the length of first, so unequal sizes must stop the test here.
        ASSERT_EQ(first.size(), second.size());
        for (std::size_t i = 0; i < first.size(); ++i) {
            EXPECT_EQ(first[i].name, second[i].name) << i;
            EXPECT_EQ(first[i].position, second[i].position) << i;
            EXPECT_EQ(first[i].rotation, second[i].rotation) << i;
        }
    }
    // Another level (another seed, another track) is dressed differently.
    const std::vector<Item> eight = ItemsOf(*roots[0]);
    const std::vector<Item> seven = ItemsOf(*roots[4]);
    ASSERT_FALSE(seven.empty());
    EXPECT_NE(eight.front().position, seven.front().position);
}

TEST_F(SceneryTest, NoItemStandsWithinTheClearanceOfTheTrackAndNoneHasACollider) {
    std::vector<int> all;
    for (int level = 1; level <= 10; ++level) {
        all.push_back(level);
    }
    std::vector<GameObject*> roots = BuildRoots(all);
    ASSERT_EQ(roots.size(), all.size());
    for (GameObject* root : roots) {
        SCOPED_TRACE(root->name());
        // Every chord of every rail piece, branches included.
        std::vector<TrackChords::Chord> chords;
        Walk(root->transform(), [&](GameObject& object) {
            if (const RailPiece* piece = object.GetComponent<RailPiece>()) {
                for (const TrackChords::Chord& chord : TrackChords::OfPiece(*piece)) {
                    chords.push_back(chord);
                }
            }
        });
        // With no chords, nearest would stay at 1e9 and the clearance check would pass for
        // whatever was placed.
        ASSERT_FALSE(chords.empty());
        const std::vector<Item> items = ItemsOf(*root);
        ASSERT_FALSE(items.empty());
        std::set<std::string> kinds;
        for (const Item& item : items) {
            kinds.insert(item.name);
            float nearest = 1e9f;
            for (const TrackChords::Chord& chord : chords) {
                nearest = std::min(nearest, Scenery::DistanceTo({chord.start, chord.end, 0.0f}, item.position));
            }
            EXPECT_GE(nearest, Scenery::kClearance) << item.name << " at " << item.position.x << ", " << item.position.z;
        }
        // Small things near the track are culled at distance; landmarks are drawn as far as the eye sees.
        for (const Item& item : items) {
            if (item.name == "Mesa" || item.name == "Mountain" || item.name == "Dune" || item.name == "Drift") {
                EXPECT_EQ(item.layer, ModelParts::kBigLayer) << item.name;
            }
        }
        // Unlike ItemsOf, this goes down into the parts of an item. Find cannot return null here,
        // because the item list was found non-empty above.
        Walk(*root->transform().Find("Scenery"), [&](GameObject& part) {
            EXPECT_EQ(part.GetComponent<Collider>(), nullptr) << part.name();
        });
        EXPECT_GE(kinds.size(), 4u);
    }
}

TEST_F(SceneryTest, TheSeedIsTheLevelsOwnOrAHashOfItsNumber) {
    LevelDefinition level;
    level.level = 12;
    level.scenery.seed = 777;
    EXPECT_EQ(Scenery::SeedOf(level), 777u);
    // A seed of 0 means that the level has none of its own, so SeedOf derives one from the number.
    level.scenery.seed = 0;
    const std::uint64_t twelve = Scenery::SeedOf(level);
    EXPECT_NE(twelve, 0u);
    level.level = 13;
    EXPECT_NE(Scenery::SeedOf(level), twelve);
    // Going back to 12 must give the first value again, so the result depends on the level and not
    // on earlier calls.
    level.level = 12;
    EXPECT_EQ(Scenery::SeedOf(level), twelve);
}

} // namespace
} // namespace cr::test
