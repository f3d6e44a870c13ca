#include "content/look/CityScenery.h"

#include "content/look/ModelParts.h"
#include "content/look/SceneryRandom.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace cr {
namespace {

using KeepOut = Scenery::KeepOut;

constexpr float kPiece = 20.0f;       // metres of street per piece, laid end to end
constexpr float kPieceOverlap = 1.0f; // metres each piece reaches over the next, closing gaps on curves
constexpr float kSideStreetLength = 160.0f;
constexpr int kLampSpacing = 3;         // street pieces per lamp
constexpr float kBlockSpacing = 26.0f;  // metres of track between the rows' building plots
constexpr float kRowDepth = 24.0f;      // metres between the rows of buildings behind a street
constexpr int kRows = 2;                // rows of buildings behind each street: a third, hidden behind
                                        // the first two from the line, cost a twentieth of a frame
constexpr float kStationReach = 260.0f; // metres from a platform within which the city grows tall
constexpr float kMidSpacing = 60.0f;    // metres of track per block beyond the rows, on each side
constexpr float kMidFrom = 115.0f;
constexpr float kMidTo = 300.0f;
constexpr float kTowerSpacing = 260.0f; // metres of track per tower on the skyline, on each side
constexpr float kTowerFrom = 320.0f;
constexpr float kTowerTo = 900.0f;
constexpr float kPlatformReach = 5.75f; // from a track's centre line to a platform's back edge
constexpr float kMastBase = 0.6f;       // metres from the rail top down to a mast's foot (the bed)
constexpr float kWireThickness = 0.06f;

// A point on the track and its flat frame there: unit forward and right on the ground.
struct Frame {
    Vector3 at{0.0f};
    Vector3 forward{0, 0, 1};
    Vector3 right{1, 0, 0};
};

// Calls `visit` every `spacing` metres along the track's lines taken end to end, the distance
// carried from one line to the next, so that the short chords of a curve are walked too.
template <typename Visit>
void Walk(const std::vector<KeepOut>& track, float spacing, Visit&& visit) {
    float next = spacing * 0.5f;
    for (const KeepOut& line : track) {
        Vector3 along = line.end - line.start;
        along.y = 0;
        const float length = glm::length(along);
        if (length < 1e-3f) {
            continue;
        }
        Frame frame;
        frame.forward = along / length;
        frame.right = Vector3(frame.forward.z, 0, -frame.forward.x);
        for (; next < length; next += spacing) {
            frame.at = line.start + (line.end - line.start) * (next / length);
            visit(frame);
        }
        next -= length;
    }
}

float YawOf(const Vector3& forward) {
    return glm::degrees(std::atan2(forward.x, forward.z));
}

enum class Front { Brick, Office, Glass };

class Builder {
public:
    Builder(GameObject& parent, const LevelDefinition& level, const SceneLook::Kit& look,
            const std::vector<KeepOut>& track, const std::vector<KeepOut>& keepOut, float groundY)
        : parent_(parent), look_(look), track_(track), keepOut_(keepOut), groundY_(groundY),
          random_(Scenery::SeedOf(level)) {}

    void Streets() {
        const Palette& palette = *look_.palette;
        const float reach = CityScenery::kStreetWidth * 0.5f + CityScenery::kPavementWidth;
        const int sideEvery = static_cast<int>(CityScenery::kSideStreetSpacing / kPiece);
        int index = 0;
        Walk(track_, kPiece, [&](const Frame& f) {
            const int piece = index++;
            for (const float side : {-1.0f, 1.0f}) {
                const Vector3 middle = Ground(f.at + f.right * (side * CityScenery::kStreetOffset));
                if (!StreetFits(middle, f.forward)) {
                    continue;
                }
                GameObject& street = Item("Street", middle, YawOf(f.forward), ModelParts::kBigLayer);
                StreetParts(street);
                streets_.push_back({middle - f.forward * (kPiece * 0.5f), middle + f.forward * (kPiece * 0.5f), reach});
                if (piece % kLampSpacing == 0) {
                    Lamp(middle - f.right * (side * (CityScenery::kStreetWidth * 0.5f + 0.6f)), f.forward);
                }
                if (piece % sideEvery == sideEvery / 2) {
                    SideStreet(middle + f.right * (side * reach), f.right * side);
                }
            }
        });
        // The crossings' roads carry on as streets: pavements beside them, clear of the track.
        for (const KeepOut& road : keepOut_) {
            if (road.kind != KeepOut::Kind::Road) {
                continue;
            }
            Vector3 along = road.end - road.start;
            along.y = 0;
            const float length = glm::length(along);
            if (length < kPiece) {
                continue;
            }
            along /= length;
            for (float s = kPiece * 0.5f; s < length; s += kPiece) {
                const Vector3 at = road.start + along * s;
                if (NearestTrack(at) < road.radius + CityScenery::kPavementWidth + 6.0f) {
                    continue; // the crossing itself, its gates and lights
                }
                GameObject& pavement = Item("Pavement", at, YawOf(along), ModelParts::kBigLayer);
                for (const float side : {-1.0f, 1.0f}) {
                    Part(pavement, "StreetPavement",
                         {side * (road.radius + CityScenery::kPavementWidth * 0.5f), -0.05f, 0}, Mesh::Kind::Box,
                         {CityScenery::kPavementWidth, 0.3f, kPiece + kPieceOverlap}, palette.concrete);
                }
            }
        }
    }

