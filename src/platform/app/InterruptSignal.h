#pragma once

namespace cr {

// SIGINT (Ctrl-C) and SIGTERM (a CI job's kill, a desktop logging out) end a run in order: the
// handler only notes the signal, and the main loop ends the run before its next frame with the
// result "interrupted" and exit status 128 + the signal's number (130 for SIGINT, 143 for
// SIGTERM), as shells report a program ended by that signal. A second signal of either kind ends
// the process at once, for the rare wait that does not come back to the loop (a script read from
// a terminal that is never closed).
class InterruptSignal {
public:
    // Installs the handlers; call once, before any library (SDL) installs its own.
    static void Install();
    // The signal received since Install, or 0.
    static int received();
    // What the process returns once a signal ended the run: 128 + the signal's number.
    static int exitStatus();
    // "SIGINT" or "SIGTERM" for the result line ("" when none was received).
    static const char* name();
};

} // namespace cr
