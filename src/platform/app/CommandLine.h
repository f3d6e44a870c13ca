#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace cr {

// The command line of one run, as the automation contract fixes it.
struct RunOptions {
    bool headless = false;
    bool offscreen = false;
    std::optional<std::string> scene;
    std::optional<int> level; // 1 … 50
    std::optional<int> train; // 1 … 20
    bool autopilot = false;
    std::optional<std::string> script; // "-" = standard input
    std::optional<std::string> trace;  // "-" = standard output
    std::optional<std::string> record; // the player's input written here as a replayable script
    bool traceLog = false;
    std::optional<std::string> prefs; // ":memory:" = throwaway store
    std::optional<std::string> settings;
    std::optional<std::uint64_t> seed;
    std::optional<double> maxSeconds; // game seconds
    std::optional<std::string> screenshot;
    std::optional<double> at;        // game seconds
    std::optional<std::string> size; // "WxH"
    std::optional<int> drawEvery;    // offscreen: draw one frame in this many, the first included
    bool verbose = false;
    std::optional<std::string> levels;      // folder of level files played instead of the shipped ones
    std::optional<std::string> checkLevels; // the level designer's check of this folder ("" = the shipped levels)
};

// Outcome of reading the command line: options to run with, or text to print and an exit
// status (help and version: 0; a bad option: 2 with the message on standard error).
struct CommandLineResult {
    std::optional<RunOptions> options;
    std::string output;
    int exitStatus = 0;
};

CommandLineResult ParseCommandLine(int argc, const char* const* argv, const std::string& version);

} // namespace cr
