/*
 * Scatters scenery around a level's track. City, countryside and night island levels are handed to
 * their own builders; the rest are dressed here, as snow or as desert. AlongTrack offers spots
 * beside the line, a callback draws a Plan for each from one seeded random stream, and Placer
 * drops the plan if it comes too near a keep-out line or else builds it from simple shapes. The
 * passes share that stream in order, so adding, removing or moving a random draw changes
 * everything drawn after it.
 */
#include "content/look/Scenery.h"

#include "content/look/CityScenery.h"
#include "content/look/CountrysideScenery.h"
#include "content/look/ModelParts.h"
#include "content/look/NightIslandScenery.h"
#include "content/look/SceneryRandom.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace cr {
namespace {

// Bands of distance from the track, metres from the keep-out's edge plus the clearance.
constexpr float kNearBand = 55.0f;   // most small items stand within this
constexpr float kFarBand = 170.0f;   // the sparse ones out to this
constexpr float kDuneSpacing = 90.0f;      // metres of track per dune or drift on each side
constexpr float kLandmarkSpacing = 260.0f; // metres of track per mesa or mountain on each side
constexpr float kPoleSpacing = 45.0f;      // metres between telegraph poles
constexpr float kPatchSpacing = 70.0f;     // metres of track per ground patch on each side
// Landmark distances are used as they stand, without the clearance and footprint that the nearer
// bands add.
constexpr float kLandmarkFrom = 520.0f;
constexpr float kLandmarkTo = 1150.0f;
// Items farther than this from the track stand on the default layer, so they are seen from afar.
constexpr float kFarItem = 110.0f;

constexpr float kTwoPi = 6.2831853f;

enum class Kind { Cactus, Rock, Bush, Dune, Mesa, Pine, Drift, Mountain, Pole, Patch };

const char* NameOf(Kind kind) {
    switch (kind) {
    case Kind::Cactus: return "Cactus";
    case Kind::Rock: return "Rock";
    case Kind::Bush: return "Bush";
    case Kind::Dune: return "Dune";
    case Kind::Mesa: return "Mesa";
    case Kind::Pine: return "Pine";
    case Kind::Drift: return "Drift";
    case Kind::Mountain: return "Mountain";
    case Kind::Pole: return "TelegraphPole";
    case Kind::Patch: return "GroundPatch";
    }
    // Reached only by a value outside the enum.
    return "Scenery";
}

// What one item will be: drawn before it is placed, so its footprint is known.
struct Plan {
    Kind kind = Kind::Rock;
    float size = 1.0f;   // the kind's main measure, metres (height of a cactus or pine, length of a dune …)
    // Serves only for spacing and the keep-out test; the shapes are built from size, so a change
    // to a kind's proportions may need a matching change here.
    float radius = 1.0f; // footprint on the ground, metres from the item's position
    float yaw = 0.0f;    // degrees
    int variant = 0;     // arms of a cactus, stones of a rock …
};

// Tests and builds one item at a time. It keeps references to the parent, the kit and the keep-out
// list, so all three must outlive it. Items are tested against the keep-out lines only, not
// against each other, and may overlap.
class Placer {
public:
    Placer(GameObject& parent, const SceneLook::Kit& look, const std::vector<Scenery::KeepOut>& keepOut, float groundY,
           bool snow)
        : parent_(parent), look_(look), keepOut_(keepOut), groundY_(groundY), snow_(snow) {}

