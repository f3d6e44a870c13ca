/*
 * Checks whether the values of a parsed level make sense together: ranges, references by name,
 * positions along runs and the route of the built-in driver. ValidateLevel builds one
 * LevelChecker, whose Run calls the checks in a fixed order; they read the level and add to the
 * shared LevelProblems. That object also steers them, because many checks first ask it whether a
 * value was already reported and stay silent if so. Problems from parsing must therefore be in it
 * beforehand, and the driver's route is checked last, when the track, start position and stations
 * have been judged.
 */
#include "content/level/LevelValidator.h"

#include "content/level/DriverPath.h"
#include "content/level/LevelFieldChecks.h"
#include "content/level/LevelLimits.h"
#include "content/level/MoverChecker.h"
#include "state/GlobalVariables.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace cr {

namespace {

// Names the game itself looks objects up by; a level object with one of them would be found
// in their place.
bool IsReservedName(const std::string& name) {
    static const char* const kReserved[] = {"Engine",          "TrainPos",         "LevelData",
                                            "TrainFullView",   "BridgeView_1",     "BridgeView_2",
                                            "BridgeView_3",    "DriverView",       "FreeHandDriverView",
                                            "StationViewLeft", "StationViewRight", "LevelFailedCameraView"};
    for (const char* reserved : kReserved) {
        if (name == reserved) {
            return true;
        }
    }
    // "Level" + number is a level root, "Pos" + number an intro viewpoint.
    for (const char* prefix : {"Level", "Pos"}) {
        const std::string start(prefix);
        // The name must be longer than the prefix and have digits alone after it: "Level12" and
        // "Pos3" are reserved, while "Level" and "Level1a" stay free for level objects.
        if (name.size() > start.size() && name.compare(0, start.size(), start) == 0 &&
            name.find_first_not_of("0123456789", start.size()) == std::string::npos) {
            return true;
        }
    }
    return false;
}

// The checks of a whole level; the AI movers' own are MoverChecker's.
class LevelChecker : public LevelFieldChecks {
public:
    using LevelFieldChecks::LevelFieldChecks;

    // The order matters, since later checks consult what earlier ones reported. CheckDriverPath
    // must stay last: it gives up when the track, trainPos, driverRoute or a station zone has a
    // problem. CheckNames comes before it because a repeated run name is reported under "track",
    // and runs are looked up by name.
    void Run() {
        CheckLevelNumber();
        CheckRewards();
        CheckRuns();
        CheckJunctions();
        CheckDriverRoutes();
        CheckPosition("trainPos", level_.trainPos);
        CheckStations();
        CheckCrossings();
        CheckSignals();
        CheckZones();
        CheckHints();
        CheckPathEnablers();
        CheckViewpoints();
        CheckScenery();
        CheckNames();
        CheckDriverPath();
    }

private:
    void CheckLevelNumber() {
        if (!Readable("level")) {
            return;
        }
        // The early return keeps an impossible number from also raising a theme problem.
        if (level_.level < 1 || level_.level > GlobalVariables::iTotalLevels) {
            Report("level", "must be 1 … " + std::to_string(GlobalVariables::iTotalLevels) + ", found " +
                                std::to_string(level_.level));
            return;
        }
        // A level number without a listed theme may use any theme; the comparison applies just
        // when the lookup returns one.
        const std::optional<LevelTheme> listed = ListedThemeOfLevel(level_.level);
        if (Readable("theme") && listed && *listed != level_.theme) {
            Report("theme", "level " + std::to_string(level_.level) + " is played in the " +
                                std::string(EnumName(*listed)) + " scene (" + SceneNameOf(*listed) + "), not " +
                                std::string(EnumName(level_.theme)));
        }
    }

