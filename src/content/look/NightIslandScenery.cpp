#include "content/look/NightIslandScenery.h"

#include "content/look/ExtraMaterials.h"
#include "content/look/ModelParts.h"
#include "content/look/SceneryRandom.h"
#include "content/look/SkyDome.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace cr {
namespace {

constexpr float kHouseSpacing = 30.0f; // metres of track per house plot on each side
constexpr float kVillageDepth = 34.0f; // houses stand within this of the clearance
constexpr float kSeaReach = 2600.0f;   // metres of sea beyond the beach: past the far clip plane
constexpr float kSeaAbove = 0.6f;      // the sea's surface over the ground, metres
constexpr float kBeachInland = 28.0f;  // metres of sand on the land side of the shore line
constexpr float kShoreDuneSpacing = 55.0f;
constexpr float kJettyLength = 38.0f;
constexpr int kFarIslands = 7;

// The night island's own materials, beyond the palette's: made once per palette and shared.
struct Materials {
    std::shared_ptr<Material> litWindow;
    std::shared_ptr<Material> darkWindow;
    std::shared_ptr<Material> walls[3]; // whitewash (the palette's), ochre, pale blue
    std::shared_ptr<Material> roof;
    std::shared_ptr<Material> sea;
    std::shared_ptr<Material> hull;
    std::shared_ptr<Material> star;
    std::shared_ptr<Material> moon;

    explicit Materials(const std::shared_ptr<const Palette>& palette) {
        litWindow = ExtraMaterials::Get(palette, "Lit window", {1.0f, 0.74f, 0.36f, 1}, true);
        darkWindow = ExtraMaterials::Get(palette, "Dark window", {0.04f, 0.05f, 0.08f, 1});
        walls[0] = palette->snowCap;
        walls[1] = ExtraMaterials::Get(palette, "Ochre wall", {0.80f, 0.60f, 0.34f, 1});
        walls[2] = ExtraMaterials::Get(palette, "Pale blue wall", {0.58f, 0.68f, 0.78f, 1});
        roof = ExtraMaterials::Get(palette, "Roof tiles", {0.50f, 0.22f, 0.15f, 1});
        sea = ExtraMaterials::Get(palette, "Night sea", {0.10f, 0.22f, 0.38f, 1});
        hull = ExtraMaterials::Get(palette, "Boat hull", {0.16f, 0.30f, 0.46f, 1});
        star = ExtraMaterials::Get(palette, "Starlight", {0.90f, 0.92f, 1.0f, 1}, true);
        moon = ExtraMaterials::Get(palette, "Moonlight", {0.96f, 0.94f, 0.84f, 1}, true);
        // The sky's lights are seen through any haze.
        star->inFog = false;
        moon->inFog = false;
    }
};

// One house type: its body's width along the line, depth back from it and height, metres.
struct HouseType {
    float width, depth, height;
    int storeys;
};
constexpr HouseType kHouses[] = {
    {7.0f, 5.5f, 3.4f, 1}, {9.0f, 6.0f, 3.6f, 1}, {6.0f, 6.0f, 6.2f, 2}, {10.0f, 6.5f, 6.4f, 2}};

class Builder {
public:
    Builder(GameObject& scenery, const SceneLook::Kit& look, const std::vector<Scenery::KeepOut>& clear, float groundY,
            std::uint64_t seed)
        : scenery_(scenery), look_(look), materials_(look.palette), clear_(clear), groundY_(groundY), random_(seed) {}

    // The island's box on the ground (x, z): the track's, grown by the margin.
    void FindIsland(const std::vector<Scenery::KeepOut>& track) {
        low_ = Vector2(std::numeric_limits<float>::max());
        high_ = Vector2(std::numeric_limits<float>::lowest());
        for (const Scenery::KeepOut& line : track) {
            for (const Vector3& end : {line.start, line.end}) {
                low_ = glm::min(low_, Vector2(end.x, end.z));
                high_ = glm::max(high_, Vector2(end.x, end.z));
            }
        }
        low_ -= Vector2(NightIslandScenery::kIslandMargin);
        high_ += Vector2(NightIslandScenery::kIslandMargin);
    }
    bool HasIsland() const { return low_.x < high_.x; }

