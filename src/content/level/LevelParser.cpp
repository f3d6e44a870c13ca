/*
 * Turns the text of a level into a LevelDefinition and collects what is wrong with it in the
 * caller's LevelProblems. ParseLevelText scans the raw text for size, depth and field counts,
 * parses it while a callback records repeated fields, then walks the document with one Read
 * function per part. Where a read yields nothing, a fallback takes its place and reading goes on,
 * so one pass finds many problems and the returned level is usable only if none were reported.
 * ParseLevelSummary shares the scan and ReadRewards, but answers with nothing instead of a list of
 * problems.
 */
#include "content/level/LevelParser.h"

#include "content/level/JsonFieldReader.h"
#include "content/level/LevelLimits.h"
#include "content/level/TrackParser.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <set>
#include <utility>

namespace cr {

namespace {

// Finds fields given twice in one object while the text is parsed (the parsed document would
// silently keep only the last).
class DuplicateFieldFinder {
public:
    // Fields given twice, as (path, reason), in the order met.
    const std::vector<std::pair<std::string, std::string>>& found() const { return found_; }

    // Keeps one frame for each object or list the parser is inside, so the last frame is the
    // parent of whatever comes next. For {"a":[1,{"b":2,"b":3}]} the list opens as a, the value 1
    // moves its index to 1, the inner object opens as a[1], and the second b is recorded as
    // a[1].b.
    bool operator()(int, nlohmann::detail::parse_event_t event, LevelJson& parsed) {
        using Event = nlohmann::detail::parse_event_t;
        switch (event) {
        case Event::object_start:
        case Event::array_start:
            // ElementPath runs before the push, while the last frame is still the parent. Called
            // afterwards, it would build the path from the new frame itself.
            frames_.push_back(Frame{event == Event::object_start, ElementPath(), {}, {}, 0});
            break;
        case Event::object_end:
        case Event::array_end:
            // The element that closes was itself an entry of the frame below, so the index may
            // move on only after the pop.
            frames_.pop_back();
            NextElement();
            break;
        case Event::key: {
            Frame& frame = frames_.back();
            frame.key = parsed.get<std::string>();
            // insert gives false when the name is already in the set, so a name given three times
            // is recorded twice. The set belongs to one frame: the same name in two sibling
            // objects is no repetition.
            if (!frame.keys.insert(frame.key).second) {
                found_.emplace_back(FieldPath(frame.path, ShownName(frame.key)), "field given twice");
            }
            break;
        }
        case Event::value:
            NextElement();
            break;
        }
        // The result tells the parser whether to keep the element. The finder only watches, so it
        // drops nothing from the document.
        return true;
    }

private:
    // One open object or list. An object uses keys and key, where key names the value that comes
    // next; a list uses index, the position of the entry that comes next.
    struct Frame {
        bool isObject;
        std::string path;
        std::set<std::string> keys;
        std::string key;
        std::size_t index;
    };

    // The path of the element that begins now.
    std::string ElementPath() const {
        // Nothing is open when the root element begins, and calling back() on the empty vector
        // would be undefined.
        if (frames_.empty()) {
            return "";
        }
        const Frame& parent = frames_.back();
        return parent.isObject ? FieldPath(parent.path, ShownName(parent.key)) : IndexPath(parent.path, parent.index);
    }
    void NextElement() {
        // In an object the next key event sets the place, so only lists count. The empty test is
        // needed when the root itself has ended, or is a bare value, and no parent is left.
        if (!frames_.empty() && !frames_.back().isObject) {
            ++frames_.back().index;
        }
    }