    // Builds `plan` at `where` (plan x, z) when it keeps clear of every keep-out line. Big kinds
    // and, when `far`, any kind go on the default layer; the rest on the culled detail layer.
    bool TryPlace(const Plan& plan, const Vector3& where, bool far) {
        // DistanceTo has already taken off the line's own radius, so this asks for the clearance
        // between the line's edge and the item's edge. A refused item is dropped, not moved
        // elsewhere, and an empty list refuses nothing.
        for (const Scenery::KeepOut& line : keepOut_) {
            if (Scenery::DistanceTo(line, where) < Scenery::kClearance + plan.radius) {
                return false;
            }
        }
        const bool big = plan.kind == Kind::Dune || plan.kind == Kind::Drift || plan.kind == Kind::Mesa ||
                         plan.kind == Kind::Mountain || plan.kind == Kind::Patch;
        // Set before the switch, because Part puts every piece of the item on this layer.
        layer_ = far || big ? ModelParts::kBigLayer : ModelParts::kTracksideDetailLayer;
        GameObject& item = parent_.world().CreateObject(NameOf(plan.kind), parent_.scene());
        item.transform().SetParent(&parent_.transform(), false);
        // Only x and z of the spot are used; the height always comes from groundY_.
        item.transform().SetLocalPosition({where.x, groundY_, where.z});
        item.transform().SetLocalEulerAngles({0, plan.yaw, 0});
        item.SetLayer(layer_);
        switch (plan.kind) {
        case Kind::Cactus: Cactus(item, plan); break;
        case Kind::Rock: Rock(item, plan); break;
        case Kind::Bush: Bush(item, plan); break;
        case Kind::Dune:
        case Kind::Drift: Dune(item, plan); break;
        case Kind::Mesa: Mesa(item, plan); break;
        case Kind::Pine: Pine(item, plan); break;
        case Kind::Mountain: Mountain(item, plan); break;
        case Kind::Pole: Pole(item, plan); break;
        case Kind::Patch: Patch(item, plan); break;
        }
        return true;
    }

private:
    GameObject& Part(GameObject& item, const char* name, const Vector3& at, Mesh::Kind kind, const Vector3& size,
                     const std::shared_ptr<Material>& material) {
        return ModelParts::Add(item, name, at, look_.meshes->Get(name, kind, size), material, layer_);
    }

    void Cactus(GameObject& item, const Plan& plan) {
        const Palette& palette = *look_.palette;
        const float height = plan.size;
        // Taller cacti are thicker: 0.41 m across at 2.2 m tall, 0.58 m at 5 m.
        const float girth = 0.28f + height * 0.06f;
        Part(item, "CactusTrunk", {0, height * 0.5f, 0}, Mesh::Kind::Cylinder, {girth, height, girth}, palette.foliage);
        // Centred on the trunk's upper end and just as wide, so it rounds off the flat top.
        Part(item, "CactusTop", {0, height, 0}, Mesh::Kind::Sphere, Vector3(girth), palette.foliage);
        for (int arm = 0; arm < plan.variant; ++arm) {
            // The first arm goes out on +X at 45% of the height, the second on -X at 60%, so a
            // pair is never level.
            const float side = arm == 0 ? 1.0f : -1.0f;
            const float at = height * (arm == 0 ? 0.45f : 0.6f);
            const float reach = girth * 1.6f;
            const float up = height * 0.3f;
            GameObject& elbow = Part(item, "CactusElbow", {side * reach * 0.5f, at, 0}, Mesh::Kind::Cylinder,
                                     {girth * 0.7f, reach, girth * 0.7f}, palette.foliage);
            // The cylinder stands along Y, so a quarter turn lays it along X. Centred at half the
            // reach, it runs from the trunk's axis out to the arm.
            elbow.transform().SetLocalEulerAngles({0, 0, 90});
            // The arm's foot lies 0.3 girths below the elbow's axis, inside the elbow's own radius
            // of 0.35, so the joint shows no gap.
            Part(item, "CactusArm", {side * reach, at + up * 0.5f - girth * 0.3f, 0}, Mesh::Kind::Cylinder,
                 {girth * 0.7f, up, girth * 0.7f}, palette.foliage);
        }
    }

    void Rock(GameObject& item, const Plan& plan) {
        const Palette& palette = *look_.palette;
        const float a = plan.size;
        // Partly buried so that it seems to grow out of the ground: a 2 m rock reaches 25 cm below
        // the surface and 1.05 m above it.
        Part(item, "Boulder", {0, a * 0.2f, 0}, Mesh::Kind::Sphere, {a, a * 0.65f, a * 0.8f}, palette.rock);
        if (plan.variant > 0) {
            GameObject& small = Part(item, "Boulder", {a * 0.6f, a * 0.1f, a * 0.3f}, Mesh::Kind::Sphere,
                                     {a * 0.55f, a * 0.4f, a * 0.5f}, palette.rock);
            small.transform().SetLocalEulerAngles({0, 35, 0});
        }
        if (snow_) {
            // The snow's top lies at 0.575 of the size and the boulder's at 0.525, so a thin cap
            // shows above the stone.
            Part(item, "RockSnow", {0, a * 0.45f, 0}, Mesh::Kind::Sphere, {a * 0.8f, a * 0.25f, a * 0.62f},
                 palette.snowCap);
        }
    }