    void Buildings() {
        Walk(track_, kBlockSpacing, [&](const Frame& f) {
            const float busy = Busy(f.at);
            for (const float side : {-1.0f, 1.0f}) {
                for (int row = 0; row < kRows; ++row) {
                    // Denser near the stations: there every plot is built on.
                    if (random_.Value() > 0.5f + 0.5f * busy) {
                        continue;
                    }
                    const float width = random_.Range(14.0f, 22.0f);
                    const float depth = random_.Range(12.0f, 20.0f);
                    int sections = 1 + static_cast<int>(random_.Range(0.0f, 1.99f)) +
                                   static_cast<int>(busy * random_.Range(1.0f, 5.0f)) + row / 2;
                    const float pick = random_.Value();
                    const Front front = sections >= 4 && pick < 0.3f ? Front::Glass
                                        : pick < 0.6f                ? Front::Brick
                                                                     : Front::Office;
                    const float distance = CityScenery::kStreetOffset + CityScenery::kStreetWidth * 0.5f +
                                           CityScenery::kPavementWidth + 3.0f + depth * 0.5f +
                                           static_cast<float>(row) * kRowDepth + random_.Range(0.0f, 3.0f);
                    const Vector3 where =
                        Ground(f.at + f.right * (side * distance) + f.forward * random_.Range(-3.0f, 3.0f));
                    sections = std::max(sections, 1);
                    TryBuilding("Building", where, YawOf(f.forward), width, depth, sections, front);
                }
            }
        });
        // Blocks farther out, then towers on the skyline.
        Walk(track_, kMidSpacing, [&](const Frame& f) {
            const float busy = Busy(f.at);
            for (const float side : {-1.0f, 1.0f}) {
                const float width = random_.Range(16.0f, 30.0f);
                const float depth = random_.Range(14.0f, 26.0f);
                const int sections = 2 + static_cast<int>(random_.Range(0.0f, 3.99f) + busy * 3.0f);
                const Front front = random_.Value() < 0.5f ? Front::Brick : Front::Office;
                const Vector3 where = Ground(f.at + f.right * (side * random_.Range(kMidFrom, kMidTo)) +
                                             f.forward * random_.Range(-15.0f, 15.0f));
                TryBuilding("Building", where, YawOf(f.forward) + random_.Range(-10.0f, 10.0f), width, depth, sections,
                            front);
            }
        });
        Walk(track_, kTowerSpacing, [&](const Frame& f) {
            for (const float side : {-1.0f, 1.0f}) {
                const float width = random_.Range(24.0f, 40.0f);
                const int sections = 6 + static_cast<int>(random_.Range(0.0f, 10.99f));
                const Front front = random_.Value() < 0.6f ? Front::Glass : Front::Office;
                const Vector3 where = Ground(f.at + f.right * (side * random_.Range(kTowerFrom, kTowerTo)) +
                                             f.forward * random_.Range(-60.0f, 60.0f));
                TryBuilding("Tower", where, random_.Range(0.0f, 90.0f), width, width * random_.Range(0.7f, 1.0f),
                            sections, front);
            }
        });
    }

