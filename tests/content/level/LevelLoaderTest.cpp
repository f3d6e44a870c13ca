/*
 * Tests the level loader by feeding it one complete level description, held as JSON text, and
 * variations of it. The first tests load the intact text and compare the resulting model, its
 * selection figures and the built-in driver's path with known values. The others break the text by
 * replacing a few characters, or supply something that is no level at all, and compare the list of
 * problems word for word. Expected numbers therefore depend on the shared text: a change to a
 * length, time or name there must be carried into the assertions, the edit strings and the
 * messages here.
 */
#include "content/level/LevelLoader.h"
#include "content/level/DriverPath.h"
#include "content/level/LevelFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace cr::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

TEST(LevelLoaderModelTest, ReadsEveryPartOfAFullLevel) {
    TemporaryFolder folder;
    // Goes through a real file, unlike the tests that pass text directly, so reading from disk is
    // covered as well as parsing.
    const LevelLoadResult result = LoadLevelFile(folder.Write("level03.json", kFullLevel));
    // Must be an ASSERT: the level is dereferenced on the next line, and a refused file has none
    // to look at. On failure the loader's own problem list is printed, which usually names the
    // cause directly.
    ASSERT_TRUE(result.ok()) << ::testing::PrintToString(result.problems);
    // A reference into result, so result has to stay alive for the rest of the test.
    const LevelDefinition& level = *result.level;

    // The folder is dropped and only the file name kept; the problem messages start with this same
    // short name.
    EXPECT_EQ(level.sourceFile, "level03.json");
    EXPECT_EQ(level.RootName(), "Level3");
    EXPECT_EQ(level.theme, LevelTheme::Desert);
    EXPECT_THAT(level.rewards.legTimes, ElementsAre(120, 90));
    EXPECT_EQ(level.rewards.maximumXP, 400);

    const TrackRun& main = level.track.runs.at(0);
    // Stops the test if the count is off, because the lines below index segments without a bounds
    // check.
    ASSERT_EQ(main.segments.size(), 5u);
    EXPECT_EQ(main.segments[1].turn, TurnDirection::Right);
    // A curve's length is radius times angle in radians: 300 m over pi/6 (30 degrees) gives about
    // 157.08 m.
    EXPECT_NEAR(main.segments[1].TrackLength(), 300.0f * 3.14159265f / 6.0f, 0.01f);
    // The curve's 157.08 m and the last segment's 82.92 m make 240 m, and the remaining three
    // segments supply 400 m. As 82.92 is rounded to two decimals, the sum is not exactly 640,
    // hence the tolerance.
    EXPECT_NEAR(main.TrackLength(), 640.0f, 0.01f);
    EXPECT_FLOAT_EQ(main.segments[2].gradient, 1.5f);
    // The siding has to start on another run before its distance can be read. A missing second run
    // makes at() throw, which the framework reports as a failure instead of reading past the end.
    ASSERT_TRUE(level.track.runs.at(1).start.onRun);
    EXPECT_FLOAT_EQ(level.track.runs[1].start.onRun->distance, 200.0f);

    // At rest the branch is off and the through route live.
    const JunctionDefinition& junction = level.track.junctions.at(0);
    // Pieces are counted from 0 along the run. Piece 1 of the main run begins at 200 m, the same
    // place where the siding leaves it; piece 2 would begin at 200 + 157.1 = 357.1 m, and the
    // loader would refuse the siding's start as not being at the junction.
    EXPECT_EQ(junction.through.firstPiece, 1);
    EXPECT_EQ(junction.branch.count, 3);
    EXPECT_EQ(junction.armZone.direction, eDIRECTION_TO_CHANGE::Left);
    EXPECT_EQ(junction.armZone.fakeDirection, eDIRECTION_TO_CHANGE::Right);
    EXPECT_EQ(junction.disarmZones.at(1).direction, eDIRECTION_TO_CHANGE::Left);
    // The two checks belong together: main's piece 1 and the siding's piece 0 both begin at the
    // junction, and only one of the two routes may be live at a time.
    EXPECT_TRUE(level.track.PieceLiveAtStart("main", 1));
    EXPECT_FALSE(level.track.PieceLiveAtStart("siding", 0));
    EXPECT_EQ(level.DriverRouteAt("Junction1"), JunctionRoute::Through);

    EXPECT_EQ(level.stations.at(1).side, TrackSide::Right);
    // The station zone covers 500 m to 560 m and the blocker may stand up to 5 m past its end, so
    // 562 m is inside the accepted range of 500 m to 565 m.
    EXPECT_FLOAT_EQ(level.stations[1].roadBlocker.distance, 562.0f);
    EXPECT_EQ(level.crossings.at(0).gates[1].side, TrackSide::Right);
    EXPECT_EQ(level.signals.at(0).startAspect, e_TRAIN_SIGNAL::Green);
    EXPECT_FLOAT_EQ(level.signals[0].waitingTime, 30.0f);

    // Counts only the entries of the level's own zones list. The zones that trains stop in belong
    // to their stations and are refused in this list. The size is asserted because the indexes 0
    // to 5 are used below.
    ASSERT_EQ(level.zones.size(), 6u);
    EXPECT_EQ(level.zones[0].speedLimit, 40);
    // The number in the camera mode must be matched by a bridge viewpoint; the level has two, so
    // BridgeView_2 is the highest it can show.
    EXPECT_EQ(level.zones[1].cameraMode, e_CAMERA_MODE::BridgeView_2);
    EXPECT_EQ(level.zones[1].camFollowType, e_CAMERA_Follow::easeFollow);
    const AiMoverDefinition& freight = level.zones[3].movers.at(0);
    // The start of a route is optional, since routes along a crossing's road or through waypoints
    // have none, so it is checked before being dereferenced.
    ASSERT_TRUE(freight.route.from);
    EXPECT_EQ(freight.route.from->run, "siding");
    // The siding is 134.9 m long, so 130 m is still on it. The start at 60 m leaves room for the
    // 55.5 m that this train reaches behind its engine's middle.
    EXPECT_FLOAT_EQ(freight.route.to, 130.0f);
    EXPECT_EQ(freight.wagons, 4);
    // The level text gives this mover neither a look nor a loop, so this line and the next check
    // the defaults: a train looks like a goods train and does not repeat its route.
    EXPECT_EQ(freight.look, AiVehicleLook::Goods);
    EXPECT_EQ(freight.loop, AiLoopKind::none);
    EXPECT_FALSE(freight.follower);
    const AiMoverDefinition& pickup = level.zones[4].movers.at(0);
    EXPECT_EQ(pickup.route.waypoints.size(), 2u);
    EXPECT_EQ(pickup.look, AiVehicleLook::Car);
    EXPECT_TRUE(pickup.follower);
    const AiMoverDefinition& coach = level.zones[4].movers.at(1);
    EXPECT_EQ(coach.look, AiVehicleLook::Bus);
    EXPECT_EQ(coach.loop, AiLoopKind::pingPong);
    // A route takes one of three forms: along the track, along a crossing's road, or through
    // waypoints. Here the road form must be filled in and the track start left empty.
    ASSERT_TRUE(coach.route.road);
    EXPECT_FALSE(coach.route.from);
    EXPECT_EQ(coach.route.road->crossing, "Gate");
    // Distances along a crossing's road may be negative, so this route is 80 m long, from -40 to
    // 40. Only equal ends are refused, as that route would have no length.
    EXPECT_FLOAT_EQ(coach.route.road->from, -40.0f);
    EXPECT_FLOAT_EQ(coach.route.road->to, 40.0f);
    ASSERT_TRUE(level.zones[5].rollingTrain);
    EXPECT_EQ(level.zones[5].rollingTrain->torque, 400);

    EXPECT_EQ(level.hints.at(0).trigger, e_INSTRUCTION_TRIGGER::SpeedTrigger);
    EXPECT_THAT(level.pathEnablers.at(0).enableRuns, ElementsAre("siding"));
    // The opening fly-through needs exactly three viewpoints; with two the loader refuses the
    // level.
    EXPECT_EQ(level.viewpoints.intro.size(), 3u);
    EXPECT_FLOAT_EQ(level.viewpoints.intro[0].rotation.y, 200.0f);
    ASSERT_TRUE(level.viewpoints.trainFull);
    EXPECT_EQ(level.scenery.seed, 42u);

    const LevelSelectionFigures figures = SelectionFiguresOf(level);
    EXPECT_EQ(figures.stops, 2);
    // The total is the sum of the leg times, one for each stop: 120 + 90 = 210 s.
    EXPECT_EQ(figures.totalSeconds, 210);
}

