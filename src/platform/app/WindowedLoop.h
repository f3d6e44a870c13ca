#pragma once
#include "platform/app/WindowedFrameClock.h"
#include "platform/input/SdlEventPump.h"
#include "platform/ui/ControllerThrottle.h"

#include <SDL_events.h>

#include <cstdint>
#include <optional>
#include <string>

namespace cr {

class GlContext;
class Settings;

// The windowed game's side of each frame, around Engine::RunFrame: the window's events, its
// size, fullscreen and focus, and how much real time the frame covers.
// - input events go to the SdlEventPump, which queues them to Input;
// - the drawable size is followed every frame (resizing, fullscreen, a screen of another pixel
//   density): the GL viewport and Screen::width/height, and so the interface layout, change
//   with it;
// - F11 toggles desktop fullscreen (the window keeps F11 for itself; the game never sees it);
// - losing the focus, or the window being hidden (minimised; in the browser, the page hidden
//   behind another tab or app), pauses the game: every held key, finger and button is let go
//   (cancelled, so nothing is clicked), the sound is muted, no frame runs until the window is
//   shown and has the focus again, and if the gameplay screen's pause button can be pressed, a
//   finger taps it as a player would, so the player comes back to the pause panel instead of a
//   train that ran on. Elsewhere (a prompt or a panel is up, no gameplay) nothing is pressed;
//   the game's handlers decide;
// - closing the window ends the run (result "quit");
// - with "video.vsync" on and a driver that cannot wait for the refresh, frames are spaced to
//   kPacedFramesPerSecond instead;
// - "video.vsync" and "video.fullscreen" changed while the game runs (the settings screen) apply
//   before the next frame; F11 toggles the window alone and leaves the setting as it is;
// - in the browser (RunsInBrowser) nothing waits: the page's animation frames pace the game and
//   follow the display whatever "video.vsync" says, and none come while the page is hidden.
class WindowedLoop {
public:
    static constexpr int kUnfocusedWaitMs = 100; // how long Next waits for events while unfocused
    // Frames a second at most when vsync is asked for but the driver has none, so the window
    // does not spin a core drawing frames nobody sees.
    static constexpr double kPacedFramesPerSecond = 120;
    static constexpr const char* kPauseControl = "PauseButton";

    struct Frame {
        bool quit = false;             // the window was closed
        std::optional<double> seconds; // real seconds of the frame to run now; none: run no frame
    };

    // Shows the game in `context`'s window, with "video.vsync" and "video.fullscreen" of
    // `settings` and its controller table. `context` and `settings` must outlive the loop.
    WindowedLoop(GlContext& context, const Settings& settings);
    ~WindowedLoop();
    WindowedLoop(const WindowedLoop&) = delete;
    WindowedLoop& operator=(const WindowedLoop&) = delete;

    // Before each frame: handles every waiting event, then says whether a frame runs and how
    // long it is. On the desktop, while paused it first waits up to kUnfocusedWaitMs for an
    // event, so an idle window costs nothing.
    Frame Next();
    // One event, as Next handles each. False once the window has been closed.
    bool Handle(const SDL_Event& event);
    // Whether the game runs: the window is shown and has the focus.
    bool focused() const { return clock_.focused(); }

    // Why no window can be opened here (no display to show it on), or empty. A video driver
    // chosen through SDL_VIDEODRIVER is trusted to know, and a browser page always has one.
    static std::string DisplayProblem();

private:
    void FollowSize();
    // Applies vsync and fullscreen when their settings changed since they were last applied.
    void FollowSettings();
    void ApplyVsync(bool vsync);
    // The window's focus and whether it is shown, as its events tell; the game runs with both.
    void SetFocused(bool focused);
    void SetShown(bool shown);
    // Pauses or resumes the game when the focus and visibility together say it should.
    void FollowPresence();
    void TapPause();

    GlContext& context_;
    ControllerThrottle throttle_; // before the pump, which works it
    SdlEventPump pump_;
    WindowedFrameClock clock_;
    const Settings& settings_;
    std::uint64_t settingsRevision_ = 0;
    bool vsync_ = true;       // as last applied from the settings
    bool fullscreen_ = false; // as last applied from the settings
    bool paced_ = false;      // frames are spaced by Next (vsync was asked for and is missing)
    double lastFrame_ = 0;    // wall seconds when Next last gave a frame
    bool controllersStarted_ = false;
    bool closed_ = false;
    bool hasFocus_ = true; // a window starts with the focus it is given,
    bool shown_ = true;    // and shown

    bool pauseTapped_ = false; // the pause button was tapped since the last frame
    std::int64_t nextTapKey_ = std::int64_t(1) << 59; // the pause tap's touch keys count up from here
};

} // namespace cr