    void Sea() {
        const float sea = groundY_ + kSeaAbove;
        const float width = high_.x - low_.x;
        const float length = high_.y - low_.y;
        const Vector2 middle = (low_ + high_) * 0.5f;
        // Four sheets around the island: north and south the whole width, east and west between.
        const struct {
            Vector2 centre;
            Vector2 size;
        } sheets[] = {
            {{middle.x, high_.y + kSeaReach * 0.5f}, {width + 2 * kSeaReach, kSeaReach}},
            {{middle.x, low_.y - kSeaReach * 0.5f}, {width + 2 * kSeaReach, kSeaReach}},
            {{high_.x + kSeaReach * 0.5f, middle.y}, {kSeaReach, length}},
            {{low_.x - kSeaReach * 0.5f, middle.y}, {kSeaReach, length}},
        };
        for (const auto& sheet : sheets) {
            GameObject& object = ModelParts::Add(
                scenery_, "Sea", {sheet.centre.x, sea, sheet.centre.y},
                look_.meshes->Get("Sea", Mesh::Kind::Plane, {sheet.size.x, 0, sheet.size.y}), materials_.sea);
            object.transform().SetLocalPosition({sheet.centre.x, sea, sheet.centre.y});
        }
    }

    // The beach along each side of the island, its line broken by low mounds of sand, and a
    // jetty with its boat in the middle of each side.
    void Shore() {
        const Palette& palette = *look_.palette;
        const float sand = groundY_ + kSeaAbove * 0.4f;
        const float band = kBeachInland + 6.0f; // the outer 6 m lie under the sea
        const float across = kBeachInland * 0.5f - 3.0f;
        struct Side {
            Vector2 from, to; // along the shore line
            Vector2 out;      // towards the sea
        };
        const Side sides[] = {
            {{low_.x, high_.y}, {high_.x, high_.y}, {0, 1}},
            {{low_.x, low_.y}, {high_.x, low_.y}, {0, -1}},
            {{high_.x, low_.y}, {high_.x, high_.y}, {1, 0}},
            {{low_.x, low_.y}, {low_.x, high_.y}, {-1, 0}},
        };
        for (const Side& side : sides) {
            const Vector2 along = side.to - side.from;
            const float length = glm::length(along);
            const Vector2 middle = (side.from + side.to) * 0.5f - side.out * across;
            const bool northSouth = side.out.x == 0;
            const Vector3 size = northSouth ? Vector3(length + band * 2, 0, band) : Vector3(band, 0, length);
            ModelParts::Add(scenery_, "Beach", {middle.x, sand, middle.y},
                            look_.meshes->Get("Beach", Mesh::Kind::Plane, size), palette.dune);
            const Vector2 forward = along / length;
            for (float s = random_.Range(0.0f, kShoreDuneSpacing); s < length; s += kShoreDuneSpacing) {
                const Vector2 at = side.from + forward * s + side.out * random_.Range(-4.0f, 8.0f);
                const float size = random_.Range(22.0f, 60.0f);
                GameObject& dune = ModelParts::Add(
                    scenery_, "ShoreDune", {at.x, groundY_ - 0.4f, at.y},
                    look_.meshes->Get("ShoreDune", Mesh::Kind::Sphere, {size, 3.0f, size * 0.4f}), palette.dune);
                dune.transform().SetLocalEulerAngles({0, glm::degrees(std::atan2(forward.x, forward.y)) - 90.0f, 0});
            }
            const Vector2 foot = (side.from + side.to) * 0.5f + forward * random_.Range(-0.25f, 0.25f) * length;
            Jetty(foot, side.out);
        }
    }

