#pragma once
#include "content/level/LevelDefinition.h"
#include "content/look/SceneLook.h"
#include "content/look/TrackChords.h"
#include "content/scenes/TrackPlacer.h"
#include "platform/core/Math.h"

#include <memory>
#include <string>
#include <vector>

namespace cr {

class GameObject;
struct Material;

// What the builders of one level share while its root is made: the level's data, its root, the
// laid-out track and the look (materials and shapes) its models are made of, with the helpers
// every dressing uses. Lives for one build step.
struct LevelBuild {
    const LevelDefinition& level;
    GameObject& root;
    TrackPlacer placer;
    SceneLook::Kit look;
    // Height of the level's ground plane, world metres: a little below the lowest rails. Set
    // before the track is dressed (GroundHeight).
    float groundY = 0.0f;

    // A new empty child of `parent` named `name`, at the parent's origin.
    static GameObject& Child(GameObject& parent, std::string name);
    static void PlaceAt(GameObject& object, const Vector3& position, const Quaternion& rotation);

    // The pose at `position`, or the origin with a warning naming `what` when its run was not built.
    TrackPlacer::Pose PoseOrWarn(const TrackPosition& position, const std::string& what) const;

    // The chords of `span` along its run.
    std::vector<TrackChords::Chord> SpanChords(const TrackSpan& span) const;
    // The chords of every rail piece of the level, in world space.
    std::vector<TrackChords::Chord> AllTrackChords() const;

    // A box model named `name` under `parent`, laid along `chord` with its middle at `offset` in
    // the chord's frame: `width` across, `height` up, the chord's length along.
    GameObject& ChordBox(GameObject& parent, std::string name, const std::string& meshName,
                         const TrackChords::Chord& chord, const Vector3& offset, float width, float height,
                         std::shared_ptr<Material> material, int layer = 0);

    // `chord` cut into equal pieces of at most `maxLength` metres, end to end.
    static std::vector<TrackChords::Chord> Split(const TrackChords::Chord& chord, float maxLength);

    // The lowest point of the track's chords less `below`, or 0 when no track was built.
    float GroundHeight(float below) const;
};

} // namespace cr
