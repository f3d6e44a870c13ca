/*
 * Turns playing a level into a pass or fail. Run gives each broken level a ready-made faulty Row
 * and has PlayLevel produce a Row for the others, then sorts, prints and counts them. PlayLevel
 * starts the game in this process from a list of command-line arguments, lets a LegClockWatch
 * observe after each frame, picks the outcome out of the run's result fields by name and hands the
 * filled row to Judge. An empty fault list is what marks a row as passed, both in the table and in
 * the exit status.
 */
#include "content/level/LevelCheck.h"

#include "content/level/LegClockWatch.h"
#include "content/level/LevelCatalogue.h"
#include "platform/app/InterruptSignal.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <variant>

namespace cr {
namespace {

// The train every level must be won with: the first, which every player owns.
constexpr int kCheckTrain = 1;

// A field that has the name but holds another type is passed over, so a missing and a mistyped
// value both come back as nullopt.
std::optional<int> WholeField(const std::vector<TraceField>& fields, const std::string& name) {
    for (const TraceField& field : fields) {
        if (field.first == name) {
            if (const std::int64_t* value = std::get_if<std::int64_t>(&field.second.value)) {
                return static_cast<int>(*value);
            }
        }
    }
    return std::nullopt;
}

// Takes a whole number as well as a fractional one, so a time stored as the integer 90 reads as
// 90.0 instead of counting as absent.
std::optional<double> NumberField(const std::vector<TraceField>& fields, const std::string& name) {
    for (const TraceField& field : fields) {
        if (field.first == name) {
            if (const double* value = std::get_if<double>(&field.second.value)) {
                return *value;
            }
            if (const std::int64_t* value = std::get_if<std::int64_t>(&field.second.value)) {
                return static_cast<double>(*value);
            }
        }
    }
    return std::nullopt;
}

// The empty string stands for "not there": as a result it is not "complete", so Judge faults the
// row, and as a failure it adds no text to the message.
std::string TextField(const std::vector<TraceField>& fields, const std::string& name) {
    for (const TraceField& field : fields) {
        if (field.first == name) {
            if (const std::string* value = std::get_if<std::string>(&field.second.value)) {
                return *value;
            }
        }
    }
    return "";
}

// Two digits is a minimum, not a limit: 7 gives "07" and 100 gives "100".
std::string TwoDigits(int level) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d", level);
    return buffer;
}

// Rounds to the nearest whole percent, for printing only. Judge compares the unrounded share, so a
// leg at 0.404 shows as 40% in the table and is still outside the band.
int Percent(double share) {
    return static_cast<int>(std::lround(share * 100));
}

// Text that already fills the width is returned whole, so a column keeps a gap only while its
// width exceeds its longest text.
std::string Pad(std::string text, std::size_t width) {
    if (text.size() < width) {
        text.append(width - text.size(), ' ');
    }
    return text;
}

LevelCheck::Row PlayLevel(const LevelDefinition& level, const std::string& folder, bool verbose,
                          const GameHooks& hooks) {
    LevelCheck::Row row;
    row.level = level.level;
    row.file = "level" + TwoDigits(level.level) + ".json";
    row.maximumXP = level.rewards.maximumXP;
    row.legTimes.assign(level.rewards.legTimes.begin(), level.rewards.legTimes.end());
    LegClockWatch watch;
    // The callback holds a reference to `watch`, which therefore has to outlive the run and is
    // read only after RunInProcess returns.
    const std::function<void()> afterFrame = [&watch] { watch.Observe(); };
    std::vector<std::string> arguments{"--headless", "--autopilot",
                                       "--level",    std::to_string(level.level),
                                       "--train",    std::to_string(kCheckTrain),
                                       "--prefs",    ":memory:",
                                       "--levels",   folder};
    if (verbose) {
        arguments.push_back("--verbose");
    }
    const InProcessRun run = RunInProcess(arguments, hooks, afterFrame);
    // A non-zero exit status outranks whatever result the run recorded: the row becomes "error",
    // and the status takes the place of the failure text below.
    row.result = run.exitStatus == 0 ? TextField(run.result, "result") : "error";
    row.stars = WholeField(run.result, "stars");
    row.xp = WholeField(run.result, "xp");
    row.gameSeconds = NumberField(run.result, "game_seconds").value_or(0);
    row.timeLeft = watch.timeLeft();
    // Brings the list to one entry per leg. With three leg times and one leg observed, two nullopt
    // entries are added, which Judge reports as not seen.
    row.timeLeft.resize(row.legTimes.size());
    row.failure = run.exitStatus == 0 ? TextField(run.result, "failure")
                                      : "the run ended with exit status " + std::to_string(run.exitStatus);
    // Judging comes last because it reads the result, stars, XP and times set above.
    row.faults = LevelCheck::Judge(row);
    return row;
}

} // namespace

