#include "content/look/CountrysideScenery.h"

#include "content/look/ExtraMaterials.h"
#include "content/look/ModelParts.h"
#include "content/look/SceneryRandom.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>

namespace cr {
namespace {

constexpr float kTwoPi = 6.2831853f;
constexpr float kRootHalf = 0.70710678f;

// Metres of track per field on each side, and how far out the rows of fields reach.
constexpr float kFieldSpacing = 70.0f;
constexpr float kFieldsFrom = 14.0f; // beyond the clearance: a strip of grass, the fence and trees
constexpr float kFieldsTo = 240.0f;
constexpr float kFenceSection = 20.0f; // metres of fence per item
constexpr float kFenceOut = 1.0f;      // beyond the clearance
constexpr float kVillageReach = 75.0f; // metres along the line either side of a village's site
constexpr float kHillSpacing = 240.0f;
constexpr float kCloudSpacing = 320.0f;
// Items farther than this from the track stand on the default layer, so they are seen from afar.
constexpr float kFarItem = 110.0f;

// The crops of the patchwork, as extra materials of the palette (untextured: one batch for all).
struct Crop {
    const char* name;
    Color color;
};
constexpr std::array<Crop, 5> kCrops = {{
    {"Wheat", {0.84f, 0.72f, 0.36f, 1}},
    {"Rapeseed", {0.90f, 0.82f, 0.18f, 1}},
    {"Young barley", {0.52f, 0.68f, 0.28f, 1}},
    {"Pasture", {0.28f, 0.52f, 0.20f, 1}},
    {"Ploughed earth", {0.44f, 0.32f, 0.21f, 1}},
}};

// A circle of ground an item takes up, which later items keep out of.
struct Taken {
    Vector3 centre;
    float radius;
};

// A point along the track and the line's directions there.
struct TrackSpot {
    Vector3 at;
    Vector3 forward;
    Vector3 right;
};

// A track line seen from above: its length on the ground and its unit direction there.
struct FlatLine {
    float length = 0;
    Vector3 forward{0, 0, 1};
};

FlatLine Flatten(const Scenery::KeepOut& line) {
    Vector3 along = line.end - line.start;
    along.y = 0;
    const float length = glm::length(along);
    return length < 1e-3f ? FlatLine{} : FlatLine{length, along / length};
}

TrackSpot SpotAt(const Scenery::KeepOut& line, const FlatLine& flat, float s) {
    return {line.start + flat.forward * s, flat.forward, Vector3(flat.forward.z, 0, -flat.forward.x)};
}

// Walks the track lines every `spacing` metres, carrying the remainder from one line to the
// next so that short chords (curves) are walked as evenly as long ones.
template <typename Visit>
void EveryMetres(const std::vector<Scenery::KeepOut>& track, float spacing, Visit&& visit) {
    float next = spacing * 0.5f;
    for (const Scenery::KeepOut& line : track) {
        const FlatLine flat = Flatten(line);
        for (; next < flat.length; next += spacing) {
            visit(SpotAt(line, flat, next));
        }
        next -= flat.length;
    }
}

// The point of the track nearest `point`, with its directions (straight ahead along +z when
// there is no track).
TrackSpot NearestSpot(const std::vector<Scenery::KeepOut>& track, const Vector3& point) {
    TrackSpot best{point, {0, 0, 1}, {1, 0, 0}};
    float nearest = std::numeric_limits<float>::max();
    for (const Scenery::KeepOut& line : track) {
        const FlatLine flat = Flatten(line);
        const float distance = Scenery::DistanceTo(line, point);
        if (flat.length > 0 && distance < nearest) {
            nearest = distance;
            best = SpotAt(line, flat, std::clamp(glm::dot(point - line.start, flat.forward), 0.0f, flat.length));
        }
    }
    return best;
}

float YawOf(const Vector3& forward) {
    return glm::degrees(std::atan2(forward.x, forward.z));
}

class Dresser {
public:
    Dresser(GameObject& parent, const SceneLook::Kit& look, const std::vector<Scenery::KeepOut>& keepOut, float groundY)
        : parent_(parent), look_(look), keepOut_(keepOut), groundY_(groundY) {}