    void Bush(GameObject& item, const Plan& plan) {
        const Palette& palette = *look_.palette;
        const float a = plan.size;
        Part(item, "BushTuft", {0, a * 0.3f, 0}, Mesh::Kind::Sphere, {a, a * 0.7f, a}, palette.trunk);
        if (plan.variant > 0) {
            Part(item, "BushTuft", {a * 0.5f, a * 0.2f, -a * 0.2f}, Mesh::Kind::Sphere, {a * 0.6f, a * 0.45f, a * 0.6f},
                 palette.trunk);
        }
    }

    void Dune(GameObject& item, const Plan& plan) {
        const float length = plan.size;
        // This is the height above the mound's centre, which lies 0.3 m underground. A 40 m dune
        // therefore rises 2.3 m, while the smallest drift, 8 m long, shows only 0.1 m; a drift of
        // 6 m or less would vanish.
        const float height = length * (plan.kind == Kind::Dune ? 0.065f : 0.05f);
        Part(item, plan.kind == Kind::Dune ? "DuneMound" : "DriftMound", {0, -0.3f, 0}, Mesh::Kind::Sphere,
             {length, height * 2.0f, length * 0.38f}, look_.palette->dune);
    }

    void Mesa(GameObject& item, const Plan& plan) {
        const Palette& palette = *look_.palette;
        const float width = plan.size;
        // Variant 0 is the low form and the other the tall one: a mesa 200 m wide stands 64 m or
        // 100 m high.
        const float height = width * (plan.variant == 0 ? 0.32f : 0.5f);
        Part(item, "MesaBody", {0, height * 0.5f, 0}, Mesh::Kind::Cylinder, {width, height, width * 0.7f}, palette.farRock);
        // Slightly wider than the body, so the cap overhangs as a ledge. The snowCap material
        // serves here for the top of a desert mesa.
        Part(item, "MesaCap", {0, height, 0}, Mesh::Kind::Cylinder, {width * 1.04f, height * 0.08f, width * 0.73f},
             palette.snowCap);
        // Centred at ground level, so only its upper half shows, as a slope of debris up to 0.35
        // of the mesa's height.
        Part(item, "MesaTalus", {0, 0, 0}, Mesh::Kind::Sphere, {width * 1.35f, height * 0.7f, width * 1.0f},
             palette.dune);
    }

    void Pine(GameObject& item, const Plan& plan) {
        const Palette& palette = *look_.palette;
        const float height = plan.size;
        const float width = height * 0.42f;
        Part(item, "PineTrunk", {0, height * 0.15f, 0}, Mesh::Kind::Cylinder, {width * 0.16f, height * 0.3f, width * 0.16f},
             palette.trunk);
        // Three tiers of branches, narrowing upwards, and snow on the top.
        const float tiers[3][3] = {{0.30f, 1.0f, 0.34f}, {0.52f, 0.74f, 0.30f}, {0.72f, 0.48f, 0.26f}};
        // Each row holds the centre's height, the width and the thickness as factors. On a 10 m
        // pine the tiers span 1.3 to 4.7 m, 3.7 to 6.7 m and 5.9 to 8.5 m; the overlaps keep the
        // trunk and any gaps hidden.
        for (const auto& tier : tiers) {
            Part(item, "PineTier", {0, height * tier[0], 0}, Mesh::Kind::Sphere,
                 {width * tier[1], height * tier[2], width * tier[1]}, palette.foliage);
        }
        Part(item, "PineSnow", {0, height * 0.86f, 0}, Mesh::Kind::Sphere, {width * 0.3f, height * 0.2f, width * 0.3f},
             palette.snowCap);
    }

    // A telegraph pole beside the line: a post and a cross-arm with its insulators.
    void Pole(GameObject& item, const Plan& plan) {
        const Palette& palette = *look_.palette;
        const float height = plan.size;
        Part(item, "PolePost", {0, height * 0.5f, 0}, Mesh::Kind::Cylinder, {0.22f, height, 0.22f}, palette.trunk);
        // The long side lies along the item's Z axis; the yaw given to poles in Build relies on
        // this.
        Part(item, "PoleArm", {0, height - 0.4f, 0}, Mesh::Kind::Box, {0.12f, 0.12f, 1.6f}, palette.trunk);
    }