    // Dark islands out at sea, all round.
    void FarIslands() {
        const Vector2 middle = (low_ + high_) * 0.5f;
        const float reach = glm::length(high_ - low_) * 0.5f;
        for (int i = 0; i < kFarIslands; ++i) {
            const float turn = (static_cast<float>(i) + random_.Range(0.1f, 0.9f)) * 6.2831853f / kFarIslands;
            const Vector2 at =
                middle + Vector2(std::cos(turn), std::sin(turn)) * (reach + random_.Range(380.0f, 800.0f));
            const float width = random_.Range(180.0f, 420.0f);
            GameObject& island =
                ModelParts::Add(scenery_, "FarIsland", {at.x, groundY_, at.y},
                                look_.meshes->Get("FarIsland", Mesh::Kind::Sphere,
                                                  {width, width * random_.Range(0.22f, 0.4f), width * 0.55f}),
                                look_.palette->farRock);
            island.transform().SetLocalEulerAngles({0, random_.Range(0.0f, 180.0f), 0});
        }
    }

    // Houses in rows facing the line, palms and bushes between them.
    void Village(const std::vector<Scenery::KeepOut>& track) {
        Scenery::AlongTrack(track, kHouseSpacing, [&](const Vector3& at, const Vector3& out, const Vector3& forward) {
            if (random_.Value() < 0.75f) {
                const HouseType& type = kHouses[random_.Next() % 4];
                const float radius = std::max(type.width, type.depth) * 0.6f;
                const float back =
                    random_.Value() < 0.75f ? random_.Range(2.0f, kVillageDepth) : random_.Range(kVillageDepth, 80.0f);
                const Vector3 where =
                    at + out * (Scenery::kClearance + radius + back) + forward * random_.Range(-5.0f, 5.0f);
                House(where, out, type, radius);
            }
            if (random_.Value() < 0.6f) {
                const Vector3 where = at + out * (Scenery::kClearance + 2.0f + random_.Range(0.0f, 60.0f)) +
                                      forward * random_.Range(-14.0f, 14.0f);
                if (random_.Value() < 0.65f) {
                    Palm(where, random_.Range(6.0f, 11.0f));
                } else {
                    Bush(where, random_.Range(0.8f, 1.8f));
                }
            }
        });
    }

    // The stars and the moon on a dome that follows the camera.
    void Sky(const Vector3& moonward) {
        GameObject& sky = scenery_.world().CreateObject("NightSky", scenery_.scene());
        sky.transform().SetParent(&scenery_.transform(), false);
        sky.AddComponent<SkyDome>();
        const float distance = NightIslandScenery::kSkyDistance;
        for (int i = 0; i < NightIslandScenery::kStarCount; ++i) {
            // Even over the sky from a little above the horizon to the top.
            const float up = random_.Range(0.1f, 1.0f);
            const float turn = random_.Range(0.0f, 6.2831853f);
            const float flat = std::sqrt(1.0f - up * up);
            const Vector3 direction(std::cos(turn) * flat, up, std::sin(turn) * flat);
            const float size = random_.Value() < 0.1f ? random_.Range(5.0f, 7.0f) : random_.Range(2.4f, 4.2f);
            GameObject& star =
                ModelParts::Add(sky, "Star", direction * distance,
                                look_.meshes->Get("Star", Mesh::Kind::Plane, {size, 0, size}), materials_.star);
            // The quad's face (its +Y) turned to the eye.
            star.transform().SetLocalRotation(
                LookRotation(glm::normalize(glm::cross(-direction, kVectorRight)), -direction));
        }
        const float moonSize = 64.0f;
        ModelParts::Add(sky, "Moon", moonward * (distance - 100.0f),
                        look_.meshes->Get("Moon", Mesh::Kind::Sphere, Vector3(moonSize)), materials_.moon);
    }

private:
    GameObject& Item(const char* name, const Vector3& where, float yaw, int layer) {
        GameObject& item = scenery_.world().CreateObject(name, scenery_.scene());
        item.transform().SetParent(&scenery_.transform(), false);
        item.transform().SetLocalPosition({where.x, groundY_, where.z});
        item.transform().SetLocalEulerAngles({0, yaw, 0});
        item.SetLayer(layer);
        layer_ = layer;
        return item;
    }