// Distances on the path count from where the train starts, 20 m along the main run, and not from
// the start of the run. Every expected value below is a run distance shifted by those 20 m.
TEST(LevelLoaderModelTest, DriverPathFollowsTheRouteChosenAtEachJunction) {
    LevelLoadResult result = LoadLevelText(kFullLevel, "level03.json");
    ASSERT_TRUE(result.ok());
    // A copy that can be changed, because the route at the junction is switched further down.
    LevelDefinition level = *result.level;

    const DriverPath through = DriverPath::Of(level);
    ASSERT_EQ(through.legs().size(), 1u);
    // The main run's 640 m less the 20 m behind the train's start.
    EXPECT_NEAR(through.length(), 620.0f, 0.01f);
    // 500 m on the main run lies 480 m from the start. The result is dereferenced because a place
    // off the path yields no distance, as the next line checks for the siding.
    EXPECT_NEAR(*through.DistanceTo({"main", 500.0f}), 480.0f, 0.01f);
    EXPECT_FALSE(through.DistanceTo({"siding", 10.0f}));

    // Switched in the loaded model and not in the text: the loader refuses a file with the Branch
    // route here, because the second station would then be off the driver's path.
    level.driverRoutes[0].route = JunctionRoute::Branch;
    const DriverPath branch = DriverPath::Of(level);
    // The first leg is the main run up to the junction, the second the siding. The size is
    // asserted because legs()[1] is read next.
    ASSERT_EQ(branch.legs().size(), 2u);
    EXPECT_EQ(branch.legs()[1].run, "siding");
    // From 20 m to the junction at 200 m is 180 m, and 10 m into the siding makes 190 m.
    EXPECT_NEAR(*branch.DistanceTo({"siding", 10.0f}), 190.0f, 0.01f);
    // This place was on the path before the switch; the main run beyond the junction is now left
    // out.
    EXPECT_FALSE(branch.DistanceTo({"main", 500.0f}));
}

