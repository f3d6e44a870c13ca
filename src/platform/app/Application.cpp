/*
 * Turns a command line into a level check or a single ApplicationRun, and the outcome into an exit
 * status. RunApplication serves the process itself, while RunInProcess serves a caller that wants
 * the result fields back. Both parse with ParseCommandLine first and turn a std::exception thrown
 * by the run into a status.
 */
#include "platform/app/Application.h"

#include "platform/app/ApplicationRun.h"
#include "platform/app/CommandLine.h"
#include "platform/app/FrameLoop.h"
#include "platform/app/InterruptSignal.h"

#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <vector>

namespace cr {
namespace {

int BadInput(const std::string& message) {
    std::fprintf(stderr, "%s\n", message.c_str());
    return 2;
}

// The level check plays every level its own way; options for a single run do not go with it.
bool OnlyCheckLevels(const RunOptions& options) {
    return !options.headless && !options.offscreen && !options.scene && !options.level && !options.train &&
           !options.autopilot && !options.script && !options.trace && !options.record && !options.traceLog &&
           !options.prefs && !options.settings && !options.seed && !options.maxSeconds && !options.screenshot &&
           !options.at && !options.size && !options.levels;
}

} // namespace

int RunApplication(int argc, const char* const* argv, const GameHooks& hooks) {
    // First of all, so that no library takes these signals for itself.
    InterruptSignal::Install();
    CommandLineResult parsed = ParseCommandLine(argc, argv, hooks.version);
    // Parsing can end the run by itself: status 0 is a normal answer for stdout, anything else
    // goes to stderr.
    if (!parsed.options) {
        std::fputs(parsed.output.c_str(), parsed.exitStatus == 0 ? stdout : stderr);
        return parsed.exitStatus;
    }
    try {
        if (parsed.options->checkLevels) {
            if (!OnlyCheckLevels(*parsed.options)) {
                return BadInput("cab-ride: --check-levels runs on its own: it plays every level headless with the "
                                "built-in driver and a throwaway store (only --verbose goes with it)");
            }
            if (!hooks.checkLevels) {
                return BadInput("cab-ride: --check-levels: this build has no level check");
            }
            const int status = hooks.checkLevels(*parsed.options->checkLevels, parsed.options->verbose, hooks);
            // A signal outranks the check's own status, so a check cut short cannot pass for a
            // finished one.
            return InterruptSignal::received() ? InterruptSignal::exitStatus() : status;
        }
        return PlayAsTheProcess(std::make_unique<ApplicationRun>(*parsed.options, hooks, RunWatch{}));
    } catch (const std::exception& error) {
        return ReportInternalError(error);
    }
}

InProcessRun RunInProcess(const std::vector<std::string>& arguments, const GameHooks& hooks,
                          const std::function<void()>& afterFrame) {
    std::vector<const char*> argv{"cab-ride"};
    // The pointers borrow from `arguments`, which outlives this call.
    for (const std::string& argument : arguments) {
        argv.push_back(argument.c_str());
    }
    InProcessRun run;
    CommandLineResult parsed = ParseCommandLine(static_cast<int>(argv.size()), argv.data(), hooks.version);
    // The level check receives these hooks to play its levels in this process, so accepting it
    // here could recurse.
    if (!parsed.options || parsed.options->checkLevels) {
        std::fputs(parsed.output.c_str(), stderr);
        run.exitStatus = parsed.options ? BadInput("cab-ride: --check-levels does not nest") : parsed.exitStatus;
        return run;
    }
    try {
        // The run writes its fields through this pointer only in Finish, so one refused during
        // Start, say with status 2, returns them empty. `afterFrame` must hold a callable, because
        // FrameStep tests only the pointer before calling it.
        const RunWatch watch{&afterFrame, &run.result};
        run.exitStatus = ApplicationRun(*parsed.options, hooks, watch).Run();
    } catch (const std::exception& error) {
        run.exitStatus = ReportInternalError(error);
    }
    return run;
}

} // namespace cr