    // Judges the stop count first, then compares the leg times with it, then the single figures. A
    // stop count that was reported is not used to judge the number of leg times.
    void CheckRewards() {
        const LevelRewards& rewards = level_.rewards;
        if (Readable("levelData.stops")) {
            if (rewards.stops < 1) {
                Report("levelData.stops", "a level needs at least 1 stop, found " + std::to_string(rewards.stops));
            } else if (static_cast<std::size_t>(rewards.stops) > kMaxStations) {
                // The cast to an unsigned type relies on the branch above having dealt with values
                // below 1; -1 would otherwise turn into a huge count.
                Report("levelData.stops",
                       "at most " + std::to_string(kMaxStations) + " stops, found " + std::to_string(rewards.stops));
            } else if (!problems_.Covers("stations") &&
                       static_cast<std::size_t>(rewards.stops) != level_.stations.size()) {
                Report("levelData.stops", std::to_string(rewards.stops) + " stops, but the level has " +
                                              std::to_string(level_.stations.size()) +
                                              " stations: the train stops once at each station");
            }
        }
        // Touches also sees the reports made just above. With 3 stops, 2 stations and 2 leg times,
        // the wrong stop count is reported and the leg times are not counted against it. With 3
        // stops, 3 stations and 2 leg times, the message here begins "2 leg times for 3 stops".
        if (!problems_.Covers("levelData.legTimes") && !problems_.Touches("levelData.stops") && rewards.stops >= 1) {
            const std::size_t stops = static_cast<std::size_t>(rewards.stops);
            const std::size_t given = rewards.legTimes.size();
            const std::string counted = std::to_string(given) + (given == 1 ? " leg time for " : " leg times for ") +
                                        std::to_string(stops) + (stops == 1 ? " stop: " : " stops: ");
            if (given < stops) {
                Report("levelData.legTimes", counted + "every leg needs its time");
            } else if (given > stops) {
                Report("levelData.legTimes", counted + "give one time per stop");
            }
        }
        // Each time is checked even when their number is wrong, because these problems have paths
        // of their own, such as "levelData.legTimes[1]".
        for (std::size_t i = 0; i < rewards.legTimes.size(); ++i) {
            CheckPositive(IndexPath("levelData.legTimes", i), static_cast<float>(rewards.legTimes[i]), " s");
            CheckWithin(IndexPath("levelData.legTimes", i), static_cast<float>(rewards.legTimes[i]), 1.0f,
                        static_cast<float>(kMaxLegTime), " s");
        }
        for (const char* field : {"maximumCoins", "maximumXP"}) {
            // The field name is turned into a std::string because comparing two `const char*`
            // would compare addresses, not letters.
            const std::int32_t figure = std::string(field) == "maximumCoins" ? rewards.maximumCoins : rewards.maximumXP;
            CheckNotNegative(FieldPath("levelData", field), static_cast<float>(figure));
            CheckWithin(FieldPath("levelData", field), static_cast<float>(figure), 0.0f,
                        static_cast<float>(kMaxRewardFigure), "");
        }
    }

    // The kind decides which fields count: a straight piece is judged by its length, an arc by its
    // radius and angle. With an unreadable kind the segment holds a default, so nothing is checked
    // rather than asking for fields of the wrong kind.
    void CheckSegment(const std::string& path, const TrackSegment& segment) {
        if (!Readable(FieldPath(path, "kind"))) {
            return;
        }
        if (segment.kind == SegmentKind::Straight) {
            CheckPositive(FieldPath(path, "length"), segment.length, " m");
            CheckWithin(FieldPath(path, "length"), segment.length, 0.0f, kMaxSegmentLength, " m");
        } else {
            CheckPositive(FieldPath(path, "radius"), segment.radius, " m");
            CheckWithin(FieldPath(path, "radius"), segment.radius, 0.0f, kMaxArcRadius, " m");
            const std::string anglePath = FieldPath(path, "angle");
            // Written as a negated "inside the range" test so that NaN is reported too, as its
            // comparisons are false. Both ends are excluded: 0 would be no arc and 360 a full
            // circle.
            if (Readable(anglePath) && !(segment.angle > 0.0f && segment.angle < 360.0f)) {
                Report(anglePath, "must be above 0 and below 360 degrees, found " + FormatNumber(segment.angle));
            }
        }
        const std::string gradientPath = FieldPath(path, "gradient");
        // The absolute value applies the same limit to climbs and descents.
        if (Readable(gradientPath) && std::fabs(segment.gradient) > kSteepestGradient) {
            Report(gradientPath, FormatNumber(segment.gradient) + " % is steeper than the " +
                                     FormatNumber(kSteepestGradient) + " % a train can climb");
        }
    }

    // Works in two passes: first the segments and lengths of the runs, then where each run starts.
    // A run may start on one listed after it, so the second pass needs the segment problems of the
    // whole list to be recorded already.
    void CheckRuns() {
        const std::vector<TrackRun>& runs = level_.track.runs;
        float totalLength = 0.0f;
        // An empty list is a problem of its own just when the field could be read; otherwise the
        // reading problem already explains it.
        if (runs.empty() && !problems_.Covers("track.runs")) {
            Report("track.runs", "a level needs at least one run");
        }
        for (std::size_t i = 0; i < runs.size(); ++i) {
            const std::string path = IndexPath("track.runs", i);
            const TrackRun& run = runs[i];
            if (run.segments.empty() && !problems_.Covers(FieldPath(path, "segments"))) {
                Report(FieldPath(path, "segments"), "a run needs at least one segment");
            }
            for (std::size_t s = 0; s < run.segments.size(); ++s) {
                CheckSegment(IndexPath(FieldPath(path, "segments"), s), run.segments[s]);
            }
            // The length of the track bounds everything built along it (rails, scenery).
            if (LengthKnown(run) && run.TrackLength() > kMaxRunLength) {
                Report(FieldPath(path, "segments"),
                       "the run is " + Metres(run.TrackLength()) + " long, more than " + Metres(kMaxRunLength));
            }
            // Runs of unknown length are left out of the sum. The total can then be too small but
            // not too large, so exceeding the limit is still certain.
            if (LengthKnown(run)) {
                totalLength += run.TrackLength();
            }
        }
        if (totalLength > kMaxTrackLength) {
            Report("track.runs",
                   "the runs are " + Metres(totalLength) + " long together, more than " + Metres(kMaxTrackLength));
        }
        for (std::size_t i = 0; i < runs.size(); ++i) {
            CheckRunStart(IndexPath("track.runs", i) + ".start", runs[i]);
        }
    }