    // Outermost first; pushes and pops follow the start and end events of the parser.
    std::vector<Frame> frames_;
    std::vector<std::pair<std::string, std::string>> found_;
};

Viewpoint ReadViewpoint(const LevelJson& value, const std::string& path, LevelProblems& problems) {
    Viewpoint viewpoint;
    JsonObjectReader object(value, path, problems);
    viewpoint.position = object.Vector("position", Need::Required).value_or(Vector3{0.0f});
    viewpoint.rotation = object.Vector("rotation", Need::Required).value_or(Vector3{0.0f});
    // Has to follow the last read of the object, here and in the other readers: a field that was
    // not asked for by then counts as unknown.
    object.ReportUnknownFields();
    return viewpoint;
}

// Calls `read(element, path)` for every entry of the list `field` of `object`; a list of more
// than `maxEntries` is reported and read not at all.
template <class Read>
void ForEachEntry(JsonObjectReader& object, std::string_view field, Need need, std::size_t maxEntries, Read read) {
    // No list to read means no calls of read. Each entry gets its own path, such as stations[1],
    // and later checks look up problems by that same path.
    if (const LevelJson* list = object.Array(field, need, maxEntries)) {
        for (std::size_t i = 0; i < list->size(); ++i) {
            read((*list)[i], IndexPath(object.PathOf(field), i));
        }
    }
}

// Serves both the full load and ParseLevelSummary, so a change to what levelData accepts also
// changes what level selection can show. It reads types only; the ranges of the figures are left
// to its callers.
LevelRewards ReadRewards(const LevelJson& value, const std::string& path, LevelProblems& problems) {
    LevelRewards rewards;
    JsonObjectReader object(value, path, problems);
    rewards.stops = object.Integer("stops", Need::Required).value_or(0);
    ForEachEntry(object, "legTimes", Need::Required, kMaxStations,
                 [&](const LevelJson& entry, const std::string& entryPath) {
                     // An unreadable entry is still added, as 0, so that legTimes[i] stays the
                     // entry i of the file and matches the path its problem was reported at.
                     rewards.legTimes.push_back(ReadInteger(entry, entryPath, problems).value_or(0));
                 });
    rewards.maximumCoins = object.Integer("maximumCoins", Need::Required).value_or(0);
    rewards.maximumXP = object.Integer("maximumXP", Need::Required).value_or(0);
    object.ReportUnknownFields();
    return rewards;
}

StationDefinition ReadStation(const LevelJson& value, const std::string& path, LevelProblems& problems) {
    StationDefinition station;
    JsonObjectReader object(value, path, problems);
    station.name = object.String("name", Need::Required).value_or("");
    station.side = object.Enum<TrackSide>("side", Need::Required, "side").value_or(TrackSide::Left);
    if (const LevelJson* platform = object.Field("platform", Need::Required)) {
        station.platform = ReadTrackSpan(*platform, object.PathOf("platform"), problems);
    }
    station.passengers = object.Integer("passengers", Need::Required).value_or(0);
    // Asked for as Optional so that an absent zone is reported once, in the words of the branch
    // below. The valid() test there keeps a station that is not an object from also being told
    // that its zone is missing.
    if (const LevelJson* zone = object.Field("zone", Need::Optional)) {
        station.zone = ReadTrackSpan(*zone, object.PathOf("zone"), problems);
    } else if (object.valid()) {
        problems.Report(object.PathOf("zone"), "missing: a station needs a station zone for the train to stop in");
    }
    if (const LevelJson* blocker = object.Field("roadBlocker", Need::Required)) {
        station.roadBlocker = ReadTrackPosition(*blocker, object.PathOf("roadBlocker"), problems);
    }
    if (const LevelJson* sideZone = object.Field("sideZone", Need::Required)) {
        station.sideZone = ReadTrackSpan(*sideZone, object.PathOf("sideZone"), problems);
    }
    object.ReportUnknownFields();
    return station;
}

LevelCrossingDefinition ReadCrossing(const LevelJson& value, const std::string& path, LevelProblems& problems) {
    LevelCrossingDefinition crossing;
    JsonObjectReader object(value, path, problems);
    crossing.name = object.String("name", Need::Required).value_or("");
    if (const LevelJson* road = object.Field("road", Need::Required)) {
        crossing.road = ReadTrackPosition(*road, object.PathOf("road"), problems);
    }
    // The one field of a crossing that a level may leave out. The 90 also fills in for an
    // unreadable angle, but then the reported problem keeps the level from being handed out.
    crossing.angle = object.Number("angle", Need::Optional).value_or(90.0f);
    // Two limits apply. Array turns down a list above kMaxGateList, and a shorter one must have as
    // many entries as crossing.gates, because the loop indexes that container without growing it.
    // A list of three passes the first limit and fails the second, and none of its gates is read.
    if (const LevelJson* gates = object.Array("gates", Need::Required, kMaxGateList)) {
        if (gates->size() != crossing.gates.size()) {
            problems.Report(object.PathOf("gates"),
                            "a crossing has exactly two gate arms, found " + std::to_string(gates->size()));
        } else {
            for (std::size_t i = 0; i < gates->size(); ++i) {
                JsonObjectReader gate((*gates)[i], IndexPath(object.PathOf("gates"), i), problems);
                crossing.gates[i].side = gate.Enum<TrackSide>("side", Need::Required, "side").value_or(TrackSide::Left);
                crossing.gates[i].offset = gate.Number("offset", Need::Required).value_or(0.0f);
                gate.ReportUnknownFields();
            }
        }
    }
    if (const LevelJson* horn = object.Field("hornZone", Need::Required)) {
        crossing.hornZone = ReadTrackSpan(*horn, object.PathOf("hornZone"), problems);
    }
    if (const LevelJson* gate = object.Field("gateZone", Need::Required)) {
        crossing.gateZone = ReadTrackSpan(*gate, object.PathOf("gateZone"), problems);
    }
    object.ReportUnknownFields();
    return crossing;
}

// Settles only that the fields are there and have the right type. Whether the post and the zones
// lie on an existing run depends on the track, so it is left to the validation that LoadLevelText
// runs after parsing.
SignalDefinition ReadSignal(const LevelJson& value, const std::string& path, LevelProblems& problems) {
    SignalDefinition signal;
    JsonObjectReader object(value, path, problems);
    signal.name = object.String("name", Need::Required).value_or("");
    if (const LevelJson* post = object.Field("post", Need::Required)) {
        signal.post = ReadTrackPosition(*post, object.PathOf("post"), problems);
    }
    signal.side = object.Enum<TrackSide>("side", Need::Required, "side").value_or(TrackSide::Right);
    signal.waitingTime = object.Number("waitingTime", Need::Required).value_or(0.0f);
    signal.startAspect =
        object.Enum<e_TRAIN_SIGNAL>("startAspect", Need::Required, "signal aspect").value_or(e_TRAIN_SIGNAL::Red);
    if (const LevelJson* alert = object.Field("alertZone", Need::Required)) {
        signal.alertZone = ReadTrackSpan(*alert, object.PathOf("alertZone"), problems);
    }
    if (const LevelJson* exit = object.Field("exitZone", Need::Required)) {
        signal.exitZone = ReadTrackSpan(*exit, object.PathOf("exitZone"), problems);
    }
    object.ReportUnknownFields();
    return signal;
}

// The fields present pick one of three forms: waypoints come before crossing, crossing before run,
// and the run form is also assumed when none is named. Fields of another form are refused, so a
// route that mixes two is reported instead of quietly following one of them.
AiRoute ReadAiRoute(const LevelJson& value, const std::string& path, LevelProblems& problems) {
    static const char* const kOnlyOneWay =
        "a route follows the track (run, from, to), a crossing's road (crossing, from, to) or waypoints, not two "
        "of them";
    AiRoute route;
    JsonObjectReader object(value, path, problems);
    if (object.valid() && value.contains("waypoints")) {
        ForEachEntry(object, "waypoints", Need::Required, kMaxWaypoints,
                     [&](const LevelJson& entry, const std::string& entryPath) {
                         route.waypoints.push_back(ReadVector3(entry, entryPath, problems).value_or(Vector3{0.0f}));
                     });
        // from and to are refused as well, since the waypoints alone describe the whole way.
        for (const char* field : {"run", "crossing", "from", "to"}) {
            object.Refuse(field, kOnlyOneWay);
        }
    } else if (object.valid() && value.contains("crossing")) {
        AiRoadRoute road;
        road.crossing = object.String("crossing", Need::Required).value_or("");
        road.from = object.Number("from", Need::Required).value_or(0.0f);
        road.to = object.Number("to", Need::Required).value_or(0.0f);
        route.road = road;
        // Refusing run is enough: a route with waypoints has already taken the branch above, and
        // from and to belong to this form too.
        object.Refuse("run", kOnlyOneWay);
    } else {
        // Both ends lie on the same run, so the run's name is stored with the start and the end is
        // only a distance.
        TrackPosition from;
        from.run = object.String("run", Need::Required).value_or("");
        from.distance = object.Number("from", Need::Required).value_or(0.0f);
        route.from = from;
        route.to = object.Number("to", Need::Required).value_or(0.0f);
    }
    object.ReportUnknownFields();
    return route;
}

AiMoverDefinition ReadMover(const LevelJson& value, const std::string& path, LevelProblems& problems) {
    AiMoverDefinition mover;
    JsonObjectReader object(value, path, problems);
    mover.name = object.String("name", Need::Required).value_or("");
    // Read before look and wagons, which both depend on it. An unreadable vehicle falls back to
    // Train, the kind that may have wagons, so wagons in the same entry do not draw a second,
    // misleading problem.
    mover.vehicle = object.Enum<AiVehicleKind>("vehicle", Need::Required, "vehicle").value_or(AiVehicleKind::Train);
    mover.look =
        object.Enum<AiVehicleLook>("look", Need::Optional, "vehicle look").value_or(DefaultLookOf(mover.vehicle));
    mover.loop = object.Enum<AiLoopKind>("loop", Need::Optional, "loop kind").value_or(AiLoopKind::none);
    mover.follower = object.Bool("follower", Need::Optional).value_or(false);
    if (const LevelJson* route = object.Field("route", Need::Required)) {
        mover.route = ReadAiRoute(*route, object.PathOf("route"), problems);
    }
    mover.speed = object.Number("speed", Need::Required).value_or(0.0f);
    mover.delay = object.Number("delay", Need::Optional).value_or(0.0f);
    if (mover.vehicle == AiVehicleKind::Train) {
        mover.wagons = object.Integer("wagons", Need::Optional).value_or(0);
    } else {
        object.Refuse("wagons", "only trains have wagons");
    }
    object.ReportUnknownFields();
    return mover;
}

AiRollingTrainDefinition ReadRollingTrain(const LevelJson& value, const std::string& path, LevelProblems& problems) {
    AiRollingTrainDefinition train;
    JsonObjectReader object(value, path, problems);
    train.name = object.String("name", Need::Required).value_or("");
    // The fields of the position stand directly in the train's object, not in a nested one. They
    // go through the same reader so that ReportUnknownFields knows they were asked for.
    train.at = ReadTrackPositionFields(object);
    train.torque = object.Integer("torque", Need::Required).value_or(0);
    train.wagons = object.Integer("wagons", Need::Optional).value_or(0);
    object.ReportUnknownFields();
    return train;
}

// Where the zones of the kinds that belong to another part of the level are written instead.
const char* OwnerOfZoneKind(eTRIGGER_STATE kind) {
    // A result of nullptr means that the kind may stand in the level's own zones list. A kind that
    // is moved to an owning part needs a case here, or ReadZone goes on accepting it.
    switch (kind) {
    case eTRIGGER_STATE::StationStop:
        return "station zones belong to their station (stations[].zone)";
    case eTRIGGER_STATE::LeftTrainStationTrigger:
    case eTRIGGER_STATE::RightTrainStationTrigger:
        return "station-side zones belong to their station (stations[].sideZone)";
    case eTRIGGER_STATE::HornGateClose:
        return "gate zones belong to their level crossing (crossings[].gateZone)";
    case eTRIGGER_STATE::DirectionChangeEnable:
        return "junction zones belong to their junction (track.junctions[].armZone)";
    case eTRIGGER_STATE::DirectionChangeDisable:
        return "junction zones belong to their junction (track.junctions[].disarmZones)";
    case eTRIGGER_STATE::TrainSignalAlert:
        return "signal zones belong to their signal (signals[].alertZone)";
    case eTRIGGER_STATE::TrainSignalAlertExit:
        return "signal zones belong to their signal (signals[].exitZone)";
    default:
        return nullptr;
    }
}

ZoneDefinition ReadZone(const LevelJson& value, const std::string& path, LevelProblems& problems) {
    // A setting that any case below reads must also be in this list. It serves twice: to refuse
    // settings that do not fit the kind, and to let them pass when the kind itself is in doubt.
    static const char* const kSettings[] = {"speedLimit",   "cameraMode", "camFollowType",
                                            "staticCamera", "movers",     "rollingTrain"};
    ZoneDefinition zone;
    JsonObjectReader object(value, path, problems);
    const std::optional<eTRIGGER_STATE> kind = object.Enum<eTRIGGER_STATE>("kind", Need::Required, "zone kind");
    zone.span = ReadTrackSpanFields(object);
    // Also taken when the kind could not be read. The zone then keeps its default kind but is
    // still returned, so the zones after it in the list keep their index.
    if (!kind || OwnerOfZoneKind(*kind)) {
        if (kind) {
            problems.Report(object.PathOf("kind"), OwnerOfZoneKind(*kind));
        }
        // Which settings belong here depends on the kind: take them all as they are.
        for (const char* field : kSettings) {
            object.Field(field, Need::Optional);
        }
        object.ReportUnknownFields();
        return zone;
    }
    zone.kind = *kind;
    switch (zone.kind) {
    case eTRIGGER_STATE::SpeedLimiter:
        zone.speedLimit = object.Integer("speedLimit", Need::Required).value_or(0);
        break;
    case eTRIGGER_STATE::StaticCameraEntry:
        zone.cameraMode =
            object.Enum<e_CAMERA_MODE>("cameraMode", Need::Required, "camera mode").value_or(e_CAMERA_MODE::None);
        zone.camFollowType = object.Enum<e_CAMERA_Follow>("camFollowType", Need::Optional, "camera follow type")
                                 .value_or(e_CAMERA_Follow::None);
        if (const LevelJson* camera = object.Field("staticCamera", Need::Optional)) {
            zone.staticCamera = ReadViewpoint(*camera, object.PathOf("staticCamera"), problems);
        }
        break;
    case eTRIGGER_STATE::AITrainStart:
    case eTRIGGER_STATE::AICarStart:
        ForEachEntry(object, "movers", Need::Required, kMaxMoversPerZone,
                     [&](const LevelJson& entry, const std::string& entryPath) {
                         zone.movers.push_back(ReadMover(entry, entryPath, problems));
                     });
        break;
    case eTRIGGER_STATE::AICurveTrigger:
        if (const LevelJson* train = object.Field("rollingTrain", Need::Required)) {
            zone.rollingTrain = ReadRollingTrain(*train, object.PathOf("rollingTrain"), problems);
        }
        break;
    default:
        // Kinds without a case of their own consist of a kind and a stretch of track, so the loop
        // below refuses all six settings for them.
        break;
    }
    const std::string kindName(EnumName(zone.kind));
    // Goes through the whole list, including settings the switch has just read, and so relies on
    // Refuse passing over fields already asked for. A SpeedLimiter zone with speedLimit and movers
    // gets a problem for movers alone.
    for (const char* field : kSettings) {
        object.Refuse(field, "does not apply to " + kindName + " zones");
    }
    object.ReportUnknownFields();
    return zone;
}

HintZoneDefinition ReadHint(const LevelJson& value, const std::string& path, LevelProblems& problems) {
    HintZoneDefinition hint;
    JsonObjectReader object(value, path, problems);
    hint.trigger = object.Enum<e_INSTRUCTION_TRIGGER>("trigger", Need::Required, "hint kind")
                       .value_or(e_INSTRUCTION_TRIGGER::NoTrigger);
    // The stretch is written flat in the hint's object, as it is for zones and path enablers, so
    // it shares the reader.
    hint.span = ReadTrackSpanFields(object);
    object.ReportUnknownFields();
    return hint;
}

PathEnablerDefinition ReadPathEnabler(const LevelJson& value, const std::string& path, LevelProblems& problems) {
    PathEnablerDefinition enabler;
    JsonObjectReader object(value, path, problems);
    enabler.span = ReadTrackSpanFields(object);
    // Both lists hold run names as plain text. Whether such runs exist cannot be told here,
    // because this function sees only its own part of the document and not the track.
    ForEachEntry(object, "enable", Need::Optional, kMaxSwitchedRuns,
                 [&](const LevelJson& entry, const std::string& entryPath) {
                     enabler.enableRuns.push_back(ReadString(entry, entryPath, problems).value_or(""));
                 });
    ForEachEntry(object, "disable", Need::Optional, kMaxSwitchedRuns,
                 [&](const LevelJson& entry, const std::string& entryPath) {
                     enabler.disableRuns.push_back(ReadString(entry, entryPath, problems).value_or(""));
                 });
    object.ReportUnknownFields();
    return enabler;
}

LevelViewpoints ReadViewpoints(const LevelJson& value, const std::string& path, LevelProblems& problems) {
    LevelViewpoints viewpoints;
    JsonObjectReader object(value, path, problems);
    ForEachEntry(object, "intro", Need::Required, kMaxViewpointList,
                 [&](const LevelJson& entry, const std::string& entryPath) {
                     viewpoints.intro.push_back(ReadViewpoint(entry, entryPath, problems));
                 });
    ForEachEntry(object, "bridge", Need::Optional, kMaxViewpointList,
                 [&](const LevelJson& entry, const std::string& entryPath) {
                     viewpoints.bridge.push_back(ReadViewpoint(entry, entryPath, problems));
                 });
    if (const LevelJson* full = object.Field("trainFull", Need::Optional)) {
        viewpoints.trainFull = ReadViewpoint(*full, object.PathOf("trainFull"), problems);
    }
    object.ReportUnknownFields();
    return viewpoints;
}

SceneryDefinition ReadScenery(const LevelJson& value, const std::string& path, LevelProblems& problems) {
    SceneryDefinition scenery;
    JsonObjectReader object(value, path, problems);
    scenery.density = object.Number("density", Need::Required).value_or(0.0f);
    if (const std::optional<std::int32_t> seed = object.Integer("seed", Need::Required)) {
        // Tested before the cast, which would turn -1 into 4294967295 without a word. As the
        // number is read as a signed 32-bit integer, seeds run from 0 to 2147483647.
        if (*seed < 0) {
            problems.Report(object.PathOf("seed"), "must be 0 or more, found " + std::to_string(*seed));
        } else {
            scenery.seed = static_cast<std::uint32_t>(*seed);
        }
    }
    object.ReportUnknownFields();
    return scenery;
}

std::vector<DriverRouteChoice> ReadDriverRoutes(const LevelJson& value, const std::string& path,
                                                LevelProblems& problems) {
    std::vector<DriverRouteChoice> routes;
    // The field names here are junction names chosen by the level, so there is no fixed set to ask
    // a JsonObjectReader for. The checks of type, count and name length are therefore made by
    // hand.
    if (!value.is_object()) {
        problems.Report(path, "expected an object { \"junction name\": \"Through\" or \"Branch\" }");
        return routes;
    }
    if (!WithinListLimit(value, path, kMaxJunctions, problems)) {
        return routes;
    }
    for (const auto& item : value.items()) {
        // Comes before the name is stored or put into a path in full. A name of size 100 passes;
        // one of 101 is reported under its ShownName and skipped, and the loop goes on with the
        // next.
        if (item.key().size() > kMaxTextLength) {
            problems.Report(FieldPath(path, ShownName(item.key())),
                            "junction name of " + std::to_string(item.key().size()) +
                                " characters is too long (at most " + std::to_string(kMaxTextLength) + ")");
            continue;
        }
        const std::optional<JunctionRoute> route =
            ReadEnum<JunctionRoute>(item.value(), FieldPath(path, item.key()), "junction route", problems);
        // Unlike the entries of a list, a choice is found by its junction name and not by
        // position, so an unreadable one can be left out without shifting the others.
        if (route) {
            routes.push_back(DriverRouteChoice{item.key(), *route});
        }
    }
    return routes;
}

// Reads every section whatever happened to the ones before it. Names that point from one section
// to another, such as a station's run, are taken as text and not looked up here.
LevelDefinition ReadLevel(const LevelJson& root, LevelProblems& problems) {
    LevelDefinition level;
    JsonObjectReader object(root, "", problems);
    level.level = object.Integer("level", Need::Required).value_or(0);
    level.theme = object.Enum<LevelTheme>("theme", Need::Required, "theme").value_or(LevelTheme::Desert);
    if (const LevelJson* rewards = object.Field("levelData", Need::Required)) {
        level.rewards = ReadRewards(*rewards, "levelData", problems);
    }
    if (const LevelJson* trainPos = object.Field("trainPos", Need::Required)) {
        level.trainPos = ReadTrackPosition(*trainPos, "trainPos", problems);
    }
    if (const LevelJson* track = object.Field("track", Need::Required)) {
        level.track = ReadTrackLayout(*track, "track", problems);
    }
    // stations is the only one of these lists that must be present. The order of the reads does
    // not matter to the result, as no section looks at another.
    ForEachEntry(object, "stations", Need::Required, kMaxStations,
                 [&](const LevelJson& entry, const std::string& path) {
                     level.stations.push_back(ReadStation(entry, path, problems));
                 });
    ForEachEntry(object, "crossings", Need::Optional, kMaxCrossings,
                 [&](const LevelJson& entry, const std::string& path) {
                     level.crossings.push_back(ReadCrossing(entry, path, problems));
                 });
    ForEachEntry(object, "signals", Need::Optional, kMaxSignals, [&](const LevelJson& entry, const std::string& path) {
        level.signals.push_back(ReadSignal(entry, path, problems));
    });
    ForEachEntry(object, "zones", Need::Optional, kMaxZones, [&](const LevelJson& entry, const std::string& path) {
        level.zones.push_back(ReadZone(entry, path, problems));
    });
    ForEachEntry(object, "hints", Need::Optional, kMaxHints, [&](const LevelJson& entry, const std::string& path) {
        level.hints.push_back(ReadHint(entry, path, problems));
    });
    ForEachEntry(object, "pathEnablers", Need::Optional, kMaxPathEnablers,
                 [&](const LevelJson& entry, const std::string& path) {
                     level.pathEnablers.push_back(ReadPathEnabler(entry, path, problems));
                 });
    if (const LevelJson* viewpoints = object.Field("viewpoints", Need::Required)) {
        level.viewpoints = ReadViewpoints(*viewpoints, "viewpoints", problems);
    }
    if (const LevelJson* scenery = object.Field("scenery", Need::Required)) {
        level.scenery = ReadScenery(*scenery, "scenery", problems);
    }
    if (const LevelJson* routes = object.Field("driverRoute", Need::Optional)) {
        level.driverRoutes = ReadDriverRoutes(*routes, "driverRoute", problems);
    }
    object.ReportUnknownFields();
    return level;
}

// "[json.exception.parse_error.101] parse error at line 3, column 7: syntax error …" without the
// library's tag.
std::string SyntaxMessage(const std::exception& error) {
    std::string message = error.what();
    // For a message that starts with "[json.exception.parse_error.101] ", the bracket is found at
    // index 31 and 33 characters go, space included. A message that does not start with the tag
    // stays whole, even if it has a bracket further on.
    const std::size_t tagEnd = message.find("] ");
    if (message.rfind("[json.exception", 0) == 0 && tagEnd != std::string::npos) {
        message.erase(0, tagEnd + 2);
    }
    return "not valid JSON: " + message;
}

// Why `text` is too big, nests too deep or holds an object of too many fields to be parsed; ""
// when it is none of these. One pass over the text before the parser sees it, so a hostile file
// costs neither memory nor stack, nor the time of filling one object with thousands of fields.
std::string BoundsProblem(std::string_view text) {
    // ReadBounded hands over at most 262145 bytes, one more than the limit, so a file of any
    // greater size fails here. Testing this first also bounds the length of the loop below.
    if (text.size() > kMaxLevelFileBytes) {
        return "more than " + std::to_string(kMaxLevelFileBytes) + " bytes: too big for a level file";
    }
    // For each object or list the text is inside: whether it is an object, and its fields so far.
    struct Open {
        bool isObject;
        std::size_t fields;
    };
    // Holds at most kMaxNestingDepth entries, since the loop returns before it would push one
    // more.
    std::vector<Open> open;
    std::size_t line = 1;
    std::size_t column = 0;
    bool inText = false;
    bool escaped = false;
    // Lines count from 1. The column counts bytes since the last line break, so the first byte of
    // a line is column 1.
    const auto where = [&] { return " (at line " + std::to_string(line) + ", column " + std::to_string(column) + ")"; };
    for (const char c : text) {
        ++column;
        if (c == '\n') {
            ++line;
            column = 0;
        }
        // Brackets and colons inside quotes are plain text and must not count. In "a\"{" the
        // backslash sets escaped, the quote after it is passed over, the brace is ignored and the
        // last quote ends the text. Without escaped, the text would seem to end early and the
        // brace would count as an object.
        if (inText) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inText = false;
            }
            continue;
        }
        if (c == '"') {
            inText = true;
        } else if (c == '{' || c == '[') {
            // With a limit of 16, the sixteenth bracket finds 15 open and is accepted, while the
            // seventeenth finds 16 and stops the scan.
            if (open.size() == kMaxNestingDepth) {
                return "nested deeper than " + std::to_string(kMaxNestingDepth) + " objects and lists" + where();
            }
            open.push_back(Open{c == '{', 0});
        } else if ((c == '}' || c == ']') && !open.empty()) {
            open.pop_back(); // an unbalanced close is the parser's to report
        } else if (c == ':' && !open.empty() && open.back().isObject && ++open.back().fields > kMaxObjectFields) {
            // Outside quotes a field has exactly one colon, so colons count fields, repeated names
            // included. The 65th in one object ends the scan; fields of a nested object count in
            // that object's own entry.
            return "an object of more than " + std::to_string(kMaxObjectFields) + " fields" + where();
        }
    }
    return "";
}

} // namespace