std::vector<std::string> LevelCheck::Judge(const Row& row) {
    std::vector<std::string> faults;
    // An uncompleted level gets this single fault; its stars and legs are not judged, as they
    // would only repeat the same failure.
    if (row.result != "complete") {
        faults.push_back("not completed (" + row.result + (row.failure.empty() ? "" : ": " + row.failure) + ")");
        return faults;
    }
    // An empty optional compares unequal to 3, so a run that reported no stars is faulted too,
    // with "no" in place of the number.
    if (row.stars != 3) {
        faults.push_back("completed with " + (row.stars ? std::to_string(*row.stars) : std::string("no")) +
                         " stars, not 3 (XP " + (row.xp ? std::to_string(*row.xp) : std::string("-")) + " of " +
                         std::to_string(row.maximumXP) + ")");
    }
    for (std::size_t leg = 0; leg < row.legTimes.size(); ++leg) {
        const std::string name = "leg " + std::to_string(leg + 1) + " (" + std::to_string(row.legTimes[leg]) + " s)";
        if (leg >= row.timeLeft.size() || !row.timeLeft[leg]) {
            faults.push_back(name + ": its time left was not seen");
            continue;
        }
        // Both limits themselves pass. On a 120 s leg, 30 s left is 0.25 and fair; 12 s left is
        // 0.10 and gives "leg 1 (120 s): 12.0 s left, 10.0 % of its time, outside the fair 15-40
        // %".
        const double share = *row.timeLeft[leg] / row.legTimes[leg];
        if (share < kFairShareLeftMin || share > kFairShareLeftMax) {
            char buffer[160];
            std::snprintf(buffer, sizeof buffer, ": %.1f s left, %.1f %% of its time, outside the fair %d-%d %%",
                          *row.timeLeft[leg], share * 100, Percent(kFairShareLeftMin), Percent(kFairShareLeftMax));
            faults.push_back(name + buffer);
        }
    }
    return faults;
}

// The widths here must match those in Format, or the headings no longer stand above their columns.
std::string LevelCheck::Heading() {
    return Pad("level", 7) + Pad("result", 10) + Pad("stars", 7) + Pad("xp", 12) + Pad("verdict", 9) +
           "time left per leg";
}

std::string LevelCheck::Format(const Row& row) {
    std::string xp = "-";
    // An invalid level's row never received a maximum XP, so it shows a plain "-" instead of
    // "-/0".
    if (row.result != "invalid") {
        xp = (row.xp ? std::to_string(*row.xp) : std::string("-")) + "/" + std::to_string(row.maximumXP);
    }
    std::string legs;
    // Stops at the shorter of the two lists, so a row with no legs leaves the text empty and
    // prints as "-".
    for (std::size_t leg = 0; leg < row.timeLeft.size() && leg < row.legTimes.size(); ++leg) {
        legs += leg ? " " : "";
        legs += row.timeLeft[leg] ? std::to_string(Percent(*row.timeLeft[leg] / row.legTimes[leg])) + "%" : "-";
    }
    return Pad(TwoDigits(row.level), 7) + Pad(row.result, 10) + Pad(row.stars ? std::to_string(*row.stars) : "-", 7) +
           Pad(xp, 12) + Pad(row.faults.empty() ? "ok" : "FAIL", 9) + (legs.empty() ? "-" : legs);
}

int LevelCheck::Run(const std::string& folder, const LevelCatalogue& catalogue, bool verbose, const GameHooks& hooks) {
    for (const std::string& problem : catalogue.problems()) {
        std::printf("%s\n", problem.c_str());
    }
    // Playing the levels can take a while; flushing now brings the problems out first even when
    // standard output is buffered into a pipe or file.
    std::fflush(stdout);

    std::vector<Row> rows;
    for (const std::int32_t level : catalogue.brokenLevels()) {
        Row row;
        row.level = level;
        row.file = "level" + TwoDigits(level) + ".json";
        row.result = "invalid";
        row.faults.push_back("the file has problems (above)");
        rows.push_back(std::move(row));
    }
    for (const LevelDefinition* level : catalogue.levels()) {
        if (InterruptSignal::received()) {
            break; // Ctrl-C: the levels played so far are reported, and the check ends
        }
        rows.push_back(PlayLevel(*level, folder, verbose, hooks));
    }
    // The broken levels were added ahead of the played ones; sorting puts both kinds into one
    // sequence by level number.
    std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.level < b.level; });

    std::printf("%s\n", Heading().c_str());
    int failing = 0;
    for (const Row& row : rows) {
        std::printf("%s\n", Format(row).c_str());
        // Counts rows, not faults: a level with three faults adds one.
        failing += row.faults.empty() ? 0 : 1;
    }
    for (const Row& row : rows) {
        for (const std::string& fault : row.faults) {
            std::printf("%s: %s\n", row.file.c_str(), fault.c_str());
        }
    }
    double gameSeconds = 0;
    for (const Row& row : rows) {
        gameSeconds += row.gameSeconds;
    }
    std::printf("driven: %.1f game seconds\n", gameSeconds);
    // A file not named as a level file is a problem of the folder, without a row of its own.
    const bool passed = failing == 0 && catalogue.problems().empty();
    std::string verdict = "all valid, won with three stars and fair";
    if (!passed) {
        // With no failing row, only the catalogue's problems can have led here, and the text says
        // so, since "0 with faults" alone would read like a pass.
        verdict = std::to_string(failing) + " with faults" + (failing == 0 ? " (but the folder has problems)" : "");
    }
    std::printf("%zu level%s checked: %s\n", rows.size(), rows.size() == 1 ? "" : "s", verdict.c_str());
    std::fflush(stdout);
    return passed ? 0 : 1;
}

} // namespace cr
