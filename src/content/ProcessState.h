#pragma once

namespace cr {

// The one owner of the values that live for the whole process, in the game and in its engine:
// Reset lists every one of them and puts it back to how a fresh process starts it. A game run by
// itself never needs it (it is a fresh process); whatever runs several sessions in one process —
// the tests, one after another — calls it before and after each, so that none inherits another's
// game state, clocks, input or handlers.
//
// Not reset, on purpose, because whoever runs the session installs them and takes them down:
// the trace sink, the preference store, the platform host and the log settings. Nor the
// start-up registrations that are the same in every session (painted art, script commands,
// automation probes), nor handles to live components (Instance, mee, …: they read null once
// their component is destroyed), nor lists that their members join and leave themselves (the
// engine zone kinds of the collision handlers, the rating listeners, the scene looks).
class ProcessState {
public:
    ProcessState() = delete;

    // Main thread only, with no engine running (before one is made or after it is destroyed).
    static void Reset();
};

} // namespace cr