    // A low, wide patch of another ground (gravel, bare earth, wind-packed snow) that breaks up
    // the plain.
    void Patch(GameObject& item, const Plan& plan) {
        const Palette& palette = *look_.palette;
        const auto& material = plan.variant == 0 ? palette.rock : palette.dune;
        // Centred 0.1 m down and 0.5 m thick, so the patch swells only 15 cm above the ground at
        // its middle.
        Part(item, "PatchSurface", {0, -0.1f, 0}, Mesh::Kind::Sphere, {plan.size, 0.5f, plan.size * 0.6f}, material);
    }

    void Mountain(GameObject& item, const Plan& plan) {
        const Palette& palette = *look_.palette;
        const float width = plan.size;
        const float height = width * (plan.variant == 0 ? 0.42f : 0.6f);
        // A broad foot, a narrower peak and the snow on its top.
        Part(item, "MountainBody", {0, 0, 0}, Mesh::Kind::Sphere, {width, height * 1.2f, width * 0.85f}, palette.farRock);
        Part(item, "MountainPeak", {width * 0.08f, 0, 0}, Mesh::Kind::Sphere, {width * 0.5f, height * 2.0f, width * 0.45f},
             palette.farRock);
        // Spans 0.55 to 1.05 of the height, just enough to cover the tip of the peak.
        Part(item, "MountainSnow", {width * 0.08f, height * 0.8f, 0}, Mesh::Kind::Sphere,
             {width * 0.3f, height * 0.5f, width * 0.27f}, palette.snowCap);
    }

    GameObject& parent_;
    const SceneLook::Kit& look_;
    const std::vector<Scenery::KeepOut>& keepOut_;
    float groundY_;
    bool snow_;
    int layer_ = ModelParts::kBigLayer;
};

// A small item for a spot `distance` metres from the track.
Plan SmallItem(SceneryRandom& random, bool snow) {
    Plan plan;
    plan.yaw = random.Range(0.0f, 360.0f);
    const float pick = random.Value();
    if (snow) {
        // The limits are cumulative: 72% pines, 20% rocks and 8% drifts. The desert branch gives
        // 42% cacti, 30% rocks and 28% bushes.
        if (pick < 0.72f) {
            plan.kind = Kind::Pine;
            plan.size = random.Range(5.0f, 12.0f);
            // Just over half the pine's width, which is 0.42 of its height.
            plan.radius = plan.size * 0.22f;
        } else if (pick < 0.92f) {
            plan.kind = Kind::Rock;
            plan.size = random.Range(0.8f, 2.6f);
            plan.variant = random.Value() < 0.5f ? 1 : 0;
            plan.radius = plan.size;
        } else {
            plan.kind = Kind::Drift;
            plan.size = random.Range(8.0f, 16.0f);
            plan.radius = plan.size * 0.5f;
        }
    } else {
        if (pick < 0.42f) {
            plan.kind = Kind::Cactus;
            plan.size = random.Range(2.2f, 5.0f);
            // The cast cuts off the fraction, giving 0, 1 or 2 arms about equally often; an upper
            // limit below 3 rules out a third arm.
            plan.variant = static_cast<int>(random.Range(0.0f, 2.99f));
            // Enough for the tallest cactus: at 5 m its arms reach about 1.13 m from the middle.
            plan.radius = 1.2f;
        } else if (pick < 0.72f) {
            plan.kind = Kind::Rock;
            plan.size = random.Range(0.7f, 3.0f);
            plan.variant = random.Value() < 0.5f ? 1 : 0;
            plan.radius = plan.size;
        } else {
            plan.kind = Kind::Bush;
            plan.size = random.Range(0.7f, 1.6f);
            plan.variant = random.Value() < 0.5f ? 1 : 0;
            plan.radius = plan.size;
        }
    }
    return plan;
}

} // namespace

std::uint64_t Scenery::SeedOf(const LevelDefinition& level) {
    // A seed of 0 means none was set; the level number is hashed instead, so each level still gets
    // the same scenery every time.
    if (level.scenery.seed != 0) {
        return level.scenery.seed;
    }
    return SceneryRandom::Hash("level " + std::to_string(level.level));
}