    // Whether a footprint of `radius` at `where` keeps clear of every keep-out line and, when
    // `solid`, of every solid item placed so far.
    bool Clear(const Vector3& where, float radius, bool solid) const {
        for (const Scenery::KeepOut& line : keepOut_) {
            if (Scenery::DistanceTo(line, where) < Scenery::kClearance + radius) {
                return false;
            }
        }
        if (solid) {
            for (const Taken& taken : taken_) {
                const Vector2 gap(where.x - taken.centre.x, where.z - taken.centre.z);
                if (glm::length(gap) < radius + taken.radius) {
                    return false;
                }
            }
        }
        return true;
    }

    // A new item `name` at `where` (plan x, z) turned by `yaw` degrees; its parts go on the
    // default layer when `far`, on the culled detail layer otherwise. `radius` is kept free of
    // later solid items.
    GameObject& Item(const char* name, const Vector3& where, float yaw, bool far, float radius) {
        layer_ = far ? ModelParts::kBigLayer : ModelParts::kTracksideDetailLayer;
        GameObject& item = parent_.world().CreateObject(name, parent_.scene());
        item.transform().SetParent(&parent_.transform(), false);
        item.transform().SetLocalPosition({where.x, groundY_, where.z});
        item.transform().SetLocalEulerAngles({0, yaw, 0});
        item.SetLayer(layer_);
        taken_.push_back({where, radius});
        return item;
    }

    GameObject& Part(GameObject& item, const char* name, const Vector3& at, Mesh::Kind kind, const Vector3& size,
                     const std::shared_ptr<Material>& material) {
        return ModelParts::Add(item, name, at, look_.meshes->Get(name, kind, size), material, layer_);
    }

    std::shared_ptr<Material> Extra(const char* name, const Color& color, bool emissive = false) const {
        return ExtraMaterials::Get(look_.palette, name, color, emissive);
    }

    const Palette& palette() const { return *look_.palette; }

    // A field `length` along the line by `depth` out from it, sown with crop `crop`, hedged on its
    // near edge and on one end (`hedgeEnd` -1 or 1), at a height of its own (`lift`) so that
    // neighbouring fields never fight over the same depth.
    void Field(GameObject& item, float length, float depth, int sowing, float hedgeEnd, float lift) {
        const Crop& sown = kCrops[static_cast<std::size_t>(sowing) % kCrops.size()];
        const std::shared_ptr<Material> crop = Extra(sown.name, sown.color);
        crop->castsShadows = false; // lying flat on the ground
        Part(item, "FieldCrop", {0, lift, 0}, Mesh::Kind::Box, {length, 0.2f, depth}, crop);
        const auto& hedge = palette().foliage;
        Part(item, "Hedge", {0, 0.7f, -depth * 0.5f}, Mesh::Kind::Box, {length, 1.6f, 1.3f}, hedge);
        Part(item, "Hedge", {hedgeEnd * length * 0.5f, 0.7f, 0}, Mesh::Kind::Box, {1.3f, 1.6f, depth}, hedge);
    }

    // A deciduous tree `height` metres tall: a trunk and a round crown (variant 0), or a broader
    // crown of two overlapping rounds (variant 1).
    void Tree(GameObject& item, float height, int variant) {
        const float crown = height * (variant == 0 ? 0.55f : 0.68f);
        Part(item, "TreeTrunk", {0, height * 0.25f, 0}, Mesh::Kind::Cylinder,
             {height * 0.07f, height * 0.5f, height * 0.07f}, palette().trunk);
        Part(item, "TreeCrown", {0, height * 0.62f, 0}, Mesh::Kind::Sphere, {crown, crown * 0.85f, crown},
             palette().foliage);
        if (variant == 1) {
            Part(item, "TreeCrown", {crown * 0.22f, height * 0.80f, -crown * 0.12f}, Mesh::Kind::Sphere,
                 Vector3(crown * 0.62f), palette().foliage);
        }
    }

