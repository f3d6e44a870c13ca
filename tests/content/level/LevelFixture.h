#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace cr::test {

// A small level that uses every part of the format: two runs joined by a junction, two
// stations, a crossing, a signal, zones of every free-standing kind, a hint, a path enabler and
// all viewpoints. It loads without problems; the broken fixtures are this text with one or more
// pieces replaced.
//
// Run "main" is 640 m: 200 straight, an arc of radius 300 over 30 degrees (157.08 m), 100 on a
// 1.5 % climb, 100, 82.92. Run "siding" leaves it at 200 m, where the junction is.
inline constexpr std::string_view kFullLevel = R"({
  "level": 3,
  "theme": "Desert",
  "levelData": {"stops": 2, "legTimes": [120, 90], "maximumCoins": 800, "maximumXP": 400},
  "trainPos": {"run": "main", "distance": 20},
  "track": {
    "runs": [
      {"name": "main", "start": {"position": [0, 0, 0], "heading": 0}, "segments": [
        {"kind": "Straight", "length": 200},
        {"kind": "Arc", "radius": 300, "angle": 30, "turn": "Right"},
        {"kind": "Straight", "length": 100, "gradient": 1.5},
        {"kind": "Straight", "length": 100},
        {"kind": "Straight", "length": 82.92}]},
      {"name": "siding", "start": {"run": "main", "distance": 200}, "segments": [
        {"kind": "Arc", "radius": 200, "angle": 10, "turn": "Left"},
        {"kind": "Straight", "length": 50},
        {"kind": "Straight", "length": 50}]}
    ],
    "junctions": [
      {"name": "Junction1",
       "through": {"run": "main", "firstPiece": 1, "pieces": 3},
       "branch": {"run": "siding", "pieces": 3},
       "armZone": {"run": "main", "distance": 160, "length": 20, "direction": "Left", "fakeDirection": "Right"},
       "disarmZones": [{"run": "main", "distance": 380, "length": 10},
                       {"run": "siding", "distance": 60, "length": 10, "direction": "Left"}]}
    ]
  },
  "stations": [
    {"name": "North", "side": "Left", "platform": {"run": "main", "distance": 80, "length": 100}, "passengers": 4,
     "zone": {"run": "main", "distance": 110, "length": 40}, "roadBlocker": {"run": "main", "distance": 152},
     "sideZone": {"run": "main", "distance": 40, "length": 10}},
    {"name": "South", "side": "Right", "platform": {"run": "main", "distance": 440, "length": 160}, "passengers": 6,
     "zone": {"run": "main", "distance": 500, "length": 60}, "roadBlocker": {"run": "main", "distance": 562},
     "sideZone": {"run": "main", "distance": 420, "length": 10}}
  ],
  "crossings": [
    {"name": "Gate", "road": {"run": "main", "distance": 410}, "angle": 75,
     "gates": [{"side": "Left", "offset": 4}, {"side": "Right", "offset": 4.5}],
     "hornZone": {"run": "main", "distance": 360, "length": 40},
     "gateZone": {"run": "main", "distance": 385, "length": 10}}
  ],
  "signals": [
    {"name": "Sig1", "post": {"run": "main", "distance": 250}, "side": "Right", "waitingTime": 30,
     "startAspect": "Green", "alertZone": {"run": "main", "distance": 220, "length": 20},
     "exitZone": {"run": "main", "distance": 255, "length": 5}}
  ],
  "zones": [
    {"kind": "SpeedLimiter", "run": "main", "distance": 25, "length": 5, "speedLimit": 40},
    {"kind": "StaticCameraEntry", "run": "main", "distance": 300, "length": 5, "cameraMode": "BridgeView_2",
     "camFollowType": "easeFollow"},
    {"kind": "StaticCameraExit", "run": "main", "distance": 340, "length": 5},
    {"kind": "AITrainStart", "run": "main", "distance": 230, "length": 5, "movers": [
      {"name": "Freight", "vehicle": "Train", "route": {"run": "siding", "from": 60, "to": 130}, "speed": 8,
       "delay": 2, "wagons": 4}]},
    {"kind": "AICarStart", "run": "main", "distance": 395, "length": 5, "movers": [
      {"name": "Pickup", "vehicle": "Car", "route": {"waypoints": [[30, 0, 405], [-30, 0, 415]]}, "speed": 6,
       "follower": true},
      {"name": "Coach", "vehicle": "Car", "look": "Bus", "loop": "pingPong",
       "route": {"crossing": "Gate", "from": -40, "to": 40}, "speed": 5}]},
    {"kind": "AICurveTrigger", "run": "main", "distance": 470, "length": 5,
     "rollingTrain": {"name": "Runaway", "run": "siding", "distance": 100, "torque": 400}}
  ],
  "hints": [{"trigger": "SpeedTrigger", "run": "main", "distance": 22, "length": 2}],
  "pathEnablers": [{"run": "main", "distance": 360, "length": 5, "enable": ["siding"]}],
  "viewpoints": {
    "intro": [{"position": [10, 8, 60], "rotation": [10, 200, 0]},
              {"position": [-15, 4, 25], "rotation": [5, 90, 0]},
              {"position": [4, 6, 0], "rotation": [8, 0, 0]}],
    "bridge": [{"position": [40, 2, 300], "rotation": [0, 270, 0]},
               {"position": [-40, 2, 320], "rotation": [0, 90, 0]}],
    "trainFull": {"position": [20, 12, 100], "rotation": [30, 250, 0]}
  },
  "scenery": {"density": 2.5, "seed": 42},
  "driverRoute": {"Junction1": "Through"}
})";

// `text` with its one occurrence of `from` replaced by `to` (fails the test when `from` does
// not occur exactly once, so a fixture cannot silently stop being broken).
inline std::string Replaced(std::string text, std::string_view from, std::string_view to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << "fixture has no " << from;
    if (at == std::string::npos) {
        return text;
    }
    EXPECT_EQ(text.find(from, at + 1), std::string::npos) << "fixture has more than one " << from;
    return text.replace(at, from.size(), to);
}

// A folder of its own under the system's temporary folder, removed with the object.
class TemporaryFolder {
public:
    TemporaryFolder() {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        path_ = std::filesystem::temp_directory_path() /
                ("cab-ride-levels-" + std::string(test->test_suite_name()) + "-" + test->name());
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TemporaryFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    std::string path() const { return path_.string(); }
    // Writes `text` to the file `name` in the folder and returns its full path.
    std::string Write(const std::string& name, std::string_view text) const {
        const std::filesystem::path file = path_ / name;
        std::ofstream(file, std::ios::binary) << text;
        return file.string();
    }

private:
    std::filesystem::path path_;
};

} // namespace cr::test