    // A run starts either at a world point, where the heading is checked, or on another run. In
    // the second case the checks go from the reference to the geometry: not itself, no circle of
    // starts, a valid position, a joint between pieces, and finally whether a train can get from
    // the other run onto this one. The first failure ends the method, as the later steps build on
    // the earlier ones.
    void CheckRunStart(const std::string& path, const TrackRun& run) {
        if (!run.start.onRun) {
            CheckWithin(FieldPath(path, "heading"), run.start.heading, -360.0f, 360.0f, " degrees");
        }
        if (!run.start.onRun || !Readable(path)) {
            return;
        }
        const TrackPosition& start = *run.start.onRun;
        if (start.run == run.name) {
            Report(FieldPath(path, "run"), "a run cannot start on itself");
            return;
        }
        // Follow the chain of starts: it must reach a run that starts at a world point.
        std::vector<std::string> chain{run.name};
        for (const TrackRun* parent = level_.track.FindRun(start.run); parent && parent->start.onRun;
             parent = level_.track.FindRun(parent->start.onRun->run)) {
            if (std::find(chain.begin(), chain.end(), parent->name) != chain.end()) {
                Report(FieldPath(path, "run"), "runs " + Quoted(run.name) + " and " + Quoted(parent->name) +
                                                   " start on each other: one of them must start at a world point");
                return;
            }
            chain.push_back(parent->name);
        }
        const TrackRun* parent = CheckPosition(path, start);
        // Without the parent's length the joints between its pieces cannot be placed, so the
        // remaining checks are skipped.
        if (!parent || !LengthKnown(*parent)) {
            return;
        }
        // Pieces join end to end: the run must leave where a piece of the other one ends.
        float nearest = 0.0f;
        // The bound is inclusive because n pieces have n + 1 joints, the end of the run among
        // them. For pieces of 100 m and 50 m the joints lie at 0, 100 and 150; a start at 120 has
        // 100 as its nearest joint and misses it by 20 m.
        for (std::size_t s = 0; s <= parent->segments.size(); ++s) {
            const float boundary = parent->DistanceToSegment(s);
            if (std::fabs(boundary - start.distance) < std::fabs(nearest - start.distance)) {
                nearest = boundary;
            }
        }
        if (std::fabs(nearest - start.distance) >= kSamePoint) {
            Report(FieldPath(path, "distance"), FormatNumber(start.distance) + " is not where a piece of run " +
                                                    Quoted(parent->name) + " ends (nearest: " + Metres(nearest) + ")");
            return;
        }
        // A run joined to the parent's end simply continues it and needs no junction. A start at
        // any other joint, including the parent's beginning, needs one.
        const bool atEnd = std::fabs(parent->TrackLength() - start.distance) < kSamePoint;
        if (atEnd) {
            for (const TrackRun& other : level_.track.runs) {
                // Stopping at this run's own entry means that only earlier runs are compared, so
                // two runs competing for the same end give one problem, on the later one.
                // Comparing addresses works because `run` refers to an element of this same list.
                if (&other == &run) {
                    break;
                }
                if (other.start.onRun && other.start.onRun->run == parent->name &&
                    std::fabs(other.start.onRun->distance - start.distance) < kSamePoint) {
                    Report(path, "run " + Quoted(other.name) + " already continues from the end of run " +
                                     Quoted(parent->name) + ": a train could not tell which to take");
                    return;
                }
            }
            return;
        }
        bool switched = false;
        for (const JunctionDefinition& junction : level_.track.junctions) {
            // Only the branch's name is matched here. Whether that junction really lies where the
            // run starts is tested in CheckJunctions.
            switched = switched || junction.branch.run == run.name;
        }
        if (!switched) {
            Report(path, "run " + Quoted(run.name) + " leaves run " + Quoted(parent->name) + " at " +
                             Metres(start.distance) + ", but no junction switches it there (track.junctions)");
        }
    }

    // A piece group: its run exists and holds the pieces. Returns the run when it does.
    const TrackRun* CheckPieceGroup(const std::string& path, const PieceGroup& group) {
        const TrackRun* run = RunNamed(FieldPath(path, "run"), group.run);
        const std::string piecesPath = FieldPath(path, "pieces");
        const std::string firstPath = FieldPath(path, "firstPiece");
        // A run without segments (none given, or a list that could not be read) has its own problem.
        if (!run || run->segments.empty() || !Readable(piecesPath) || !Readable(firstPath)) {
            return nullptr;
        }
        if (group.count < 3) {
            Report(piecesPath,
                   "a junction switches at least 3 pieces of each route, found " + std::to_string(group.count));
            return nullptr;
        }
        if (group.firstPiece < 0) {
            Report(firstPath, "must be 0 or more, found " + std::to_string(group.firstPiece));
            return nullptr;
        }
        // One past the last piece of the group. With firstPiece 4 and count 3 it is 7, so the run
        // needs at least 7 segments, and the message names pieces 4 … 6. The casts are sound
        // because a negative first piece and a count below 3 have returned already.
        const std::size_t last = static_cast<std::size_t>(group.firstPiece) + static_cast<std::size_t>(group.count);
        if (last > run->segments.size()) {
            Report(piecesPath, "run " + Quoted(run->name) + " has " + std::to_string(run->segments.size()) +
                                   " pieces; pieces " + std::to_string(group.firstPiece) + " … " +
                                   std::to_string(last - 1) + " do not all exist");
            return nullptr;
        }
        return run;
    }

