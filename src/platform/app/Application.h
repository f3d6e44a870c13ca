#pragma once
#include "platform/core/EngineSystem.h"
#include "platform/core/Trace.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace cr {

// What the game tells the app before the run starts (the app cannot include game headers).
struct GameHooks {
    std::string version;
    // Folder of levels and default settings.
    std::string dataDirectory;
    // Registers scenes, automation probes and script commands.
    std::function<void()> registerContent;
    // `--level N` and `--train N` (1-based) set the chosen level and train.
    std::function<void(int level)> chooseLevel;
    std::function<void(int train)> chooseTrain;
    // The gameplay scene that holds a level, if this build has one.
    std::function<std::optional<std::string>(int level)> sceneForLevel;
    // The built-in driver, switched on from the start by `--autopilot` (scripts switch it with
    // `autopilot on|off`); the app runs it in the input phase, after the script.
    std::function<std::unique_ptr<EngineSystem>(bool enabled)> makeBuiltInDriver;
    // `--levels DIR`: the folder this run's levels are read from ("" = the shipped folder); set
    // before registerContent. Returns why the folder cannot be played from, or "" when it can.
    std::function<std::string(const std::string& folder)> useLevelFolder;
    // `--check-levels [DIR]` ("" = the shipped levels): the level designer's check, its runs
    // `--verbose` when asked; returns the exit status. `hooks` are these same hooks, to play each
    // level in this process.
    std::function<int(const std::string& folder, bool verbose, const GameHooks& hooks)> checkLevels;
    // Shows the player a short message over any screen (the app tells of saved progress that
    // waits to be written, and of when it has been).
    std::function<void(const std::string& text)> tellPlayer;
};

// Runs the game as the command line asks and returns the process exit status:
// 0 normal end, 1 a script expectation failed, 2 bad arguments or input, 3 internal error,
// 4 saved progress that could not be written even at the end (the result line's `save_error`).
int RunApplication(int argc, const char* const* argv, const GameHooks& hooks);

// One run in this process for a caller that reads its outcome itself (the level check): as
// RunApplication with `arguments` (without the program's name), except that the result line is
// not printed but returned as its fields. `afterFrame` runs after every frame of the run.
struct InProcessRun {
    int exitStatus = 0;
    std::vector<TraceField> result;
};
InProcessRun RunInProcess(const std::vector<std::string>& arguments, const GameHooks& hooks,
                          const std::function<void()>& afterFrame);

} // namespace cr
