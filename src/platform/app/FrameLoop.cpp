#include "platform/app/FrameLoop.h"

#include "platform/app/ApplicationRun.h"

#include <cstdio>
#include <optional>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace cr {

int ReportInternalError(const std::exception& error) {
    std::fprintf(stderr, "cab-ride: internal error: %s\n", error.what());
    return 3;
}

#ifdef __EMSCRIPTEN__

namespace {

// One call from the browser; `argument` is the run, owned by the browser's loop until its end.
void BrowserFrame(void* argument) {
    ApplicationRun* run = static_cast<ApplicationRun*>(argument);
    int status = 0;
    try {
        if (run->FrameStep()) {
            return;
        }
        status = run->Finish();
    } catch (const std::exception& error) {
        status = ReportInternalError(error);
    }
    emscripten_cancel_main_loop();
    delete run; // the window, the engine's systems, then the context they drew into
    std::fflush(nullptr);
    emscripten_force_exit(status);
}

} // namespace

bool RunsInBrowser() {
    return true;
}

int PlayAsTheProcess(std::unique_ptr<ApplicationRun> run) {
    if (std::optional<int> ended = run->Start()) {
        return *ended;
    }
    const bool windowed = run->windowed();
    // 0 frames a second: the page's animation frames.
    emscripten_set_main_loop_arg(&BrowserFrame, run.release(), 0, false);
    if (!windowed) {
        emscripten_set_main_loop_timing(EM_TIMING_SETIMMEDIATE, 0);
    }
    // Leaves main without ending the program: the browser calls the frames from here on.
    emscripten_exit_with_live_runtime();
}

#else

bool RunsInBrowser() {
    return false;
}

int PlayAsTheProcess(std::unique_ptr<ApplicationRun> run) {
    return run->Run();
}

#endif

} // namespace cr