// One way of spoiling the full level, with the complete list of complaints it must cause. The
// edits should cause only the fault named in what, together with the complaints that follow
// directly from it.
struct BrokenCase {
    const char* what;
    // Applied in order, and an empty second string deletes the text. Some faults need a companion
    // edit to stay isolated: shortening the station zone to 12 m ends it at 512 m, so the blocker
    // moves from 562 m to 514 m, within the new limit of 517 m, or it would be reported too.
    std::vector<std::pair<const char*, const char*>> edits; // replace first by second
    // A single slip can cause two entries: writing "lenght" for "length" reports the missing field
    // first and then the unknown one.
    std::vector<std::string> problems;                      // exactly these, in this order
};

// Each fixture is the full level with a few characters changed; each must be refused with
// exactly the problems listed, named by file, field path and reason.
const BrokenCase kBrokenCases[] = {
    {"missing field", {{R"("passengers": 4,)", ""}}, {"level03.json: stations[0].passengers: missing field"}},
    {"wrong type",
     {{R"("speedLimit": 40)", R"("speedLimit": "40")"}},
     {R"(level03.json: zones[0].speedLimit: expected a whole number, found text "40")"}},
    {"not a whole number",
     {{R"("passengers": 6)", R"("passengers": 6.5)"}},
     {"level03.json: stations[1].passengers: expected a whole number, found the number 6.5"}},
    {"misspelt field, which also leaves the right one missing",
     {{R"("hornZone": {"run": "main", "distance": 360, "length": 40})",
       R"("hornZone": {"run": "main", "distance": 360, "lenght": 40})"}},
     {"level03.json: crossings[0].hornZone.length: missing field",
      R"(level03.json: crossings[0].hornZone.lenght: unknown field (did you mean "length"?))"}},
    {"unknown field at the top",
     {{R"("level": 3,)", R"("level": 3, "weather": "rain",)"}},
     {"level03.json: weather: unknown field"}},
    {"field given twice",
     {{R"("seed": 42)", R"("seed": 42, "seed": 43)"}},
     {"level03.json: scenery.seed: field given twice"}},
    {"unknown zone kind",
     {{R"("kind": "SpeedLimiter")", R"("kind": "SpeedLimitter")"}},
     {R"(level03.json: zones[0].kind: "SpeedLimitter" is not a zone kind (did you mean "SpeedLimiter"?))"}},
    {"zone kind that belongs to a station",
     {{R"("kind": "StaticCameraExit")", R"("kind": "StationStop")"}},
     {"level03.json: zones[2].kind: station zones belong to their station (stations[].zone)"}},
    {"setting of another kind of zone",
     {{R"("kind": "StaticCameraExit", "run": "main", "distance": 340, "length": 5)",
       R"("kind": "StaticCameraExit", "run": "main", "distance": 340, "length": 5, "speedLimit": 30)"}},
     {"level03.json: zones[2].speedLimit: does not apply to StaticCameraExit zones"}},
    {"unknown hint kind",
     {{R"("trigger": "SpeedTrigger")", R"("trigger": "Speed")"}},
     {R"(level03.json: hints[0].trigger: "Speed" is not a hint kind (one of SpeedTrigger, )"
      R"(ChangeDirectionLeft_Trigger, ChangeDirectionRight_Trigger, HornTrigger, StationStopTrigger, )"
      R"(AITrainSignalTrigger, NoTrigger))"}},
    {"unknown enumeration name",
     {{R"("cameraMode": "BridgeView_2")", R"("cameraMode": "Bridgeview2")"}},
     {R"(level03.json: zones[1].cameraMode: "Bridgeview2" is not a camera mode (did you mean "BridgeView_2"?))"}},
    {"station zone off the end of its run",
     {{R"("zone": {"run": "main", "distance": 500, "length": 60})",
       R"("zone": {"run": "main", "distance": 812, "length": 60})"}},
     {R"(level03.json: stations[1].zone.distance: 812 is beyond the end of run "main" (640 m))"}},
    {"zone reaching past the end of its run",
     {{R"("distance": 470, "length": 5)", R"("distance": 630, "length": 20)"}},
     {R"(level03.json: zones[5].length: ends at 650 m, beyond the end of run "main" (640 m))"}},
    {"station without a zone",
     {{R"("zone": {"run": "main", "distance": 110, "length": 40}, )", ""}},
     {"level03.json: stations[0].zone: missing: a station needs a station zone for the train to stop in"}},
    {"station zone too short to stop in",
     {{R"("distance": 500, "length": 60})", R"("distance": 500, "length": 12})"},
      {R"("distance": 562})", R"("distance": 514})"}},
     {"level03.json: stations[1].zone.length: 12 m is too short to stop in (at least 20 m)"}},
    {"road blocker far past the station zone",
     {{R"("distance": 562})", R"("distance": 590})"}},
     {R"(level03.json: stations[1].roadBlocker: must stand on run "main" between the start of the station zone )"
      R"(and 5 m past its end (500 m … 565 m), so that it holds an overrunning train with its engine in the zone)"}},
    {"leg-time list shorter than the stops",
     {{R"("legTimes": [120, 90])", R"("legTimes": [120])"}},
     {"level03.json: levelData.legTimes: 1 leg time for 2 stops: every leg needs its time"}},
    {"stops that do not match the stations",
     {{R"("stops": 2, "legTimes": [120, 90])", R"("stops": 3, "legTimes": [120, 90, 60])"}},
     {"level03.json: levelData.stops: 3 stops, but the level has 2 stations: the train stops once at each station"}},
    {"non-positive leg time",
     {{R"("legTimes": [120, 90])", R"("legTimes": [120, 0])"}},
     {"level03.json: levelData.legTimes[1]: must be above 0 s, found 0"}},
    {"non-positive radius",
     {{R"("radius": 300)", R"("radius": -300)"}},
     {"level03.json: track.runs[0].segments[1].radius: must be above 0 m, found -300"}},
    {"non-positive platform length",
     {{R"("distance": 80, "length": 100})", R"("distance": 80, "length": 0})"}},
     {"level03.json: stations[0].platform.length: must be above 0 m, found 0"}},
    {"junction naming a run that does not exist",
     {{R"("through": {"run": "main")", R"("through": {"run": "mian")"}},
     {R"(level03.json: track.junctions[0].through.run: no run named "mian" (did you mean "main"?))"}},
    {"junction with too few pieces",
     {{R"("branch": {"run": "siding", "pieces": 3})", R"("branch": {"run": "siding", "pieces": 2})"}},
     {"level03.json: track.junctions[0].branch.pieces: a junction switches at least 3 pieces of each route, found 2"}},
    {"branch run not starting at the junction",
     {{R"("firstPiece": 1)", R"("firstPiece": 2)"}},
     {R"(level03.json: track.junctions[0].branch.run: run "siding" must start on run "main" at 357.1 m, )"
      R"(where the junction is)"}},
    {"driver route missing for a junction",
     {{R"(,
  "driverRoute": {"Junction1": "Through"})",
       ""}},
     {"level03.json: driverRoute.Junction1: missing: the built-in driver needs a route (Through or Branch) at "
      "every junction"}},
    {"stations off the built-in driver's route",
     {{R"("Junction1": "Through")", R"("Junction1": "Branch")"}},
     {"level03.json: stations[1].zone: is not on the built-in driver's route from trainPos (check driverRoute)"}},
    {"duplicated names",
     {{R"("name": "South")", R"("name": "North")"}},
     {"level03.json: stations[1].name: duplicated name \"North\" (also stations[0].name)"}},
    {"theme of another scene",
     {{R"("theme": "Desert")", R"("theme": "Snow")"}},
     {"level03.json: theme: level 3 is played in the Desert scene (DesertTheme2_New), not Snow"}},
    {"number out of range",
     {{R"("length": 82.92)", R"("length": 1e12)"}},
     {"level03.json: track.runs[0].segments[4].length: 1000000000000.0 is out of range"}},
    {"static camera without its bridge viewpoint",
     {{R"("cameraMode": "BridgeView_2")", R"("cameraMode": "BridgeView_3")"}},
     {"level03.json: zones[1].cameraMode: this zone shows BridgeView_3, but viewpoints.bridge has 2 viewpoints"}},
    {"intro without its third viewpoint",
     {{R"(,
              {"position": [4, 6, 0], "rotation": [8, 0, 0]})",
       ""}},
     {"level03.json: viewpoints.intro: the opening fly-through shows exactly 3 viewpoints (Pos1 … Pos3), found 2"}},
    {"a branch that leaves the track without a junction",
     {{R"("junctions": [)", R"("junctionz": [)"},
      {R"(,
  "driverRoute": {"Junction1": "Through"})",
       ""}},
     {R"(level03.json: track.junctionz: unknown field (did you mean "junctions"?))",
      R"(level03.json: track.runs[1].start: run "siding" leaves run "main" at 200 m, but no junction switches )"
      R"(it there (track.junctions))"}},
    // AI movers.
    {"unknown look",
     {{R"("look": "Bus")", R"("look": "Buss")"}},
     {R"(level03.json: zones[4].movers[1].look: "Buss" is not a vehicle look (did you mean "Bus"?))"}},
    {"look of the other vehicle kind",
     {{R"("look": "Bus")", R"("look": "Passenger")"}},
     {R"(level03.json: zones[4].movers[1].look: a Car looks like a Car, Pickup, Bus or Lorry, not "Passenger")"}},
    {"car look on a train",
     {{R"("delay": 2, "wagons": 4})", R"("delay": 2, "wagons": 4, "look": "Lorry"})"}},
     {R"(level03.json: zones[3].movers[0].look: a Train looks like a Goods or Passenger train, not "Lorry")"}},
    {"unknown loop kind",
     {{R"("loop": "pingPong")", R"("loop": "PingPong")"}},
     {R"(level03.json: zones[4].movers[1].loop: "PingPong" is not a loop kind (did you mean "pingPong"?))"}},
    {"random order for a train with wagons",
     {{R"("delay": 2, "wagons": 4})", R"("delay": 2, "wagons": 4, "loop": "random"})"}},
     {"level03.json: zones[3].movers[0].loop: a train with wagons cannot take its points in a random order: each "
      "car would go its own way (use none, loop or pingPong)"}},
    {"loop and delay on a follower",
     {{R"("speed": 6,)", R"("speed": 6, "loop": "loop", "delay": 3,)"}},
     {"level03.json: zones[4].movers[0].loop: a follower walks its route once: loop does not apply to it",
      "level03.json: zones[4].movers[0].delay: a follower starts as soon as its zone fires: delay does not apply to "
      "it"}},
    {"unknown crossing",
     {{R"("crossing": "Gate")", R"("crossing": "Gat")"}},
     {R"(level03.json: zones[4].movers[1].route.crossing: no level crossing named "Gat" (did you mean "Gate"?))"}},
    {"crossing route without length",
     {{R"("from": -40, "to": 40})", R"("from": 40, "to": 40})"}},
     {R"(level03.json: zones[4].movers[1].route.to: must differ from "from": the route has no length)"}},
    {"crossing route that also names a run",
     {{R"("crossing": "Gate",)", R"("crossing": "Gate", "run": "main",)"}},
     {"level03.json: zones[4].movers[1].route.run: a route follows the track (run, from, to), a crossing's road "
      "(crossing, from, to) or waypoints, not two of them"}},
    {"second follower in a zone",
     {{R"("look": "Bus", "loop": "pingPong",)", R"("look": "Bus", "follower": true,)"}},
     {"level03.json: zones[4].movers[1].follower: a start zone has at most one follower (also "
      "zones[4].movers[0].follower)"}},
    {"wagons on a car",
     {{R"("speed": 5}]},)", R"("speed": 5, "wagons": 2}]},)"}},
     {"level03.json: zones[4].movers[1].wagons: only trains have wagons"}},
    {"track route beyond its run's end",
     {{R"("from": 60, "to": 130})", R"("from": 60, "to": 150})"}},
     {R"(level03.json: zones[3].movers[0].route.to: 150 is beyond the end of run "siding" (134.9 m))"}},
    {"wagons standing off the run behind the route's start",
     {{R"("from": 60, "to": 130})", R"("from": 40, "to": 130})"}},
     {R"(level03.json: zones[3].movers[0].route.from: the train reaches 55.5 m behind its engine's middle, so )"
      R"(its rear would stand off run "siding" before its start: from must be at least 55.5 m)"}},
    {"backwards route with wagons off the run's end",
     {{R"("from": 60, "to": 130})", R"("from": 100, "to": 70})"}},
     {R"(level03.json: zones[3].movers[0].route.from: the train reaches 55.5 m behind its engine's middle, so )"
      R"(its rear would stand off run "siding" past its end: from must be at most 79.4 m)"}},
    {"speed out of range",
     {{R"("speed": 8,)", R"("speed": 61,)"}},
     {"level03.json: zones[3].movers[0].speed: must be 0 … 60 m/s, found 61"}},
    {"speed of zero",
     {{R"("speed": 8,)", R"("speed": 0,)"}},
     {"level03.json: zones[3].movers[0].speed: must be above 0 m/s, found 0"}},
    {"too many wagons and too long a delay",
     {{R"("delay": 2, "wagons": 4})", R"("delay": 601, "wagons": 13})"}},
     {"level03.json: zones[3].movers[0].delay: must be 0 … 600 s, found 601",
      "level03.json: zones[3].movers[0].wagons: must be 0 … 12, found 13"}},
    {"negative delay",
     {{R"("delay": 2,)", R"("delay": -1,)"}},
     {"level03.json: zones[3].movers[0].delay: must be 0 … 600 s, found -1"}},
};