// Returns a definition in every case, and only problems tells whether it may be used. When the
// bounds or the syntax fail, the problem is put on the root of the document, which is what
// LoadLevelText asks about before it validates.
LevelDefinition ParseLevelText(std::string_view text, LevelProblems& problems) {
    if (const std::string bounds = BoundsProblem(text); !bounds.empty()) {
        problems.Report("", bounds);
        return LevelDefinition{};
    }
    LevelJson root;
    DuplicateFieldFinder duplicates;
    try {
        // The parser takes its callback as a std::function, which would copy the finder. std::ref
        // makes it work on this object; with a copy, found() below would stay empty.
        root = LevelJson::parse(text.begin(), text.end(), std::ref(duplicates));
    } catch (const LevelJson::exception& error) {
        problems.Report("", SyntaxMessage(error));
        return LevelDefinition{};
    }
    // Reached only after a parse without errors; a syntax error is reported alone. A problem at
    // the path also makes LevelFieldChecks::Readable false there, so validation does not judge
    // whichever of the repeated values was kept.
    for (const auto& [path, reason] : duplicates.found()) {
        problems.Report(path, reason);
    }
    try {
        return ReadLevel(root, problems);
    } catch (const LevelJson::exception& error) {
        // Every read checks types first, so this is a fault of the reader itself; report it as
        // a problem of the file rather than let it leave the loader.
        problems.Report("", std::string("could not be read: ") + error.what());
        return LevelDefinition{};
    }
}

