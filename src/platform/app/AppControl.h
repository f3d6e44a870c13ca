#pragma once

namespace cr {

// Lets the game end the run (the exit panel's "Exit", the window closing). The main loop ends
// after the current frame; the result line says "quit".
class AppControl {
public:
    static void RequestQuit();
    static bool quitRequested();
    static void Reset();
};

} // namespace cr