// Limits in the messages can be worked out from the level. The freight train reaches 55.5 m back
// from its engine's middle, so running forwards it must start at 55.5 m or later. Running
// backwards from 100 m to 70 m, its rear points to the siding's far end, so the start may be at
// most 134.9 - 55.5 = 79.4 m, and 100 m is refused.
TEST(LevelLoaderProblemTest, EachBrokenFixtureIsRefusedWithItsPathAndReason) {
    TemporaryFolder folder;
    for (const BrokenCase& broken : kBrokenCases) {
        // A fresh copy for each case, so that the edits of one case cannot leak into the next.
        std::string text(kFullLevel);
        for (const auto& [from, to] : broken.edits) {
            // Each edit works on the outcome of the one before, so a later search string must
            // still match after the earlier edits.
            text = Replaced(text, from, to);
        }
        // The file name stays the same for every case because every expected message begins with
        // it.
        const LevelLoadResult result = LoadLevelFile(folder.Write("level03.json", text));
        EXPECT_FALSE(result.ok()) << broken.what;
        // Compares the number, order and wording of the problems, so an extra follow-on complaint
        // fails the case too. EXPECT lets the remaining cases run after a failure, and the label
        // tells which one it was.
        EXPECT_THAT(result.problems, ElementsAreArray(broken.problems)) << broken.what;
    }
}

