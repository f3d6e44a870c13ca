#pragma once
#include "content/level/TrackLayout.h"
#include "platform/core/Math.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace cr {

class GameObject;
class RailPiece;
struct RailSegment;

// Lays the track of a level out in the world and answers where a track position lies on it.
//
// Build makes one object per run under the given parent (named after the run, placed at the
// run's start, turned to its heading) with one rail piece per segment below it (RailRunBuilder),
// and switches off the colliders of the pieces of every junction's branch group, which are not
// live until the junction switches. A run that starts on another run is built once that run is.
//
// The placer keeps plain pointers to the pieces it made: use it within the build step that made
// them, never across frames.
class TrackPlacer {
public:
    // A point on the centre line with the direction of travel there.
    struct Pose {
        Vector3 position{0.0f};            // world metres
        Vector3 forward{0.0f, 0.0f, 1.0f}; // unit tangent in the run's direction
        Vector3 up{0.0f, 1.0f, 0.0f};      // unit, at right angles to forward
        Quaternion rotation{1, 0, 0, 0};   // +Z along forward, +Y along up

        // Unit vector across the track to the right of the direction of travel.
        Vector3 right() const;
    };

    // Builds every run of `track` under `parent`. False (each problem logged with the "content"
    // tag) when a run cannot be placed; the runs that could be are built.
    bool Build(GameObject& parent, const TrackLayout& track);

    // A point of the track as the rail pieces hold it: `along` metres from the piece's start.
    struct Spot {
        RailPiece* piece = nullptr;
        float along = 0.0f;
    };

    // The pose `position.distance` metres along its run (clamped to the run), or nothing for a
    // run that was not built.
    std::optional<Pose> PoseAt(const TrackPosition& position) const;
    // The piece and distance along it of the same point, or nothing for a run that was not built.
    std::optional<Spot> SpotAt(const TrackPosition& position) const;

    // The piece objects of a run, in order; empty for an unknown run.
    std::vector<GameObject*> PiecesOf(const std::string& run) const;

    // The rail segment a level segment is built as: level straights give their length along the
    // rails and gradients in per cent, the track's pieces a horizontal run and rise per metre.
    static RailSegment ToRailSegment(const TrackSegment& segment);

private:
    struct BuiltRun {
        std::vector<GameObject*> objects;
        std::vector<RailPiece*> pieces;
    };
    std::map<std::string, BuiltRun> runs_;
};

} // namespace cr
