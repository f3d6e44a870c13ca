/*
 * Builds one city level from its level folder and checks the scenery by measurement, without
 * rendering a picture. The fixture starts a scene and hands back the level's root; the helpers
 * then pick objects out of that tree by name and reduce buildings to a radius and a height. The
 * test gathers keep-out lines for the roads and streets first, since every building and tower is
 * then measured against them as well as against the track. Masts, wires and the bridge are checked
 * last, on the same tree.
 */
#include "content/look/CityScenery.h"
#include "content/SceneLookFixture.h"
#include "content/level/LevelCatalogue.h"
#include "content/look/Scenery.h"
#include "content/look/TrackChords.h"
#include "content/scenes/LevelMeasures.h"
#include "content/scenes/LevelRootBuilder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneRegistry.h"
#include "platform/core/World.h"
#include "platform/physics/RailPiece.h"
#include "platform/render/MeshRenderer.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace cr::test {
namespace {

// The scenery items named `name` (direct children of the level's "Scenery").
std::vector<GameObject*> ItemsNamed(GameObject& root, const std::string& name) {
    std::vector<GameObject*> items;
    // Find's result is used unchecked, so the level must already have been built with a "Scenery"
    // child.
    for (Transform* item : root.transform().Find("Scenery")->children()) {
        if (item->gameObject().name() == name) {
            items.push_back(&item->gameObject());
        }
    }
    return items;
}

int CountNamed(GameObject& root, const std::string& name) {
    int count = 0;
    // Unlike ItemsNamed, this walks the tree below the given object, so nested parts are counted
    // too.
    WalkTree(root.transform(), [&](GameObject& object) { count += object.name() == name ? 1 : 0; });
    return count;
}

// A building's plan and height from its sections: half its diagonal, and its height.
struct Footprint {
    Vector3 at;
    float radius = 0;
    float height = 0;
};

Footprint FootprintOf(GameObject& building) {
    Footprint footprint{building.transform().position(), 0, 0};
    for (Transform* part : building.transform().children()) {
        if (part->gameObject().name() == "BuildingSection") {
            const Vector3 size = part->gameObject().GetComponent<MeshRenderer>()->mesh()->size;
            // Half the diagonal reaches the corners whichever way the building is turned: a 6 by 8
            // plan gives 5.
            footprint.radius = 0.5f * std::sqrt(size.x * size.x + size.z * size.z);
            // Sections are stacked, so their heights add up; a building without any keeps height
            // 0.
            footprint.height += size.y;
        }
    }
    return footprint;
}

class CitySceneryTest : public EngineFixture {
protected:
    GameObject& BuildCityLevel() {
        // Static, so the folder is loaded once and the level pointer taken from it stays valid
        // after this method returns.
        static const LevelCatalogue catalogue =
            LevelCatalogue::LoadFolder(std::string(CAB_RIDE_TEST_DIR) + "/content/look/lookcity-levels");
        const LevelDefinition* level = catalogue.FindLevel(31).level;
        EXPECT_NE(level, nullptr);
        GameObject* root = nullptr;
        // The builder captures locals by reference, so the scene has to be started before this
        // method returns; that run also fills in root.
        SceneRegistry::Register("CityLevel", 0, [&](Scene& scene) { root = &LevelRootBuilder::Build(scene, *level); });
        EXPECT_TRUE(engine->Start("CityLevel"));
        EXPECT_NE(root, nullptr);
        return *root;
    }
};

// The city keeps its buildings off the track, the streets and the crossing's road, builds
// taller by the station, wires the whole line and lifts the track on a brick viaduct.
TEST_F(CitySceneryTest, BuildingsKeepOffTrackStreetsAndRoadsTheLineIsWiredAndTheBridgeIsAViaduct) {
    using namespace measures;
    GameObject& root = BuildCityLevel();
    const TrackDistance nearestTrack(root.transform());
    ASSERT_FALSE(nearestTrack.empty());
    // The crossing's road as it runs on each side, and every street piece, as keep-out lines.
    std::vector<Scenery::KeepOut> roads;
    Transform* road = root.transform().Find("HighStreet/Road");
    ASSERT_NE(road, nullptr);
    // Half the road's length plus its reach, turned along the road's own x axis; added and
    // subtracted below, it gives both ends of the line.
    const Vector3 across = road->rotation() * Vector3(1, 0, 0) * (kRoadLength * 0.5f + kRoadReach);
    roads.push_back({road->position() - across, road->position() + across, kRoadWidth * 0.5f});
    const float streetReach = CityScenery::kStreetWidth * 0.5f + CityScenery::kPavementWidth;
    for (const char* name : {"Street", "SideStreet"}) {
        for (GameObject* street : ItemsNamed(root, name)) {
            const Vector3 along = street->transform().rotation() * Vector3(0, 0, 10);
            const Vector3 at = street->transform().position();
            roads.push_back({at - along, at + along, streetReach});
            EXPECT_GE(nearestTrack(at), CityScenery::kStreetOffset - 3.0f) << name << " on the track";
        }
    }
    ASSERT_GT(roads.size(), 40u) << "streets beside and away from the line";

    std::vector<Footprint> buildings;
    for (GameObject* building : ItemsNamed(root, "Building")) {
        buildings.push_back(FootprintOf(*building));
    }
    ASSERT_GT(buildings.size(), 40u);
    // Marks where the ordinary buildings end, so that the towers appended next don't sway the
    // height comparison further down.
    const std::size_t blocks = buildings.size();
    for (GameObject* tower : ItemsNamed(root, "Tower")) {
        buildings.push_back(FootprintOf(*tower));
    }
    ASSERT_GT(buildings.size(), blocks) << "towers on the skyline";
    for (const Footprint& building : buildings) {
        // Stops on a building with no sections, whose zero radius would make the distance checks
        // below too easy.
        ASSERT_GT(building.height, 0.0f);
        // The radius is added because the distance is taken from the building's centre, while its
        // corners must keep the clearance too.
        EXPECT_GE(nearestTrack(building.at), Scenery::kClearance + building.radius)
            << "a building at " << building.at.x << ", " << building.at.z << " over the track";
        for (const Scenery::KeepOut& line : roads) {
            EXPECT_GE(Scenery::DistanceTo(line, building.at), building.radius)
                << "a building at " << building.at.x << ", " << building.at.z << " over a street";
        }
    }
    // Taller by the station than far from it.
    const Vector3 station = root.transform().Find("MarketStreet")->position();
    float nearHeight = 0, farHeight = 0;
    int nearCount = 0, farCount = 0;
    for (std::size_t i = 0; i < blocks; ++i) {
        // Distance on the ground plan only. Buildings from 200 to 500 away count in neither group,
        // which keeps the two apart: one at 350 is skipped.
        const float distance = glm::length(Vector2(buildings[i].at.x - station.x, buildings[i].at.z - station.z));
        if (distance < 200.0f) {
            nearHeight += buildings[i].height;
            ++nearCount;
        } else if (distance > 500.0f) {
            farHeight += buildings[i].height;
            ++farCount;
        }
    }
    // Both counts are divisors below, so an empty group has to end the test here.
    ASSERT_GT(nearCount, 0);
    ASSERT_GT(farCount, 0);
    // With a far mean of 10, the near mean must exceed 13.
    EXPECT_GT(nearHeight / static_cast<float>(nearCount), 1.3f * farHeight / static_cast<float>(farCount));

    // Masts beside the track all along it, off the platform, and the wire over every chord.
    const std::vector<GameObject*> masts = ItemsNamed(root, "CatenaryMast");
    // Allows for a tenth of the masts being absent: a spacing of 50 would ask for 28.8, so at
    // least 29.
    EXPECT_GE(static_cast<float>(masts.size()), 0.9f * 1600.0f / CityScenery::kMastSpacing);
    for (GameObject* mast : masts) {
        const float off = nearestTrack(mast->transform().position());
        EXPECT_GE(off, CityScenery::kMastOffset - 0.1f);
        // The upper limit leaves room for a mast to stand just behind a platform.
        EXPECT_LE(off, kPlatformEdge + kPlatformWidth + 1.0f);
    }
    const std::vector<GameObject*> wires = ItemsNamed(root, "ContactWire");
    const std::vector<TrackChords::Chord>& chords = nearestTrack.chords();
    // Must be fatal, as the loop uses one index for both lists; it also relies on wires being
    // listed in chord order.
    ASSERT_EQ(wires.size(), chords.size());
    for (std::size_t i = 0; i < wires.size(); ++i) {
        const Vector3 middle = (chords[i].start + chords[i].end) * 0.5f;
        EXPECT_NEAR(glm::length(wires[i]->transform().position() - middle), CityScenery::kWireHeight, 0.01f);
    }

    // The bridge is a viaduct: piers down into the ground, parapets and no girders.
    Transform* bridge = root.transform().Find("Bridge1");
    ASSERT_NE(bridge, nullptr);
    // Counted through the bridge's own tree, because ItemsNamed looks only at direct children of
    // "Scenery".
    EXPECT_GT(CountNamed(bridge->gameObject(), "BridgePier"), 5);
    EXPECT_GT(CountNamed(bridge->gameObject(), "ViaductParapet"), 5);
    EXPECT_EQ(CountNamed(bridge->gameObject(), "BridgeGirder"), 0);
}

} // namespace
} // namespace cr::test