// The five faults are spread over different parts of the level. The expected order is not that of
// the edits: the missing field and the unknown kind come first, followed by the values that are
// well formed but do not fit.
TEST(LevelLoaderProblemTest, ReportsEveryProblemOfAFileNotJustTheFirst) {
    std::string text(kFullLevel);
    text = Replaced(text, R"("legTimes": [120, 90])", R"("legTimes": [120])");
    text = Replaced(text, R"("passengers": 4,)", "");
    // Moves the second station's zone past the end of the 640 m run. The blocker stays at 562 m,
    // now before the zone, yet only the zone is reported.
    text = Replaced(text, R"("distance": 500, "length": 60})", R"("distance": 812, "length": 60})");
    // With its kind unknown, the zone's speedLimit cannot be matched to a kind, and no second
    // complaint about that field is expected.
    text = Replaced(text, R"("kind": "SpeedLimiter")", R"("kind": "Speedlimit")");
    // This is the siding's first curve. The freight train's route runs along the same siding, but
    // the list expects no complaint about that route.
    text = Replaced(text, R"("radius": 200)", R"("radius": 0)");
    const LevelLoadResult result = LoadLevelText(text, "level03.json");
    EXPECT_FALSE(result.ok());
    EXPECT_THAT(
        result.problems,
        ElementsAre("level03.json: stations[0].passengers: missing field",
                    R"(level03.json: zones[0].kind: "Speedlimit" is not a zone kind (did you mean "SpeedLimiter"?))",
                    "level03.json: levelData.legTimes: 1 leg time for 2 stops: every leg needs its time",
                    "level03.json: track.runs[1].segments[0].radius: must be above 0 m, found 0",
                    R"(level03.json: stations[1].zone.distance: 812 is beyond the end of run "main" (640 m))"));
}