    // A cottage `width` long and `depth` deep with walls `height` high under a pitched roof: a
    // square beam turned on its edge along the ridge, its lower half hidden in the walls.
    void House(GameObject& item, float width, float depth, float height, int variant) {
        const bool brick = variant % 2 == 1;
        const auto walls =
            brick ? Extra("Brick", {0.64f, 0.36f, 0.26f, 1}) : Extra("Whitewash", {0.93f, 0.91f, 0.85f, 1});
        const auto roof =
            variant % 3 == 2 ? Extra("Slate", {0.30f, 0.32f, 0.36f, 1}) : Extra("Roof tiles", {0.60f, 0.23f, 0.16f, 1});
        Part(item, "HouseWalls", {0, height * 0.5f, 0}, Mesh::Kind::Box, {width, height, depth}, walls);
        const float beam = depth * kRootHalf * 1.06f;
        GameObject& ridge = Part(item, "HouseRoof", {0, height, 0}, Mesh::Kind::Box, {width + 0.5f, beam, beam}, roof);
        ridge.transform().SetLocalEulerAngles({45, 0, 0});
        Part(item, "HouseChimney", {width * 0.3f, height + depth * 0.45f, depth * 0.12f}, Mesh::Kind::Box,
             {0.6f, 1.4f, 0.6f}, Extra("Brick", {0.64f, 0.36f, 0.26f, 1}));
        Part(item, "HouseDoor", {-width * 0.2f, 1.0f, depth * 0.5f + 0.03f}, Mesh::Kind::Box, {1.0f, 2.0f, 0.1f},
             Extra("Door paint", {0.22f, 0.30f, 0.24f, 1}));
    }

    // The village church: a stone nave under a slate roof and a square tower with a spire.
    void Church(GameObject& item) {
        const auto& stone = palette().rock;
        const auto slate = Extra("Slate", {0.30f, 0.32f, 0.36f, 1});
        Part(item, "ChurchNave", {0, 3.5f, 0}, Mesh::Kind::Box, {15.0f, 7.0f, 8.0f}, stone);
        GameObject& roof = Part(item, "ChurchRoof", {0, 7.0f, 0}, Mesh::Kind::Box,
                                {15.5f, 8.0f * kRootHalf * 1.06f, 8.0f * kRootHalf * 1.06f}, slate);
        roof.transform().SetLocalEulerAngles({45, 0, 0});
        Part(item, "ChurchTower", {-9.5f, 8.0f, 0}, Mesh::Kind::Box, {4.5f, 16.0f, 4.5f}, stone);
        Part(item, "ChurchBelfry", {-9.5f, 15.0f, 0}, Mesh::Kind::Box, {4.8f, 1.0f, 4.8f}, slate);
        Part(item, "ChurchSpire", {-9.5f, 19.5f, 0}, Mesh::Kind::Sphere, {3.6f, 10.0f, 3.6f}, slate);
    }

    // A fence section `length` metres long: two rails between two posts.
    void Fence(GameObject& item, float length) {
        const auto& wood = palette().wood;
        for (const float at : {-0.5f, 0.5f}) {
            Part(item, "FencePost", {0, 0.6f, at * length}, Mesh::Kind::Box, {0.16f, 1.2f, 0.16f}, wood);
        }
        for (const float height : {0.55f, 1.0f}) {
            Part(item, "FenceRail", {0, height, 0}, Mesh::Kind::Box, {0.07f, 0.12f, length}, wood);
        }
    }

    void Hill(GameObject& item, float width, int variant) {
        const float height = width * (variant == 0 ? 0.16f : 0.24f);
        Part(item, "HillBody", {0, 0, 0}, Mesh::Kind::Sphere, {width, height * 2.0f, width * 0.7f}, palette().farRock);
        Part(item, "HillShoulder", {width * 0.3f, 0, width * 0.1f}, Mesh::Kind::Sphere,
             {width * 0.6f, height * 1.4f, width * 0.45f}, palette().farRock);
    }

