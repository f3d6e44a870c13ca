#pragma once
#include "platform/app/EngineSystem.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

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
};

// Runs the game as the command line asks and returns the process exit status:
// 0 normal end, 1 a script expectation failed, 2 bad arguments or input, 3 internal error.
int RunApplication(int argc, const char* const* argv, const GameHooks& hooks);

} // namespace cr