TEST(LevelLoaderProblemTest, FilesThatCannotBeReadAsJsonSayWhereAndWhy) {
    TemporaryFolder folder;
    // The folder exists but nothing was written to it, so opening the file fails. The reason in
    // brackets is the system's own text for a missing file.
    const LevelLoadResult missing = LoadLevelFile(folder.path() + "/level09.json");
    EXPECT_THAT(missing.problems, ElementsAre("level09.json: cannot be read (No such file or directory)"));

    const LevelLoadResult syntax = LoadLevelText("{\n  \"level\": 3,\n  \"theme\" \"Desert\"\n}", "level03.json");
    ASSERT_EQ(syntax.problems.size(), 1u);
    // Only the start of the message is compared, which leaves the rest of the parser's wording
    // open.
    EXPECT_THAT(syntax.problems[0], HasSubstr("level03.json: not valid JSON: parse error at line 3, column 18: syntax "
                                              "error while parsing object separator"));

    // Valid JSON, so parsing succeeds and the refusal comes from the check of the outermost value.
    // No field path appears in the message, since the fault is in the whole document.
    const LevelLoadResult notAnObject = LoadLevelText("[1, 2]", "level03.json");
    EXPECT_THAT(notAnObject.problems, ElementsAre("level03.json: expected an object { … }, found a list"));
}

} // namespace
} // namespace cr::test