    // A fair-weather cloud: a few white rounds, glowing a little so that their undersides stay
    // soft grey rather than dark.
    void Cloud(GameObject& item, float width, float height) {
        const auto white = Extra("Cloud", {0.97f, 0.98f, 1.0f, 1}, true);
        Part(item, "CloudPuff", {0, height, 0}, Mesh::Kind::Sphere, {width, width * 0.22f, width * 0.45f}, white);
        Part(item, "CloudPuff", {width * 0.2f, height + width * 0.08f, width * 0.05f}, Mesh::Kind::Sphere,
             {width * 0.5f, width * 0.22f, width * 0.3f}, white);
    }

private:
    GameObject& parent_;
    const SceneLook::Kit& look_;
    const std::vector<Scenery::KeepOut>& keepOut_;
    float groundY_;
    int layer_ = ModelParts::kBigLayer;
    std::vector<Taken> taken_;
};

// A clump of two to four trees around `centre`, each clear of the track and of what stands.
void TreeClump(Dresser& dresser, SceneryRandom& random, const Vector3& centre, float distance) {
    const int count = 2 + static_cast<int>(random.Range(0.0f, 2.99f));
    for (int i = 0; i < count; ++i) {
        const float height = random.Range(6.0f, 13.0f);
        const float turn = random.Range(0.0f, kTwoPi);
        const Vector3 where =
            i == 0 ? centre : centre + Vector3(std::cos(turn), 0, std::sin(turn)) * random.Range(4.0f, 9.0f);
        const float radius = height * 0.3f;
        if (dresser.Clear(where, radius, true)) {
            dresser.Tree(dresser.Item("Tree", where, random.Range(0.0f, 360.0f), distance > kFarItem, radius), height,
                         random.Value() < 0.5f ? 0 : 1);
        }
    }
}

} // namespace

void CountrysideScenery::Dress(GameObject& scenery, const LevelDefinition& level, const SceneLook::Kit& look,
                               const std::vector<Scenery::KeepOut>& track, const std::vector<Scenery::KeepOut>& keepOut,
                               const std::vector<Vector3>& villages, float groundY) {
    Dresser dresser(scenery, look, keepOut, groundY);
    SceneryRandom random(Scenery::SeedOf(level));

    // Villages first, so that fields and trees grow around them: houses on both sides of the
    // line along each site, and one church per village.
    for (const Vector3& site : villages) {
        const TrackSpot spot = NearestSpot(track, site);
        const float yaw = YawOf(spot.right);
        const float churchSide = random.Value() < 0.5f ? -1.0f : 1.0f;
        for (int attempt = 0; attempt < 6; ++attempt) {
            const Vector3 where = spot.at + spot.right * (churchSide * random.Range(34.0f, 60.0f)) +
                                  spot.forward * random.Range(-kVillageReach, kVillageReach);
            if (dresser.Clear(where, 13.0f, true)) {
                dresser.Church(dresser.Item("Church", where, yaw + random.Range(-10.0f, 10.0f), true, 13.0f));
                break;
            }
        }
        for (int i = 0; i < 14; ++i) {
            const float side = i % 2 == 0 ? -1.0f : 1.0f;
            const float width = random.Range(6.0f, 9.5f);
            const float depth = random.Range(5.0f, 7.0f);
            const float height = random.Range(3.0f, 4.6f);
            const float radius = width * 0.6f;
            const Vector3 where = spot.at + spot.right * (side * random.Range(16.0f, 62.0f)) +
                                  spot.forward * random.Range(-kVillageReach, kVillageReach);
            const int variant = static_cast<int>(random.Range(0.0f, 5.99f));
            // Fronts (the door side, local +z) face the line, a few turned end-on.
            const float facing = YawOf(spot.right * -side) + (random.Value() < 0.25f ? 90.0f : 0.0f);
            if (dresser.Clear(where, radius, true)) {
                dresser.House(dresser.Item("House", where, facing, true, radius), width, depth, height, variant);
            }
        }
    }

    // Fence sections along both sides of the line, just beyond the clearance.
    EveryMetres(track, kFenceSection, [&](const TrackSpot& spot) {
        for (const float side : {-1.0f, 1.0f}) {
            const Vector3 where = spot.at + spot.right * (side * (Scenery::kClearance + kFenceOut));
            const Vector3 half = spot.forward * (kFenceSection * 0.5f);
            // Its ends keep clear too, so no section runs onto a road or a platform.
            if (dresser.Clear(where, 0.3f, false) && dresser.Clear(where + half, 0.3f, false) &&
                dresser.Clear(where - half, 0.3f, false)) {
                dresser.Fence(dresser.Item("Fence", where, YawOf(spot.forward), false, 0.0f), kFenceSection);
            }
        }
    });

    // The patchwork: rows of fields out from the line on each side, trees along some near edges.
    EveryMetres(track, kFieldSpacing, [&](const TrackSpot& spot) {
        for (const float side : {-1.0f, 1.0f}) {
            float inner = Scenery::kClearance + kFieldsFrom + random.Range(0.0f, 10.0f);
            while (inner < kFieldsTo) {
                const float length = random.Range(50.0f, 80.0f);
                const float depth = random.Range(40.0f, 80.0f);
                const float out = inner + depth * 0.5f;
                const Vector3 where = spot.at + spot.right * (side * out) + spot.forward * random.Range(-6.0f, 6.0f);
                const int crop = static_cast<int>(random.Range(0.0f, static_cast<float>(kCrops.size()) - 0.01f));
                const float hedgeEnd = random.Value() < 0.5f ? -1.0f : 1.0f;
                const float lift = random.Range(0.0f, 0.08f);
                const bool trees = random.Value() < 0.2f;
                // Fields touch their neighbours: the circle they keep others from is the inner one.
                const float keep = 0.5f * std::min(length, depth);
                // The field is a rectangle along the line: its corners and centre keep clear.
                const Vector3 across = spot.right * (side * depth * 0.5f);
                const Vector3 along = spot.forward * (length * 0.5f);
                bool clear = dresser.Clear(where, keep, true);
                for (const Vector3& corner : {where, where - across - along, where - across + along,
                                              where + across - along, where + across + along}) {
                    clear = clear && dresser.Clear(corner, 0.0f, false);
                }
                if (clear) {
                    // The field's local z runs out from the line, its near edge towards the track.
                    const float yaw = YawOf(spot.right * side);
                    dresser.Field(dresser.Item("Field", where, yaw, true, keep), length, depth, crop, hedgeEnd, lift);
                    if (trees) {
                        const Vector3 edge = where - spot.right * (side * depth * 0.5f);
                        for (float along = -length * 0.4f; along <= length * 0.4f; along += length * 0.4f) {
                            const float height = random.Range(8.0f, 13.0f);
                            const Vector3 at = edge + spot.forward * along;
                            if (dresser.Clear(at, 1.5f, false)) {
                                dresser.Tree(dresser.Item("Tree", at, random.Range(0.0f, 360.0f), out > kFarItem, 0.0f),
                                             height, random.Value() < 0.5f ? 0 : 1);
                            }
                        }
                    }
                }
                inner += depth + random.Range(1.0f, 4.0f);
            }
        }
    });

    // Clumps of trees in the grass strip and among the fields, denser near the line.
    const float density = std::max(level.scenery.density, 0.5f);
    EveryMetres(track, 180.0f / density, [&](const TrackSpot& spot) {
        for (const float side : {-1.0f, 1.0f}) {
            const float u = random.Value();
            const float distance = Scenery::kClearance + 4.0f + u * u * 140.0f;
            const Vector3 centre =
                spot.at + spot.right * (side * distance) + spot.forward * random.Range(-15.0f, 15.0f);
            TreeClump(dresser, random, centre, distance);
        }
    });

    // Low green hills on the horizon and a few clouds above them.
    EveryMetres(track, kHillSpacing, [&](const TrackSpot& spot) {
        for (const float side : {-1.0f, 1.0f}) {
            const float width = random.Range(260.0f, 520.0f);
            const Vector3 where = spot.at + spot.right * (side * random.Range(620.0f, 1100.0f)) +
                                  spot.forward * random.Range(-100.0f, 100.0f);
            const int variant = random.Value() < 0.4f ? 1 : 0;
            if (dresser.Clear(where, width * 0.5f, false)) {
                dresser.Hill(dresser.Item("Hill", where, random.Range(0.0f, 360.0f), true, 0.0f), width, variant);
            }
        }
    });
    EveryMetres(track, kCloudSpacing, [&](const TrackSpot& spot) {
        const float side = random.Value() < 0.5f ? -1.0f : 1.0f;
        const Vector3 where =
            spot.at + spot.right * (side * random.Range(150.0f, 700.0f)) + spot.forward * random.Range(100.0f, 500.0f);
        dresser.Cloud(dresser.Item("Cloud", where, random.Range(-20.0f, 20.0f), true, 0.0f),
                      random.Range(90.0f, 170.0f), random.Range(170.0f, 240.0f));
    });
}

} // namespace cr
