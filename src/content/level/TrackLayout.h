#pragma once
#include "content/level/LevelEnums.h"
#include "platform/core/Math.h"
#include "state/GameEnums.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The track of one level as plain data: named runs of segments, and the junctions that switch
// between them. Every length is in metres and every angle in degrees.

namespace cr {

// A point on the track: `distance` metres along the run named `run`, counted from the run's
// start and measured along the rails (what the train travels).
struct TrackPosition {
    std::string run;
    float distance = 0.0f;
};

// A stretch of track from `start` over `length` metres in the run's direction: the extent of a
// trigger zone (across the whole width of the track) or of a platform.
struct TrackSpan {
    TrackPosition start;
    float length = 0.0f;

    float endDistance() const { return start.distance + length; }
};

// One segment of a run, which the scene builds as one rail piece.
struct TrackSegment {
    SegmentKind kind = SegmentKind::Straight;
    float length = 0.0f;                      // Straight: metres along the rails
    float radius = 0.0f;                      // Arc: plan radius of the centre line, metres
    float angle = 0.0f;                       // Arc: plan angle turned, degrees (above 0, below 360)
    TurnDirection turn = TurnDirection::Left; // Arc: the way it bends
    float gradient = 0.0f;                    // rise in per cent of the horizontal distance; negative falls

    // Metres along the rails: a straight's length, an arc's plan length radius × angle lengthened
    // by its gradient.
    float TrackLength() const;
};

// Where a run begins: either at a world point with a heading, or on another run, continuing in
// that run's direction from the end of one of its segments.
struct RunStart {
    std::optional<TrackPosition> onRun; // set: starts on this run; the world fields are unused
    Vector3 position{0.0f};             // world point, metres
    float heading = 0.0f;               // degrees about the vertical; 0 runs along +Z, 90 along +X
};

// A named run: consecutive segments joined end to end.
struct TrackRun {
    std::string name;
    RunStart start;
    std::vector<TrackSegment> segments;

    // Metres along the rails from the run's start to its end (a buffer stop unless another run
    // continues there).
    float TrackLength() const;
    // Metres from the run's start to the start of segment `index` (index = segments.size() gives
    // the run's end).
    float DistanceToSegment(std::size_t index) const;
};

// Consecutive pieces of one run: pieces `firstPiece` … `firstPiece` + `count` − 1 (piece i is
// segment i of the run).
struct PieceGroup {
    std::string run;
    std::int32_t firstPiece = 0;
    std::int32_t count = 0;
};

// The zone that arms a junction as the train approaches it. `direction` is the slider push that
// takes the branch, shown by the blinking arrow; `fakeDirection`, when set, is the push actually
// required instead.
struct JunctionArmZone {
    TrackSpan span;
    eDIRECTION_TO_CHANGE direction = eDIRECTION_TO_CHANGE::None;
    std::optional<eDIRECTION_TO_CHANGE> fakeDirection;
};

// A zone beyond a junction that disarms it. A train backing through it re-arms `direction`.
struct JunctionDisarmZone {
    TrackSpan span;
    eDIRECTION_TO_CHANGE direction = eDIRECTION_TO_CHANGE::None;
};

// A junction. At rest the through group is live and the branch group is not; the switch turns
// the branch group on and the first three pieces of the through group off, once and for good.
// The branch run starts where the through group begins.
struct JunctionDefinition {
    std::string name;
    PieceGroup through; // at least three pieces of the run the train arrives on
    PieceGroup branch;  // at least three pieces, from the start of the branch run
    JunctionArmZone armZone;
    std::vector<JunctionDisarmZone> disarmZones; // at least one
};

// The whole track of a level.
struct TrackLayout {
    std::vector<TrackRun> runs;
    std::vector<JunctionDefinition> junctions;

    const TrackRun* FindRun(const std::string& name) const;
    const JunctionDefinition* FindJunction(const std::string& name) const;
    // Whether piece `piece` of run `run` carries a live collider when the level starts: every
    // piece does except those of a junction's branch group.
    bool PieceLiveAtStart(const std::string& run, std::int32_t piece) const;
};

} // namespace cr