    GameObject& Part(GameObject& item, const char* name, const Vector3& at, Mesh::Kind kind, const Vector3& size,
                     const std::shared_ptr<Material>& material) {
        return ModelParts::Add(item, name, at, look_.meshes->Get(name, kind, size), material, layer_);
    }

    // Whether an item of footprint `radius` at `where` keeps clear of every keep-out line and
    // stands on the island, off the beach.
    bool Clear(const Vector3& where, float radius) const {
        const float inset = kBeachInland + radius;
        if (where.x < low_.x + inset || where.x > high_.x - inset || where.z < low_.y + inset ||
            where.z > high_.y - inset) {
            return false;
        }
        for (const Scenery::KeepOut& line : clear_) {
            if (Scenery::DistanceTo(line, where) < Scenery::kClearance + radius) {
                return false;
            }
        }
        return true;
    }

    // A house whose front faces the line (its local -Z towards it): walls, a gabled roof, a door,
    // windows on the front and the sides, lit or dark, and at some a lamp over the door.
    void House(const Vector3& where, const Vector3& out, const HouseType& type, float radius) {
        if (!Clear(where, radius)) {
            return;
        }
        GameObject& house = Item("House", where, glm::degrees(std::atan2(out.x, out.z)), ModelParts::kBigLayer);
        const float w = type.width;
        const float d = type.depth;
        const float h = type.height;
        Part(house, "HouseWalls", {0, h * 0.5f, 0}, Mesh::Kind::Box, {w, h, d}, materials_.walls[random_.Next() % 3]);
        const float ridge = d * 0.72f;
        GameObject& roof =
            Part(house, "HouseRoof", {0, h, 0}, Mesh::Kind::Box, {w + 0.5f, ridge, ridge}, materials_.roof);
        roof.transform().SetLocalEulerAngles({45, 0, 0});
        const float front = -d * 0.5f - 0.03f;
        Part(house, "HouseDoor", {w * 0.08f, 1.0f, front}, Mesh::Kind::Box, {1.0f, 2.0f, 0.08f}, look_.palette->wood);
        for (int storey = 0; storey < type.storeys; ++storey) {
            const float y = 1.7f + 2.8f * static_cast<float>(storey);
            for (const float x : {-w * 0.3f, w * 0.3f}) {
                Part(house, "HouseWindow", {x, y, front}, Mesh::Kind::Box, {1.0f, 1.1f, 0.08f}, Window());
            }
            for (const float x : {-w * 0.5f - 0.03f, w * 0.5f + 0.03f}) {
                Part(house, "HouseSideWindow", {x, y, 0}, Mesh::Kind::Box, {0.08f, 1.1f, 0.9f}, Window());
            }
        }
        if (random_.Value() < 0.35f) {
            Part(house, "DoorLamp", {w * 0.08f, 2.45f, front - 0.15f}, Mesh::Kind::Sphere, Vector3(0.28f),
                 look_.palette->lampWarm);
        }
    }

    // Most windows are lit at this hour.
    const std::shared_ptr<Material>& Window() {
        return random_.Value() < 0.72f ? materials_.litWindow : materials_.darkWindow;
    }

    // A palm: a leaning trunk, a crown and three crossed pairs of fronds.
    void Palm(const Vector3& where, float height) {
        if (!Clear(where, 2.0f)) {
            return;
        }
        GameObject& palm = Item("Palm", where, random_.Range(0.0f, 360.0f), ModelParts::kTracksideDetailLayer);
        const Palette& palette = *look_.palette;
        const float lean = random_.Range(4.0f, 12.0f);
        GameObject& trunk =
            Part(palm, "PalmTrunk", {0, height * 0.5f, 0}, Mesh::Kind::Cylinder, {0.36f, height, 0.36f}, palette.trunk);
        trunk.transform().SetLocalEulerAngles({0, 0, lean});
        const float tilt = glm::radians(lean);
        const Vector3 top(-std::sin(tilt) * height, std::cos(tilt) * height, 0);
        Part(palm, "PalmCrown", top, Mesh::Kind::Sphere, {1.1f, 0.8f, 1.1f}, palette.foliage);
        for (int i = 0; i < 3; ++i) {
            GameObject& frond = Part(palm, "PalmFrond", top - Vector3(0, 0.3f, 0), Mesh::Kind::Sphere,
                                     {5.2f, 0.3f, 1.1f}, palette.foliage);
            frond.transform().SetLocalEulerAngles({0, 60.0f * static_cast<float>(i), 0});
        }
    }

