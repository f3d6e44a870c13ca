/*
 * Turns positions and spans on the track into world poses and straight chords, and makes simple
 * objects from them. The pose helpers ask the placer, so its track must be built first; a run it
 * does not know gives a default pose or sample and the build goes on. GroundHeight reads the built
 * rail pieces through AllTrackChords.
 */
#include "content/scenes/LevelBuild.h"

#include "content/look/ModelParts.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/RailPiece.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace cr {

GameObject& LevelBuild::Child(GameObject& parent, std::string name) {
    GameObject& object = parent.world().CreateObject(std::move(name), parent.scene());
    // The false keeps the child's local pose as it is, so it lands on the parent's origin instead
    // of holding its world place.
    object.transform().SetParent(&parent.transform(), false);
    return object;
}

void LevelBuild::PlaceAt(GameObject& object, const Vector3& position, const Quaternion& rotation) {
    object.transform().SetPosition(position);
    object.transform().SetRotation(rotation);
}

TrackPlacer::Pose LevelBuild::PoseOrWarn(const TrackPosition& position, const std::string& what) const {
    std::optional<TrackPlacer::Pose> pose = placer.PoseAt(position);
    if (!pose) {
        Log::Warning("content", level.RootName() + ": " + what + ": run \"" + position.run + "\" is not built");
        return TrackPlacer::Pose{};
    }
    return *pose;
}

std::vector<TrackChords::Chord> LevelBuild::SpanChords(const TrackSpan& span) const {
    // The sampler gets `s` counted from the start of the span, so the span's own start distance is
    // added: for a span starting at 100 m, s = 5 asks for the pose at 105 m.
    return TrackChords::OfLine(span.length, [&](float s) {
        TrackChords::Sample sample;
        if (std::optional<TrackPlacer::Pose> pose = placer.PoseAt({span.start.run, span.start.distance + s})) {
            sample.position = pose->position;
            sample.forward = pose->forward;
            sample.up = pose->up;
        }
        return sample;
    });
}

std::vector<TrackChords::Chord> LevelBuild::AllTrackChords() const {
    std::vector<TrackChords::Chord> chords;
    for (const TrackRun& run : level.track.runs) {
        for (GameObject* piece : placer.PiecesOf(run.name)) {
            if (const RailPiece* rail = piece->GetComponent<RailPiece>()) {
                for (const TrackChords::Chord& chord : TrackChords::OfPiece(*rail)) {
                    chords.push_back(chord);
                }
            }
        }
    }
    return chords;
}

GameObject& LevelBuild::ChordBox(GameObject& parent, std::string name, const std::string& meshName,
                                 const TrackChords::Chord& chord, const Vector3& offset, float width, float height,
                                 std::shared_ptr<Material> material, int layer) {
    GameObject& object =
        ModelParts::Add(parent, std::move(name), Vector3(0.0f),
                        look.meshes->Get(meshName, Mesh::Kind::Box, Vector3(width, height, chord.length())),
                        std::move(material), layer);
    TrackChords::Place(object, chord, offset);
    return object;
}

std::vector<TrackChords::Chord> LevelBuild::Split(const TrackChords::Chord& chord, float maxLength) {
    // A 25 m chord with a 10 m limit gives ceil(2.499) = 3 pieces of about 8.33 m. The small
    // subtraction stops rounding from adding a piece when the length is an exact multiple, the
    // 0.01 floor avoids division by zero, and the outer max keeps one piece for a chord of no
    // length.
    const int count = std::max(1, static_cast<int>(std::ceil(chord.length() / std::max(maxLength, 0.01f) - 1e-3f)));
    std::vector<TrackChords::Chord> pieces;
    pieces.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        // Both ends come from the index and not from a running sum, so a piece ends exactly where
        // the next one starts.
        const float from = static_cast<float>(i) / static_cast<float>(count);
        const float to = static_cast<float>(i + 1) / static_cast<float>(count);
        pieces.push_back({glm::mix(chord.start, chord.end, from), glm::mix(chord.start, chord.end, to), chord.up});
    }
    return pieces;
}

float LevelBuild::GroundHeight(float below) const {
    // The largest float doubles as the mark for "no chord seen". With the lowest rail at 3 m and
    // `below` at 0.5 the result is 2.5.
    float lowest = std::numeric_limits<float>::max();
    for (const TrackChords::Chord& chord : AllTrackChords()) {
        lowest = std::min({lowest, chord.start.y, chord.end.y});
    }
    return lowest == std::numeric_limits<float>::max() ? 0.0f : lowest - below;
}

} // namespace cr