    void CheckSlider(const std::string& path, eDIRECTION_TO_CHANGE direction) {
        if (Readable(path) && direction == eDIRECTION_TO_CHANGE::None) {
            Report(path, "must be Left or Right: the junction slider is pushed one way or the other");
        }
    }

    // For each junction, finds the point on the through route where switching begins and measures
    // everything else against it: the branch starts there, the arm zone ends before it and the
    // disarm zones begin beyond it. Distances are compared only within the through run, since a
    // distance on another run has a different origin.
    void CheckJunctions() {
        const std::vector<JunctionDefinition>& junctions = level_.track.junctions;
        for (std::size_t i = 0; i < junctions.size(); ++i) {
            const std::string path = IndexPath("track.junctions", i);
            const JunctionDefinition& junction = junctions[i];
            const TrackRun* through = CheckPieceGroup(FieldPath(path, "through"), junction.through);
            const TrackRun* branch = CheckPieceGroup(FieldPath(path, "branch"), junction.branch);
            // Looks back at earlier junctions only, so a shared branch run is reported on the
            // later junction and names the earlier one.
            for (std::size_t j = 0; j < i; ++j) {
                if (Readable(FieldPath(path, "branch.run")) && junctions[j].branch.run == junction.branch.run) {
                    Report(FieldPath(path, "branch.run"), "run " + Quoted(junction.branch.run) +
                                                              " is already the branch of junction " +
                                                              Quoted(junctions[j].name));
                }
            }
            float point = 0.0f;
            if (through) {
                // The start of the first switched piece. With firstPiece 2 after pieces of 100 m
                // and 50 m, the junction is at 150 m. If `through` is null, the 0 above is not
                // used, as the comparisons below test `through` first.
                point = through->DistanceToSegment(static_cast<std::size_t>(junction.through.firstPiece));
            }
            if (through && branch) {
                const std::optional<TrackPosition>& start = branch->start.onRun;
                if (branch == through) {
                    Report(FieldPath(path, "branch.run"), "the branch must be another run than the through route");
                } else if (!start || start->run != through->name || std::fabs(start->distance - point) >= kSamePoint) {
                    Report(FieldPath(path, "branch.run"), "run " + Quoted(branch->name) + " must start on run " +
                                                              Quoted(through->name) + " at " + Metres(point) +
                                                              ", where the junction is");
                }
            }
            const std::string armPath = FieldPath(path, "armZone");
            // The length is asked for separately because the end of the zone is computed from it.
            // A zone from 120 m with a length of 25 m ends at 145 m, ahead of a junction at 150 m.
            if (CheckSpan(armPath, junction.armZone.span) && through &&
                junction.armZone.span.start.run == through->name && Readable(FieldPath(armPath, "length")) &&
                junction.armZone.span.endDistance() > point + kSamePoint) {
                Report(armPath, "must end before the junction at " + Metres(point) + " of run " +
                                    Quoted(through->name) + " (ends at " + Metres(junction.armZone.span.endDistance()) +
                                    ")");
            }
            CheckSlider(FieldPath(armPath, "direction"), junction.armZone.direction);
            if (junction.armZone.fakeDirection) {
                CheckSlider(FieldPath(armPath, "fakeDirection"), *junction.armZone.fakeDirection);
            }
            if (junction.disarmZones.empty() && !problems_.Covers(FieldPath(path, "disarmZones"))) {
                Report(FieldPath(path, "disarmZones"), "a junction needs at least one zone beyond it that disarms it");
            }
            for (std::size_t z = 0; z < junction.disarmZones.size(); ++z) {
                const std::string zonePath = IndexPath(FieldPath(path, "disarmZones"), z);
                const TrackSpan& span = junction.disarmZones[z].span;
                // Here the start of the zone counts, not its end: a zone that begins ahead of the
                // junction would reach the train before it has passed the switched pieces.
                if (CheckSpan(zonePath, span) && through && span.start.run == through->name &&
                    span.start.distance < point - kSamePoint) {
                    Report(FieldPath(zonePath, "distance"),
                           "must lie beyond the junction at " + Metres(point) + " of run " + Quoted(through->name));
                }
            }
        }
    }

