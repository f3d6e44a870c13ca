#pragma once

namespace cr {

// Lets the game end the run (the exit panel's "Exit", the window closing). The main loop ends
// after the current frame; the result line says "quit".
class AppControl {
public:
    static void RequestQuit();
    static bool quitRequested();
    static void Reset();

    // Whether this run has a window a player sees (not headless, not offscreen): only then do
    // the desktop's own services (clipboard, browser) take part. Set by the app at start-up.
    static void SetWindowed(bool windowed);
    static bool windowed();
};

} // namespace cr