    void Bush(const Vector3& where, float size) {
        if (!Clear(where, size)) {
            return;
        }
        GameObject& bush = Item("Bush", where, random_.Range(0.0f, 360.0f), ModelParts::kTracksideDetailLayer);
        Part(bush, "BushTuft", {0, size * 0.3f, 0}, Mesh::Kind::Sphere, {size * 1.4f, size, size * 1.2f},
             look_.palette->foliage);
    }

    // A wooden jetty from the beach at `foot` out over the sea along `out`, on posts, a boat moored
    // beside its end with a lamp burning on its mast.
    void Jetty(const Vector2& foot, const Vector2& out) {
        const Vector3 where(foot.x - out.x * 6.0f, 0, foot.y - out.y * 6.0f);
        for (const Scenery::KeepOut& line : clear_) {
            if (Scenery::DistanceTo(line, where) < Scenery::kClearance + kJettyLength) {
                return;
            }
        }
        GameObject& jetty = Item("Jetty", where, glm::degrees(std::atan2(out.x, out.y)), ModelParts::kBigLayer);
        const Palette& palette = *look_.palette;
        const float deck = kSeaAbove + 1.0f;
        Part(jetty, "JettyDeck", {0, deck, kJettyLength * 0.5f}, Mesh::Kind::Box, {3.0f, 0.3f, kJettyLength},
             palette.wood);
        for (float z = 3.0f; z < kJettyLength; z += 6.0f) {
            for (const float x : {-1.4f, 1.4f}) {
                Part(jetty, "JettyPost", {x, deck * 0.5f, z}, Mesh::Kind::Cylinder, {0.3f, deck + 0.8f, 0.3f},
                     palette.wood);
            }
        }
        GameObject& boat = Part(jetty, "BoatHull", {4.2f, kSeaAbove + 0.3f, kJettyLength - 6.0f}, Mesh::Kind::Box,
                                {2.6f, 1.3f, 8.0f}, materials_.hull);
        boat.SetName("Boat");
        Part(boat, "BoatCabin", {0, 1.2f, -0.8f}, Mesh::Kind::Box, {1.8f, 1.2f, 2.6f}, palette.snowCap);
        Part(boat, "BoatMast", {0, 3.0f, 1.4f}, Mesh::Kind::Cylinder, {0.12f, 5.0f, 0.12f}, palette.wood);
        Part(boat, "MastLamp", {0, 5.6f, 1.4f}, Mesh::Kind::Sphere, Vector3(0.4f), palette.lampWarm);
    }

    GameObject& scenery_;
    const SceneLook::Kit& look_;
    Materials materials_;
    const std::vector<Scenery::KeepOut>& clear_;
    float groundY_;
    SceneryRandom random_;
    Vector2 low_{0.0f};
    Vector2 high_{0.0f};
    int layer_ = ModelParts::kBigLayer;
};

} // namespace

void NightIslandScenery::Build(GameObject& scenery, const LevelDefinition& level, const SceneLook::Kit& look,
                               const std::vector<Scenery::KeepOut>& track, const std::vector<Scenery::KeepOut>& clear,
                               float groundY) {
    Builder builder(scenery, look, clear, groundY, Scenery::SeedOf(level));
    builder.FindIsland(track);
    if (builder.HasIsland()) {
        builder.Sea();
        builder.Shore();
        builder.FarIslands();
        builder.Village(track);
    }
    // The moon stands where the scene's moonlight comes from.
    const SceneLook::Sun moon = SceneLook::SunOf(LevelTheme::NightIsland);
    builder.Sky(-(EulerToQuaternion(moon.eulerAngles) * kVectorForward));
}

} // namespace cr