    // Compares the two lists in both directions: each named junction needs a choice, and each
    // choice needs a junction with that name.
    void CheckDriverRoutes() {
        for (std::size_t i = 0; i < level_.track.junctions.size(); ++i) {
            const std::string& name = level_.track.junctions[i].name;
            // An empty name cannot form a useful path and is reported by CheckNames instead. If
            // driverRoute as a whole could not be read, its choices are unknown, so none is called
            // missing.
            if (name.empty() || problems_.Covers("driverRoute")) {
                continue;
            }
            bool given = false;
            for (const DriverRouteChoice& choice : level_.driverRoutes) {
                given = given || choice.junction == name;
            }
            if (!given) {
                Report(FieldPath("driverRoute", name),
                       "missing: the built-in driver needs a route (Through or Branch) at every junction");
            }
        }
        for (const DriverRouteChoice& choice : level_.driverRoutes) {
            if (!level_.track.FindJunction(choice.junction)) {
                Report(FieldPath("driverRoute", choice.junction), "no junction named " + Quoted(choice.junction));
            }
        }
    }

    void CheckStations() {
        const std::vector<StationDefinition>& stations = level_.stations;
        if (stations.empty() && !problems_.Covers("stations")) {
            Report("stations", "a level needs at least one station");
        }
        for (std::size_t i = 0; i < stations.size(); ++i) {
            CheckStation(IndexPath("stations", i), stations[i]);
        }
    }

    // The station zone is the reference for the other parts: it must lie within the platform, the
    // road blocker stands after its start and the side zone ends before it. Comparisons with the
    // zone are made only if its own span check succeeded, so one bad zone does not set off a row
    // of follow-up problems.
    void CheckStation(const std::string& path, const StationDefinition& station) {
        const std::string platformPath = FieldPath(path, "platform");
        const std::string zonePath = FieldPath(path, "zone");
        const bool platformGood = CheckSpan(platformPath, station.platform);
        CheckNotNegative(FieldPath(path, "passengers"), static_cast<float>(station.passengers));
        CheckWithin(FieldPath(path, "passengers"), static_cast<float>(station.passengers), 0.0f,
                    static_cast<float>(kMaxPassengers), "");
        const bool zoneGood = CheckSpan(zonePath, station.zone);
        const TrackSpan& zone = station.zone;
        if (zoneGood && zone.length < kMinimumStationZoneLength) {
            Report(FieldPath(zonePath, "length"), Metres(zone.length) + " is too short to stop in (at least " +
                                                      Metres(kMinimumStationZoneLength) + ")");
        }
        if (zoneGood && platformGood) {
            const TrackSpan& platform = station.platform;
            // The zone may overhang the platform by kSamePoint at either end, which absorbs
            // rounding in distances that were meant to be equal.
            if (zone.start.run != platform.start.run || zone.start.distance < platform.start.distance - kSamePoint ||
                zone.endDistance() > platform.endDistance() + kSamePoint) {
                Report(zonePath, "must lie along the platform (" + Metres(platform.start.distance) + " … " +
                                     Metres(platform.endDistance()) + " of run " + Quoted(platform.start.run) + ")");
            }
        }
        const std::string blockerPath = FieldPath(path, "roadBlocker");
        if (CheckPosition(blockerPath, station.roadBlocker) && zoneGood) {
            const float blocker = station.roadBlocker.distance;
            // The lower limit is strict and the upper one is inclusive. For a zone of 100 … 180 m
            // the blocker must stand after 100 m and no further than 180 m plus kRoadBlockerReach.
            if (station.roadBlocker.run != zone.start.run || blocker <= zone.start.distance ||
                blocker > zone.endDistance() + kRoadBlockerReach) {
                Report(blockerPath, "must stand on run " + Quoted(zone.start.run) +
                                        " between the start of the "
                                        "station zone and " +
                                        Metres(kRoadBlockerReach) + " past its end (" + Metres(zone.start.distance) +
                                        " … " + Metres(zone.endDistance() + kRoadBlockerReach) +
                                        "), so that it holds an "
                                        "overrunning train with its engine in the zone");
            }
        }
        const std::string sidePath = FieldPath(path, "sideZone");
        // A side zone on another run is accepted without comparing distances, because they are
        // measured along different runs.
        if (CheckSpan(sidePath, station.sideZone) && zoneGood && station.sideZone.start.run == zone.start.run &&
            station.sideZone.endDistance() > zone.start.distance + kSamePoint) {
            Report(sidePath, "must lie before the station zone (which starts at " + Metres(zone.start.distance) +
                                 "), so the train knows the platform's side when it stops");
        }
    }

