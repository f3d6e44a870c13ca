#pragma once
#include "platform/app/Application.h"

#include <optional>
#include <string>
#include <vector>

namespace cr {

class LevelCatalogue;

// The level designer's check (`cab-ride --check-levels [DIR]`): loads every level file of a
// folder, prints each file's problems, then plays every sound level headless with the built-in
// driver and train 1 in this process, one after another from a fresh start of its gameplay
// scene, and prints one table row per level file: result, stars, XP against `maximumXP` and each
// leg's time left as a share of its leg time.
class LevelCheck {
public:
    // A fair leg leaves the built-in driver, who drives carefully but never wastes time, between
    // 15 and 40 % of the leg's time when it stops at the station: with less, an ordinary player's
    // hesitation costs the level; with more, the clock asks nothing of anyone.
    static constexpr double kFairShareLeftMin = 0.15;
    static constexpr double kFairShareLeftMax = 0.40;

    // One level file's line of the table.
    struct Row {
        int level = 0;
        std::string file;         // levelNN.json
        std::string result;       // "complete", "failed", "timeout", "invalid" or "error"
        std::string failure;      // the failure panel's title, or why the run did not play
        std::optional<int> stars; // as the level ended
        std::optional<int> xp;    // as the level ended
        int maximumXP = 0;
        std::vector<int> legTimes;                   // seconds per leg, from the file
        std::vector<std::optional<double>> timeLeft; // seconds left per leg; nullopt: not reached
        std::vector<std::string> faults;             // why the level does not pass; empty when it does
        double gameSeconds = 0;                      // game time the run lasted; 0 when it did not play
    };

    // Runs the check over `catalogue`, read from `folder`, printing its problems, the table and
    // the faults on standard output, then the game time driven over all levels
    // ("driven: 1234.5 game seconds") and the verdict; each level is played with `--levels folder` (and
    // `--verbose` when `verbose`). Returns 0 when
    // every level is valid, completed with three stars and fair on every leg, else 1.
    static int Run(const std::string& folder, const LevelCatalogue& catalogue, bool verbose, const GameHooks& hooks);

    // The faults of a played row: not completed, fewer than three stars, legs outside the band.
    static std::vector<std::string> Judge(const Row& row);
    // The table's heading and one row, as printed.
    static std::string Heading();
    static std::string Format(const Row& row);
};

} // namespace cr