// Measured in plan, ignoring height, from the edge of the keep-out band; inside the band the
// result is negative.
float Scenery::DistanceTo(const KeepOut& keepOut, const Vector3& point) {
    const Vector2 a(keepOut.start.x, keepOut.start.z);
    const Vector2 b(keepOut.end.x, keepOut.end.z);
    const Vector2 p(point.x, point.z);
    const Vector2 ab = b - a;
    const float length2 = glm::dot(ab, ab);
    // The position along the segment of the point nearest to p, held to its ends. A segment of
    // almost no length counts as its start point, which avoids dividing by zero.
    const float t = length2 > 1e-6f ? std::clamp(glm::dot(p - a, ab) / length2, 0.0f, 1.0f) : 0.0f;
    // For a line from (0, 0) to (10, 0) with radius 2 and the point (13, 4), the nearest point is
    // the end, 5 m away, so the result is 3.
    return glm::length(p - (a + ab * t)) - keepOut.radius;
}

GameObject& Scenery::Build(GameObject& root, const LevelDefinition& level, const SceneLook::Kit& look,
                           const std::vector<KeepOut>& track, const std::vector<KeepOut>& keepOut, float groundY,
                           const std::vector<Vector3>& villages) {
    GameObject& scenery = root.world().CreateObject("Scenery", root.scene());
    scenery.transform().SetParent(&root.transform(), false);
    // This builder takes the track and the other keep-outs as separate lists; the other two
    // special themes take them joined as well.
    if (level.theme == LevelTheme::City) {
        CityScenery::Build(scenery, level, look, track, keepOut, groundY);
        return scenery;
    }
    if (level.theme == LevelTheme::Countryside) {
        std::vector<KeepOut> clear = track;
        clear.insert(clear.end(), keepOut.begin(), keepOut.end());
        CountrysideScenery::Dress(scenery, level, look, track, clear, villages, groundY);
        return scenery;
    }
    const bool snow = level.theme == LevelTheme::Snow;
    // The joined list is what items must keep clear of, while the track alone is what the passes
    // below walk along.
    std::vector<KeepOut> clear = track;
    clear.insert(clear.end(), keepOut.begin(), keepOut.end());
    if (level.theme == LevelTheme::NightIsland) {
        NightIslandScenery::Build(scenery, level, look, track, clear, groundY);
        return scenery;
    }
    Placer placer(scenery, look, clear, groundY, snow);
    // One stream for all the passes below, seeded per level, so the same level data gives the same
    // layout again.
    SceneryRandom random(SeedOf(level));

    // Small items near the track, some sparse ones farther out.
    const float density = std::max(level.scenery.density, 0.5f);
    // A higher density shortens the step: 2 gives an item spot every 50 m. The floor of 0.5 holds
    // the step to 200 m at most and keeps a density of zero from dividing by zero.
    AlongTrack(track, 100.0f / density, [&](const Vector3& at, const Vector3& out, const Vector3& forward) {
        const Plan plan = SmallItem(random, snow);
        const bool sparse = random.Value() < 0.3f;
        const float u = random.Value();
        // Squaring u crowds the ordinary items towards the track: u = 0.5 gives 15.75 m beyond the
        // clearance and footprint, where a plain u would give 29.5 m. The sparse 30% spread evenly
        // from 55 to 170 m.
        const float distance =
            kClearance + plan.radius + (sparse ? kNearBand + u * (kFarBand - kNearBand) : 2.0f + u * u * kNearBand);
        const Vector3 where = at + out * distance + forward * random.Range(-6.0f, 6.0f);
        // Placing draws no random numbers, so an item refused here does not shift the ones after
        // it. The result is ignored, and companions below are still tried around the same spot.
        placer.TryPlace(plan, where, distance > kFarItem);
        // Cacti and rocks stand among a few dry bushes and stones.
        if (!snow && plan.kind != Kind::Bush && random.Value() < 0.7f) {
            for (int i = 0; i < 2; ++i) {
                Plan mate;
                mate.kind = random.Value() < 0.6f ? Kind::Bush : Kind::Rock;
                mate.size = random.Range(0.5f, 1.3f);
                mate.radius = mate.size;
                mate.variant = random.Value() < 0.5f ? 1 : 0;
                mate.yaw = random.Range(0.0f, 360.0f);
                // The direction is drawn in a statement of its own, which fixes its order before
                // the distance drawn in the next one.
                const float turn = random.Range(0.0f, kTwoPi);
                const Vector3 near = where + Vector3(std::cos(turn), 0, std::sin(turn)) * random.Range(1.8f, 4.5f);
                // Uses the main item's distance, so the whole group lands on the same side of the
                // far limit.
                placer.TryPlace(mate, near, distance > kFarItem);
            }
        }
        // Pines grow in clumps.
        if (plan.kind == Kind::Pine && random.Value() < 0.6f) {
            for (int i = 0; i < 2; ++i) {
                Plan mate = plan;
                mate.size = plan.size * random.Range(0.6f, 1.1f);
                // The copy still holds the first pine's footprint, so it has to be worked out
                // again for the new height.
                mate.radius = mate.size * 0.22f;
                const float turn = random.Range(0.0f, kTwoPi);
                const Vector3 near = where + Vector3(std::cos(turn), 0, std::sin(turn)) * random.Range(2.5f, 5.0f);
                placer.TryPlace(mate, near, distance > kFarItem);
            }
        }
    });

    // Telegraph poles along the line on its left, where nothing else stands in their way.
    AlongTrack(track, kPoleSpacing, [&](const Vector3& at, const Vector3& out, const Vector3& forward) {
        // The vector is the right-hand side of the direction of travel: heading +Z it is +X.
        // Leaving here skips only this spot.
        if (glm::dot(out, Vector3(forward.z, 0, -forward.x)) > 0) {
            return; // the right-hand side of the line
        }
        Plan plan;
        plan.kind = Kind::Pole;
        plan.size = 6.5f;
        plan.radius = 0.8f;
        // The first term turns the pole's Z axis along the line; the added 90 degrees turns it,
        // and the cross-arm with it, across the line.
        plan.yaw = glm::degrees(std::atan2(forward.x, forward.z)) + 90.0f;
        // The half metre is a margin beyond the clearance and footprint that TryPlace demands.
        // Poles use no random draws, so they leave the stream as it was.
        placer.TryPlace(plan, at + out * (kClearance + plan.radius + 0.5f), false);
    });

    // Patches of other ground, flat and wide, near and far.
    AlongTrack(track, kPatchSpacing, [&](const Vector3& at, const Vector3& out, const Vector3& forward) {
        Plan plan;
        plan.kind = Kind::Patch;
        plan.size = random.Range(12.0f, 40.0f);
        plan.radius = plan.size * 0.5f;
        // In snow the patch is always variant 1, and no number is drawn for the choice.
        plan.variant = snow || random.Value() < 0.5f ? 1 : 0;
        plan.yaw = random.Range(0.0f, 360.0f);
        const float distance = kClearance + plan.radius + random.Range(2.0f, 160.0f);
        placer.TryPlace(plan, at + out * distance + forward * random.Range(-30.0f, 30.0f), true);
    });

    // Dunes or drifts, big and low, out from the track.
    AlongTrack(track, kDuneSpacing, [&](const Vector3& at, const Vector3& out, const Vector3& forward) {
        Plan plan;
        plan.kind = snow ? Kind::Drift : Kind::Dune;
        plan.size = random.Range(18.0f, 46.0f);
        plan.radius = plan.size * 0.5f;
        // Laid roughly along the prevailing wind, across the line.
        plan.yaw = glm::degrees(std::atan2(out.x, out.z)) + random.Range(-35.0f, 35.0f);
        // The footprint is added first, so the range of 40 to 280 m applies to the mound's near
        // edge and not to its middle.
        const float distance = kClearance + plan.radius + random.Range(40.0f, 280.0f);
        placer.TryPlace(plan, at + out * distance + forward * random.Range(-40.0f, 40.0f), true);
    });

    // Landmarks on the horizon: mesas in the desert, snowy mountains in the snow.
    AlongTrack(track, kLandmarkSpacing, [&](const Vector3& at, const Vector3& out, const Vector3& forward) {
        Plan plan;
        plan.kind = snow ? Kind::Mountain : Kind::Mesa;
        plan.size = snow ? random.Range(260.0f, 520.0f) : random.Range(90.0f, 230.0f);
        // Four in ten take the tall form.
        plan.variant = random.Value() < 0.4f ? 1 : 0;
        plan.radius = plan.size * 0.5f;
        plan.yaw = random.Range(0.0f, 360.0f);
        // Mountains are far wider than mesas, so they stand back by a further quarter of their
        // width: 130 m for one of 520 m.
        const float distance = random.Range(kLandmarkFrom, kLandmarkTo) + (snow ? plan.radius * 0.5f : 0.0f);
        placer.TryPlace(plan, at + out * distance + forward * random.Range(-100.0f, 100.0f), true);
    });
    return scenery;
}

} // namespace cr