    void CheckCrossings() {
        for (std::size_t i = 0; i < level_.crossings.size(); ++i) {
            const std::string path = IndexPath("crossings", i);
            const LevelCrossingDefinition& crossing = level_.crossings[i];
            // CheckPosition returns the run it found; here it matters only whether there was one,
            // as the zones below are measured against the road.
            const bool roadGood = CheckPosition(FieldPath(path, "road"), crossing.road) != nullptr;
            const std::string anglePath = FieldPath(path, "angle");
            if (Readable(anglePath) && !(crossing.angle > 0.0f && crossing.angle < 180.0f)) {
                Report(anglePath, "must be above 0 and below 180 degrees, found " + FormatNumber(crossing.angle));
            }
            const std::string gatesPath = FieldPath(path, "gates");
            // Equal sides would put both arms on the same side of the track. The check needs the
            // gates to be readable, since two defaulted entries could agree by accident.
            if (Readable(gatesPath) && crossing.gates[0].side == crossing.gates[1].side) {
                Report(gatesPath, "the two gate arms stand on opposite sides of the track");
            }
            for (std::size_t g = 0; g < crossing.gates.size(); ++g) {
                CheckPositive(IndexPath(gatesPath, g) + ".offset", crossing.gates[g].offset, " m");
                CheckWithin(IndexPath(gatesPath, g) + ".offset", crossing.gates[g].offset, 0.0f, kMaxGateOffset, " m");
            }
            // Both zones follow one rule, so they share the loop: on the road's own run, each must
            // end before the road, with kSamePoint to spare.
            for (const char* field : {"hornZone", "gateZone"}) {
                const TrackSpan& span = std::string(field) == "hornZone" ? crossing.hornZone : crossing.gateZone;
                const std::string zonePath = FieldPath(path, field);
                if (CheckSpan(zonePath, span) && roadGood && span.start.run == crossing.road.run &&
                    span.endDistance() > crossing.road.distance + kSamePoint) {
                    Report(zonePath, "must end before the road at " + Metres(crossing.road.distance) + " (ends at " +
                                         Metres(span.endDistance()) + ")");
                }
            }
        }
    }

    // The alert zone is judged by its end and the exit zone by its start, so together they enclose
    // the post: the train leaves the first before the post and enters the second after it. Either
    // comparison is skipped when the post is bad or the zone lies on another run.
    void CheckSignals() {
        for (std::size_t i = 0; i < level_.signals.size(); ++i) {
            const std::string path = IndexPath("signals", i);
            const SignalDefinition& signal = level_.signals[i];
            const bool postGood = CheckPosition(FieldPath(path, "post"), signal.post) != nullptr;
            CheckPositive(FieldPath(path, "waitingTime"), signal.waitingTime, " s");
            CheckWithin(FieldPath(path, "waitingTime"), signal.waitingTime, 0.0f, kMaxSignalWait, " s");
            const std::string alertPath = FieldPath(path, "alertZone");
            if (CheckSpan(alertPath, signal.alertZone) && postGood && signal.alertZone.start.run == signal.post.run &&
                signal.alertZone.endDistance() > signal.post.distance + kSamePoint) {
                Report(alertPath, "must end before the signal post at " + Metres(signal.post.distance));
            }
            const std::string exitPath = FieldPath(path, "exitZone");
            if (CheckSpan(exitPath, signal.exitZone) && postGood && signal.exitZone.start.run == signal.post.run &&
                signal.exitZone.start.distance < signal.post.distance - kSamePoint) {
                Report(FieldPath(exitPath, "distance"),
                       "must lie past the signal post at " + Metres(signal.post.distance));
            }
        }
    }

    void CheckCameraZone(const std::string& path, const ZoneDefinition& zone) {
        const std::string modePath = FieldPath(path, "cameraMode");
        if (!Readable(modePath)) {
            return;
        }
        // The views a static-camera zone hands the camera to, and the bridge viewpoint each needs.
        std::size_t needed = 0;
        switch (zone.cameraMode) {
        case e_CAMERA_MODE::BridgeView_2:
            needed = 2;
            break;
        case e_CAMERA_MODE::BridgeView_3:
            needed = 3;
            break;
        case e_CAMERA_MODE::SmoothFollow1:
        case e_CAMERA_MODE::smoothfollow2:
        case e_CAMERA_MODE::smoothfollow3:
        case e_CAMERA_MODE::smoothfollow4:
        case e_CAMERA_MODE::smoothfollow5:
        case e_CAMERA_MODE::smoothfollow6:
            break;
        default:
            needed = zone.staticCamera ? 1 : 0; // with a camera point the zone shows BridgeView_1
            break;
        }
        if (needed > 0 && !problems_.Covers("viewpoints.bridge") && level_.viewpoints.bridge.size() < needed) {
            Report(modePath, "this zone shows BridgeView_" + std::to_string(needed) + ", but viewpoints.bridge has " +
                                 std::to_string(level_.viewpoints.bridge.size()) + " viewpoints");
        }
    }