    // The overhead line: a mast beside the track every kMastSpacing, and the contact wire over
    // every chord of it.
    void Catenary() {
        const Palette& palette = *look_.palette;
        const int layer = ModelParts::kTracksideDetailLayer;
        const float top = kMastBase + CityScenery::kWireHeight + 1.0f;
        Walk(track_, CityScenery::kMastSpacing, [&](const Frame& f) {
            for (const float offset : {CityScenery::kMastOffset, kPlatformReach + 0.7f}) {
                for (const float side : {-1.0f, 1.0f}) {
                    const Vector3 at = f.at + f.right * (side * offset);
                    if (!MastFits(at, offset)) {
                        continue;
                    }
                    GameObject& mast = Item("CatenaryMast", {at.x, at.y - kMastBase, at.z}, YawOf(f.forward), layer);
                    Part(mast, "MastPost", {0, top * 0.5f, 0}, Mesh::Kind::Cylinder, {0.28f, top, 0.28f},
                         palette.signalPost);
                    const float armY = kMastBase + CityScenery::kWireHeight + 0.55f;
                    Part(mast, "MastArm", {-side * offset * 0.5f, armY, 0}, Mesh::Kind::Box,
                         {offset + 0.3f, 0.14f, 0.14f}, palette.signalPost);
                    Part(mast, "MastDropper", {-side * offset, armY - 0.3f, 0}, Mesh::Kind::Box, {0.05f, 0.55f, 0.05f},
                         palette.signalPost);
                    return;
                }
            }
        });
        for (const KeepOut& line : track_) {
            const Vector3 along = line.end - line.start;
            const float length = glm::length(along);
            if (length < 1e-3f) {
                continue;
            }
            GameObject& wire = parent_.world().CreateObject("ContactWire", parent_.scene());
            wire.transform().SetParent(&parent_.transform(), false);
            wire.transform().SetLocalPosition((line.start + line.end) * 0.5f + Vector3(0, CityScenery::kWireHeight, 0));
            wire.transform().SetLocalRotation(LookRotation(along / length, kVectorUp));
            wire.SetLayer(layer);
            ModelParts::Attach(
                wire,
                look_.meshes->Get("ContactWire", Mesh::Kind::Box, {kWireThickness, kWireThickness, length + 0.05f}),
                palette.signalPost);
        }
    }

private:
    Vector3 Ground(const Vector3& v) const { return {v.x, groundY_, v.z}; }

    GameObject& Item(const char* name, const Vector3& where, float yaw, int layer) {
        GameObject& item = parent_.world().CreateObject(name, parent_.scene());
        item.transform().SetParent(&parent_.transform(), false);
        item.transform().SetLocalPosition(where);
        item.transform().SetLocalEulerAngles({0, yaw, 0});
        item.SetLayer(layer);
        return item;
    }

    GameObject& Part(GameObject& item, const char* name, const Vector3& at, Mesh::Kind kind, const Vector3& size,
                     const std::shared_ptr<Material>& material) {
        return ModelParts::Add(item, name, at, look_.meshes->Get(name, kind, size), material, item.layer());
    }

    float NearestTrack(const Vector3& at) const {
        float nearest = std::numeric_limits<float>::max();
        for (const KeepOut& line : track_) {
            nearest = std::min(nearest, Scenery::DistanceTo(line, at));
        }
        return nearest;
    }

    // How close `at` is to a station: 1 on a platform, falling to 0 at kStationReach.
    float Busy(const Vector3& at) const {
        float nearest = std::numeric_limits<float>::max();
        for (const KeepOut& line : keepOut_) {
            if (line.kind == KeepOut::Kind::Platform) {
                nearest = std::min(nearest, Scenery::DistanceTo(line, at));
            }
        }
        return std::clamp(1.0f - nearest / kStationReach, 0.0f, 1.0f);
    }

    // A street piece at `middle` along `forward`: no other track nearer than its own, and off the rivers.
    bool StreetFits(const Vector3& middle, const Vector3& forward) const {
        const float minimum = CityScenery::kStreetOffset - 3.0f;
        for (const float end : {-0.5f, 0.0f, 0.5f}) {
            if (NearestTrack(middle + forward * (kPiece * end)) < minimum) {
                return false;
            }
        }
        for (const KeepOut& line : keepOut_) {
            if (line.kind == KeepOut::Kind::River &&
                Scenery::DistanceTo(line, middle) < kPiece * 0.5f + CityScenery::kStreetWidth) {
                return false;
            }
        }
        return true;
    }

    // A piece of street: one slab of pavement its full width, the asphalt a little proud of it
    // down the middle (two parts, not three: the street is the city's commonest model).
    void StreetParts(GameObject& street) {
        const Palette& palette = *look_.palette;
        const float length = kPiece + kPieceOverlap;
        Part(street, "StreetPavement", {0, 0.1f, 0}, Mesh::Kind::Box,
             {CityScenery::kStreetWidth + 2.0f * CityScenery::kPavementWidth, 0.2f, length}, palette.concrete);
        Part(street, "StreetAsphalt", {0, 0.11f, 0}, Mesh::Kind::Box, {CityScenery::kStreetWidth, 0.22f, length},
             palette.asphalt);
    }

