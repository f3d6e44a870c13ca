/*
 * Turns the track part of a level's JSON into a TrackLayout, going down from the layout to runs
 * and junctions and from there to segments, piece groups and zones. Each level wraps its JSON
 * value in a JsonObjectReader, asks for the fields it knows and reports the unknown ones last. A
 * value that cannot be read is replaced by a default and reading goes on, so one pass can collect
 * many problems. References between runs and junctions stay plain names here and are not resolved.
 */
#include "content/level/TrackParser.h"

#include "content/level/LevelLimits.h"

#include <nlohmann/json.hpp>

namespace cr {

namespace {

TrackSegment ReadSegment(const LevelJson& value, const std::string& path, LevelProblems& problems) {
    TrackSegment segment;
    JsonObjectReader object(value, path, problems);
    const std::optional<SegmentKind> kind = object.Enum<SegmentKind>("kind", Need::Required, "segment kind");
    // Without a kind the segment is returned with its defaults, a straight of length 0, which adds
    // nothing to the run's length.
    if (!kind) {
        // Which fields belong here depends on the kind: take them all as they are.
        for (const char* field : {"length", "radius", "angle", "turn", "gradient"}) {
            // The values are dropped; asking for a field is what keeps ReportUnknownFields from
            // listing it as unknown.
            object.Field(field, Need::Optional);
        }
        object.ReportUnknownFields();
        return segment;
    }
    segment.kind = *kind;
    if (segment.kind == SegmentKind::Straight) {
        segment.length = object.Number("length", Need::Required).value_or(0.0f);
        // Fields of the other kind are refused by name, so the author of the level reads why they
        // do not belong instead of just that they are unknown.
        for (const char* field : {"radius", "angle", "turn"}) {
            object.Refuse(field, "applies to Arc segments only");
        }
    } else {
        segment.radius = object.Number("radius", Need::Required).value_or(0.0f);
        segment.angle = object.Number("angle", Need::Required).value_or(0.0f);
        segment.turn = object.Enum<TurnDirection>("turn", Need::Required, "turn").value_or(TurnDirection::Left);
        object.Refuse("length", "an Arc's length follows from its radius and angle");
    }
    // Both kinds share the gradient; a segment that leaves it out is level.
    segment.gradient = object.Number("gradient", Need::Optional).value_or(0.0f);
    object.ReportUnknownFields();
    return segment;
}

RunStart ReadRunStart(const LevelJson& value, const std::string& path, LevelProblems& problems) {
    RunStart start;
    JsonObjectReader object(value, path, problems);
    // The choice below looks into the raw JSON value, so a value that is no usable object must
    // leave here. Otherwise it would be taken for a world start and its position and heading asked
    // for as well.
    if (!object.valid()) {
        return start;
    }
    // The mere presence of "run" selects the form, even when its value turns out to be unreadable.
    // The problems reported then concern a start on another run, not a missing world position.
    if (value.contains("run")) {
        start.onRun = ReadTrackPositionFields(object);
        object.Refuse("position", "a run that starts on another run takes its position from it");
        object.Refuse("heading", "a run that starts on another run takes its heading from it");
    } else {
        start.position = object.Vector("position", Need::Required).value_or(Vector3{0.0f});
        start.heading = object.Number("heading", Need::Required).value_or(0.0f);
        object.Refuse("distance", "give \"run\" and \"distance\" to start on another run");
    }
    object.ReportUnknownFields();
    return start;
}

TrackRun ReadRun(const LevelJson& value, const std::string& path, LevelProblems& problems) {
    TrackRun run;
    JsonObjectReader object(value, path, problems);
    run.name = object.String("name", Need::Required).value_or("");
    if (const LevelJson* start = object.Field("start", Need::Required)) {
        run.start = ReadRunStart(*start, object.PathOf("start"), problems);
    }
    if (const LevelJson* segments = object.Array("segments", Need::Required, kMaxSegmentsPerRun)) {
        for (std::size_t i = 0; i < segments->size(); ++i) {
            // A segment with problems is still added, so that segment i of the run stays entry i
            // of the file. Piece numbers and field paths both rely on that index.
            run.segments.push_back(ReadSegment((*segments)[i], IndexPath(object.PathOf("segments"), i), problems));
        }
    }
    object.ReportUnknownFields();
    return run;
}

PieceGroup ReadPieceGroup(const LevelJson& value, const std::string& path, bool fromRunStart, LevelProblems& problems) {
    PieceGroup group;
    JsonObjectReader object(value, path, problems);
    group.run = object.String("run", Need::Required).value_or("");
    // For a branch group firstPiece keeps its default of 0. A through group names its own start:
    // firstPiece 4 with 3 pieces stands for pieces 4, 5 and 6.
    if (fromRunStart) {
        object.Refuse("firstPiece", "a branch group always begins with the branch run's first piece");
    } else {
        group.firstPiece = object.Integer("firstPiece", Need::Required).value_or(0);
    }
    group.count = object.Integer("pieces", Need::Required).value_or(0);
    object.ReportUnknownFields();
    return group;
}

JunctionDefinition ReadJunction(const LevelJson& value, const std::string& path, LevelProblems& problems) {
    JunctionDefinition junction;
    JsonObjectReader object(value, path, problems);
    junction.name = object.String("name", Need::Required).value_or("");
    if (const LevelJson* through = object.Field("through", Need::Required)) {
        junction.through = ReadPieceGroup(*through, object.PathOf("through"), false, problems);
    }
    if (const LevelJson* branch = object.Field("branch", Need::Required)) {
        junction.branch = ReadPieceGroup(*branch, object.PathOf("branch"), true, problems);
    }
    if (const LevelJson* arm = object.Field("armZone", Need::Required)) {
        // The span's run, distance and length sit in the same object as the directions, so one
        // reader serves both. Its unknown fields may be reported only after the last of them has
        // been asked for.
        JsonObjectReader zone(*arm, object.PathOf("armZone"), problems);
        junction.armZone.span = ReadTrackSpanFields(zone);
        junction.armZone.direction = zone.Enum<eDIRECTION_TO_CHANGE>("direction", Need::Required, "direction")
                                         .value_or(eDIRECTION_TO_CHANGE::None);
        // Stays unset when the field is absent, which differs from a direction of None: unset
        // means that `direction` itself is the push required.
        junction.armZone.fakeDirection = zone.Enum<eDIRECTION_TO_CHANGE>("fakeDirection", Need::Optional, "direction");
        zone.ReportUnknownFields();
    }
    if (const LevelJson* disarms = object.Array("disarmZones", Need::Required, kMaxDisarmZones)) {
        for (std::size_t i = 0; i < disarms->size(); ++i) {
            JsonObjectReader zone((*disarms)[i], IndexPath(object.PathOf("disarmZones"), i), problems);
            JunctionDisarmZone disarm;
            disarm.span = ReadTrackSpanFields(zone);
            // Unlike in the arm zone, the direction may be left out here and is then None.
            disarm.direction = zone.Enum<eDIRECTION_TO_CHANGE>("direction", Need::Optional, "direction")
                                   .value_or(eDIRECTION_TO_CHANGE::None);
            zone.ReportUnknownFields();
            junction.disarmZones.push_back(disarm);
        }
    }
    object.ReportUnknownFields();
    return junction;
}

} // namespace

// Reads from the caller's reader and leaves the unknown fields to the caller, whose object may
// hold more than a position, such as a span's length or a zone's direction.
TrackPosition ReadTrackPositionFields(JsonObjectReader& object) {
    TrackPosition position;
    position.run = object.String("run", Need::Required).value_or("");
    position.distance = object.Number("distance", Need::Required).value_or(0.0f);
    return position;
}

// For a position that is an object of its own: with no further fields to come, the unknown ones
// can be reported at once.
TrackPosition ReadTrackPosition(const LevelJson& value, const std::string& path, LevelProblems& problems) {
    JsonObjectReader object(value, path, problems);
    const TrackPosition position = ReadTrackPositionFields(object);
    object.ReportUnknownFields();
    return position;
}

TrackSpan ReadTrackSpanFields(JsonObjectReader& object) {
    TrackSpan span;
    span.start = ReadTrackPositionFields(object);
    span.length = object.Number("length", Need::Required).value_or(0.0f);
    return span;
}

// The counterpart for a span with an object to itself; zones that carry more fields go through
// ReadTrackSpanFields instead.
TrackSpan ReadTrackSpan(const LevelJson& value, const std::string& path, LevelProblems& problems) {
    JsonObjectReader object(value, path, problems);
    const TrackSpan span = ReadTrackSpanFields(object);
    object.ReportUnknownFields();
    return span;
}

TrackLayout ReadTrackLayout(const LevelJson& value, const std::string& path, LevelProblems& problems) {
    TrackLayout layout;
    JsonObjectReader object(value, path, problems);
    if (const LevelJson* runs = object.Array("runs", Need::Required, kMaxRuns)) {
        for (std::size_t i = 0; i < runs->size(); ++i) {
            layout.runs.push_back(ReadRun((*runs)[i], IndexPath(object.PathOf("runs"), i), problems));
        }
    }
    // A track without junctions is valid, while "runs" is required. Junctions refer to runs by
    // name only, so nothing in this step depends on the runs having been read well.
    if (const LevelJson* junctions = object.Array("junctions", Need::Optional, kMaxJunctions)) {
        for (std::size_t i = 0; i < junctions->size(); ++i) {
            layout.junctions.push_back(
                ReadJunction((*junctions)[i], IndexPath(object.PathOf("junctions"), i), problems));
        }
    }
    object.ReportUnknownFields();
    return layout;
}

} // namespace cr