    // The span is checked for zones of any kind. What follows depends on the kind, so an
    // unreadable kind skips the rest of that zone but not the zones after it.
    void CheckZones() {
        for (std::size_t i = 0; i < level_.zones.size(); ++i) {
            const std::string path = IndexPath("zones", i);
            const ZoneDefinition& zone = level_.zones[i];
            CheckSpan(path, zone.span);
            if (!Readable(FieldPath(path, "kind"))) {
                continue;
            }
            switch (zone.kind) {
            case eTRIGGER_STATE::SpeedLimiter:
                CheckPositive(FieldPath(path, "speedLimit"), static_cast<float>(zone.speedLimit), "");
                CheckWithin(FieldPath(path, "speedLimit"), static_cast<float>(zone.speedLimit), 0.0f,
                            static_cast<float>(kMaxSpeedLimit), "");
                break;
            case eTRIGGER_STATE::StaticCameraEntry:
                CheckCameraZone(path, zone);
                break;
            case eTRIGGER_STATE::AITrainStart:
            case eTRIGGER_STATE::AICarStart:
                if (zone.movers.empty() && !problems_.Covers(FieldPath(path, "movers"))) {
                    Report(FieldPath(path, "movers"), "an AI start zone needs at least one mover to start");
                }
                {
                    // The braces limit the checker's lifetime to this case; without them the later
                    // case labels would jump past its initialisation, which C++ does not allow. It
                    // writes to the same problems as this class.
                    MoverChecker movers(level_, problems_);
                    for (std::size_t m = 0; m < zone.movers.size(); ++m) {
                        movers.CheckMover(IndexPath(FieldPath(path, "movers"), m), zone.movers[m]);
                    }
                    // Runs once per zone, after its movers have been checked one by one, and
                    // receives the whole zone rather than a single mover.
                    movers.CheckFollowers(path, zone);
                }
                break;
            case eTRIGGER_STATE::AICurveTrigger:
                // The rolling train is optional, and a zone of this kind without one is accepted.
                if (zone.rollingTrain) {
                    const std::string trainPath = FieldPath(path, "rollingTrain");
                    CheckPosition(trainPath, zone.rollingTrain->at);
                    CheckPositive(FieldPath(trainPath, "torque"), static_cast<float>(zone.rollingTrain->torque),
                                  " N m");
                    CheckWithin(FieldPath(trainPath, "torque"), static_cast<float>(zone.rollingTrain->torque), 0.0f,
                                static_cast<float>(kMaxRollingTorque), " N m");
                    // Zero wagons is allowed, unlike zero torque above, hence the different check.
                    CheckNotNegative(FieldPath(trainPath, "wagons"), static_cast<float>(zone.rollingTrain->wagons));
                    CheckWithin(FieldPath(trainPath, "wagons"), static_cast<float>(zone.rollingTrain->wagons), 0.0f,
                                static_cast<float>(kMaximumAiWagons), "");
                }
                break;
            default:
                break;
            }
        }
    }

    void CheckHints() {
        for (std::size_t i = 0; i < level_.hints.size(); ++i) {
            CheckSpan(IndexPath("hints", i), level_.hints[i].span);
        }
    }

    void CheckPathEnablers() {
        for (std::size_t i = 0; i < level_.pathEnablers.size(); ++i) {
            const std::string path = IndexPath("pathEnablers", i);
            const PathEnablerDefinition& enabler = level_.pathEnablers[i];
            CheckSpan(path, enabler.span);
            // Both lists must have been readable before "switches nothing" can be concluded,
            // because a list that failed to parse is empty as well.
            if (enabler.enableRuns.empty() && enabler.disableRuns.empty() && Readable(FieldPath(path, "enable")) &&
                Readable(FieldPath(path, "disable"))) {
                Report(path, "a path enabler must switch at least one run (enable, disable)");
            }
            for (std::size_t r = 0; r < enabler.enableRuns.size(); ++r) {
                // The returned run is not needed; the call is made for the problem it reports at
                // this entry's path.
                RunNamed(IndexPath(FieldPath(path, "enable"), r), enabler.enableRuns[r]);
            }
            for (std::size_t r = 0; r < enabler.disableRuns.size(); ++r) {
                RunNamed(IndexPath(FieldPath(path, "disable"), r), enabler.disableRuns[r]);
            }
        }
    }

    void CheckViewpoints() {
        const LevelViewpoints& viewpoints = level_.viewpoints;
        // The intro count must match exactly, while the bridge list below has just an upper limit.
        // Too few bridge viewpoints matter only to a zone that shows one, which CheckCameraZone
        // tests.
        if (!problems_.Covers("viewpoints.intro") && viewpoints.intro.size() != kIntroViewpointCount) {
            Report("viewpoints.intro", "the opening fly-through shows exactly " + std::to_string(kIntroViewpointCount) +
                                           " viewpoints (Pos1 … Pos" + std::to_string(kIntroViewpointCount) +
                                           "), found " + std::to_string(viewpoints.intro.size()));
        }
        if (!problems_.Covers("viewpoints.bridge") && viewpoints.bridge.size() > kBridgeViewpointCount) {
            Report("viewpoints.bridge", "at most " + std::to_string(kBridgeViewpointCount) +
                                            " bridge viewpoints (BridgeView_1 … BridgeView_" +
                                            std::to_string(kBridgeViewpointCount) + "), found " +
                                            std::to_string(viewpoints.bridge.size()));
        }
    }

    void CheckScenery() {
        // A density of 0 is valid and lies on the lower edge of the permitted range.
        CheckNotNegative("scenery.density", level_.scenery.density);
        CheckWithin("scenery.density", level_.scenery.density, 0.0f, kMaxSceneryDensity, "");
    }