    // A street from `start` running `out`, away from the line, as far as it stays clear of the track.
    void SideStreet(const Vector3& start, const Vector3& out) {
        const float reach = CityScenery::kStreetWidth * 0.5f + CityScenery::kPavementWidth;
        for (float s = kPiece * 0.5f; s < kSideStreetLength; s += kPiece) {
            const Vector3 middle = start + out * s;
            if (!StreetFits(middle, out)) {
                return;
            }
            StreetParts(Item("SideStreet", middle, YawOf(out), ModelParts::kBigLayer));
            streets_.push_back({middle - out * (kPiece * 0.5f), middle + out * (kPiece * 0.5f), reach});
        }
    }

    // A lamp on the pavement at `at`, its head hanging over the pavement along the street.
    void Lamp(const Vector3& at, const Vector3& forward) {
        const Palette& palette = *look_.palette;
        GameObject& lamp = Item("StreetLamp", at, YawOf(forward), ModelParts::kTracksideDetailLayer);
        Part(lamp, "LampPost", {0, 3.0f, 0}, Mesh::Kind::Cylinder, {0.16f, 6.0f, 0.16f}, palette.signalPost);
        Part(lamp, "LampHead", {0, 6.0f, 0.4f}, Mesh::Kind::Box, {0.3f, 0.2f, 1.1f}, palette.lampOff);
    }

    // A mast `offset` from its track at `at`: no other track nearer, off the platforms and the roads.
    bool MastFits(const Vector3& at, float offset) const {
        if (NearestTrack(at) < offset - 0.05f) {
            return false;
        }
        for (const KeepOut& line : keepOut_) {
            const float distance = Scenery::DistanceTo(line, at);
            if ((line.kind == KeepOut::Kind::Platform && distance < 0.3f) ||
                (line.kind == KeepOut::Kind::Road && distance < 1.5f)) {
                return false;
            }
        }
        return true;
    }

    // Builds a building of `sections` three-storey sections with a flat roof at `where` when
    // its footprint keeps clear of the keep-out lines, the streets and the other buildings.
    bool TryBuilding(const char* name, const Vector3& where, float yaw, float width, float depth, int sections,
                     Front front) {
        const float radius = 0.5f * std::sqrt(width * width + depth * depth);
        for (const KeepOut& line : track_) {
            if (Scenery::DistanceTo(line, where) < Scenery::kClearance + radius) {
                return false;
            }
        }
        for (const KeepOut& line : keepOut_) {
            if (Scenery::DistanceTo(line, where) < Scenery::kClearance + radius) {
                return false;
            }
        }
        for (const KeepOut& street : streets_) {
            if (Scenery::DistanceTo(street, where) < radius + 1.0f) {
                return false;
            }
        }
        const float plot = 0.5f * std::max(width, depth);
        for (const KeepOut& other : buildings_) {
            if (Scenery::DistanceTo(other, where) < plot) {
                return false;
            }
        }
        buildings_.push_back({where, where, plot});
        const Palette& palette = *look_.palette;
        const std::shared_ptr<Material>& material = front == Front::Glass    ? palette.glassFacade
                                                    : front == Front::Office ? palette.officeFacade
                                                                             : palette.brickFacade;
        GameObject& building = Item(name, where, yaw, ModelParts::kBigLayer);
        for (int i = 0; i < sections; ++i) {
            Part(building, "BuildingSection", {0, CityScenery::kSectionHeight * (static_cast<float>(i) + 0.5f), 0},
                 Mesh::Kind::Box, {width, CityScenery::kSectionHeight, depth}, material);
        }
        const float height = CityScenery::kSectionHeight * static_cast<float>(sections);
        Part(building, "BuildingRoof", {0, height + 0.3f, 0}, Mesh::Kind::Box, {width + 0.6f, 0.6f, depth + 0.6f},
             palette.snowCap);
        return true;
    }

    GameObject& parent_;
    const SceneLook::Kit& look_;
    const std::vector<KeepOut>& track_;
    const std::vector<KeepOut>& keepOut_;
    float groundY_;
    SceneryRandom random_;
    std::vector<KeepOut> streets_;   // the streets laid so far, with their pavements' reach
    std::vector<KeepOut> buildings_; // the buildings' plots so far: their centres and half their longer side
};

} // namespace

void CityScenery::Build(GameObject& scenery, const LevelDefinition& level, const SceneLook::Kit& look,
                        const std::vector<Scenery::KeepOut>& track, const std::vector<Scenery::KeepOut>& keepOut,
                        float groundY) {
    Builder builder(scenery, level, look, track, keepOut, groundY);
    builder.Streets();
    builder.Buildings();
    builder.Catenary();
}

} // namespace cr