// Reads only level, theme and levelData, so a summary does not promise that LoadLevelText accepts
// the same file. Repeated fields are not looked for, and faults in the other sections go
// unnoticed.
std::optional<LevelSummary> ParseLevelSummary(std::string_view text) {
    if (!BoundsProblem(text).empty()) {
        return std::nullopt;
    }
    LevelJson root;
    try {
        root = LevelJson::parse(text.begin(), text.end());
    } catch (const LevelJson::exception&) {
        return std::nullopt;
    }
    // Local to this call: the problems serve only to decide between a summary and nothing, and
    // their texts are dropped.
    LevelProblems problems;
    LevelSummary summary;
    // ReportUnknownFields is not called on this reader, because the level's other sections are
    // there but not asked for and would all count as unknown.
    JsonObjectReader object(root, "", problems);
    summary.level = object.Integer("level", Need::Required).value_or(0);
    summary.theme = object.Enum<LevelTheme>("theme", Need::Required, "theme").value_or(LevelTheme::Desert);
    if (const LevelJson* data = object.Field("levelData", Need::Required)) {
        // Figures out of the checked bounds are left to the full check (and never summed).
        const LevelRewards rewards = ReadRewards(*data, "levelData", problems);
        const auto within = [](std::int32_t value, std::int32_t low, std::int32_t high) {
            return value >= low && value <= high;
        };
        // These bounds cover the figures that go into the summary. maximumCoins is read by
        // ReadRewards but not used here, so its range is not tested.
        bool sound = within(rewards.stops, 1, static_cast<std::int32_t>(kMaxStations)) &&
                     within(rewards.maximumXP, 0, kMaxRewardFigure);
        summary.figures.stops = rewards.stops;
        for (const std::int32_t seconds : rewards.legTimes) {
            // sound is updated before the sum, so a time outside 1 to 3600 is never added, nor is
            // any after it. With 120, 0, 90 the sum stops at 120 and the summary is given up
            // below. At most 20 times of 3600 make 72000, far from overflowing.
            sound = sound && within(seconds, 1, kMaxLegTime);
            summary.figures.totalSeconds += sound ? seconds : 0;
        }
        summary.figures.maximumXP = rewards.maximumXP;
        if (!sound) {
            return std::nullopt;
        }
    }
    // Catches what the ranges cannot show: a field that is missing or of the wrong type has a
    // fallback in the summary, such as Desert for the theme, and must not be shown as if the file
    // had said so.
    if (!problems.empty()) {
        return std::nullopt;
    }
    return summary;
}

} // namespace cr