    // Names become object names in the scene, which the game finds by name: each must be unique.
    void CheckNames() {
        // One map serves all the kinds of object, so a station and a signal cannot share a name
        // either. Empty and reserved names return before they are entered and so do not count as a
        // first use.
        std::map<std::string, std::string> firstUse; // name → path of its first use
        const auto check = [&](const std::string& path, const std::string& name) {
            if (!Readable(path)) {
                return;
            }
            if (name.empty()) {
                Report(path, "must not be empty");
                return;
            }
            if (IsReservedName(name)) {
                Report(path, Quoted(name) + " is the name of an object the game looks up itself");
                return;
            }
            // emplace leaves an existing entry as it is, so a second and a third use both point to
            // the first. If stations[0] and signals[2] are both called "North", the problem is
            // reported at signals[2].name and mentions stations[0].name.
            const auto [first, isNew] = firstUse.emplace(name, path);
            if (!isNew) {
                Report(path, "duplicated name " + Quoted(name) + " (also " + first->second + ")");
            }
        };
        for (std::size_t i = 0; i < level_.track.runs.size(); ++i) {
            check(IndexPath("track.runs", i) + ".name", level_.track.runs[i].name);
        }
        for (std::size_t i = 0; i < level_.track.junctions.size(); ++i) {
            check(IndexPath("track.junctions", i) + ".name", level_.track.junctions[i].name);
        }
        for (std::size_t i = 0; i < level_.stations.size(); ++i) {
            check(IndexPath("stations", i) + ".name", level_.stations[i].name);
        }
        for (std::size_t i = 0; i < level_.crossings.size(); ++i) {
            check(IndexPath("crossings", i) + ".name", level_.crossings[i].name);
        }
        for (std::size_t i = 0; i < level_.signals.size(); ++i) {
            check(IndexPath("signals", i) + ".name", level_.signals[i].name);
        }
        for (std::size_t i = 0; i < level_.zones.size(); ++i) {
            const std::string path = IndexPath("zones", i);
            for (std::size_t m = 0; m < level_.zones[i].movers.size(); ++m) {
                check(IndexPath(FieldPath(path, "movers"), m) + ".name", level_.zones[i].movers[m].name);
            }
            // The rolling train lies outside the movers list, so its name has to be added
            // separately.
            if (level_.zones[i].rollingTrain) {
                check(FieldPath(path, "rollingTrain.name"), level_.zones[i].rollingTrain->name);
            }
        }
    }

    // The built-in driver must meet every station, in the listed order, after leaving TrainPos.
    void CheckDriverPath() {
        // Touches is used because the driver's path is built from the whole of these parts; a
        // problem deep inside one, such as a single segment's length, already makes distances
        // along the path unreliable.
        if (problems_.Touches("track") || problems_.Touches("trainPos") || problems_.Touches("driverRoute")) {
            return;
        }
        const DriverPath path = DriverPath::Of(level_);
        float previousEnd = 0.0f;
        std::string previous;
        for (std::size_t i = 0; i < level_.stations.size(); ++i) {
            const std::string zonePath = IndexPath("stations", i) + ".zone";
            if (problems_.Touches(zonePath)) {
                // Ends the whole check instead of skipping the station: the following stations are
                // judged by the end of the one before, which is unknown here.
                return;
            }
            const TrackSpan& zone = level_.stations[i].zone;
            const std::optional<float> start = path.DistanceTo(zone.start);
            // Both ends are turned into distances along the driver's path, which makes zones on
            // different runs comparable. Either one missing means that the route does not take in
            // the whole zone.
            const std::optional<float> end = path.DistanceTo(TrackPosition{zone.start.run, zone.endDistance()});
            if (!start || !end) {
                Report(zonePath, "is not on the built-in driver's route from trainPos (check driverRoute)");
                return;
            }
            // Only the first station needs this test, as the later ones are held behind it by the
            // order check. The comparison is strict, so a zone beginning exactly at trainPos is
            // refused.
            if (i == 0 && !(*start > 0.0f)) {
                Report(zonePath, "must lie ahead of trainPos, where the train starts");
                return;
            }
            // The start is compared with the previous zone's end, so overlapping zones are refused
            // along with swapped ones. After a zone of 200 … 260 m on the path, one starting at
            // 230 m comes too early.
            if (*start < previousEnd - kSamePoint) {
                Report(zonePath, "the train reaches it before " + previous +
                                     ": list the stations in the order the train reaches them");
                return;
            }
            previousEnd = *end;
            previous = IndexPath("stations", i) + ".zone";
        }
    }
};

} // namespace

// `problems` is both input and output: it should already hold what parsing this level reported,
// because fields with problems carry defaults that would otherwise be judged as real values. The
// checker keeps no results of its own and is dropped after the run.
void ValidateLevel(const LevelDefinition& level, LevelProblems& problems) {
    LevelChecker(level, problems).Run();
}

} // namespace cr
