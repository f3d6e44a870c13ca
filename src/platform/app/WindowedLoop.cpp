/*
 * Drives the windowed game one frame at a time: Next applies changed settings and the window size,
 * passes the waiting SDL events to Handle, and then asks the clock for the frame's length. Focus
 * and visibility events meet in FollowPresence, which stops or restarts the clock and the sound
 * together. Other input goes on to the pump, whose surface size must be current before it gets an
 * event.
 */
#include "platform/app/WindowedLoop.h"

#include "platform/app/FrameLoop.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/render/GlContext.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ControlPress.h"

#include <SDL.h>

#include <chrono>
#include <cstdlib>

namespace cr {
namespace {

double WallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

bool IsSet(const char* variable) {
    const char* value = std::getenv(variable);
    // A variable set to an empty string counts as unset.
    return value && *value;
}

} // namespace

WindowedLoop::WindowedLoop(GlContext& context, const Settings& settings)
    : context_(context), pump_(settings, throttle_), clock_(WallSeconds()), settings_(settings) {
    settingsRevision_ = settings.revision();
    ApplyVsync(settings.GetBool("video.vsync", true));
    fullscreen_ = settings.GetBool("video.fullscreen", false);
    if (fullscreen_) {
        context_.SetFullscreen(true);
    }
    // Keys are controls here, not typing: no input method should take them.
    SDL_StopTextInput();
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
        controllersStarted_ = true; // controllers present now arrive as "added" events
    } else {
        Log::Warning("input", std::string("no game controllers: ") + SDL_GetError());
    }
    FollowSize();
}

WindowedLoop::~WindowedLoop() {
    // Only a start that succeeded is undone, since SDL counts the starts of each subsystem.
    if (controllersStarted_) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
}

std::string WindowedLoop::DisplayProblem() {
    if (RunsInBrowser() || IsSet("SDL_VIDEODRIVER") || IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY")) {
        return {};
    }
    return "there is no display to open the game window on (neither DISPLAY nor WAYLAND_DISPLAY is set); "
           "run it from a desktop session, or use --offscreen (drawn without a window) or --headless";
}

WindowedLoop::Frame WindowedLoop::Next() {
    if (!clock_.focused() && !RunsInBrowser()) {
        // With a null pointer SDL leaves the event that ended the wait in the queue, for the poll
        // loop below.
        SDL_WaitEventTimeout(nullptr, kUnfocusedWaitMs);
    }
    FollowSettings();
    FollowSize();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        Handle(event);
    }
    Frame frame;
    frame.quit = closed_;
    if (closed_) {
        return frame;
    }
    double now = WallSeconds();
    if (paced_ && clock_.focused()) {
        // At 120 frames a second the spacing is 8.33 ms: 3 ms after the last frame, wait is 5.33
        // ms and SDL_Delay gets 5. The clock is read again afterwards so that the frame covers the
        // time slept.
        const double wait = lastFrame_ + 1.0 / kPacedFramesPerSecond - now;
        if (wait > 0) {
            SDL_Delay(static_cast<Uint32>(wait * 1000));
            now = WallSeconds();
        }
    }
    frame.seconds = clock_.NextFrame(now);
    // While paused these stay as they are: pauseTapped_ may clear only once a frame runs that can
    // take the tap.
    if (frame.seconds) {
        lastFrame_ = now;
        pauseTapped_ = false;
        pump_.BeginFrame();
    }
    return frame;
}

bool WindowedLoop::Handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT:
        closed_ = true;
        break;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            closed_ = true;
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            SetFocused(false);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            SetFocused(true);
            break;
        case SDL_WINDOWEVENT_HIDDEN:
            SetShown(false);
            break;
        case SDL_WINDOWEVENT_SHOWN:
            SetShown(true);
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            FollowSize(); // the events after it are measured on the new size
            break;
        default:
            break;
        }
        break;
    case SDL_KEYDOWN:
        if (event.key.keysym.sym == SDLK_F11) {
            // Holding the key sends repeats, which would flip the window back and forth.
            if (!event.key.repeat) {
                context_.SetFullscreen(!context_.fullscreen());
            }
            break;
        }
        pump_.Handle(event);
        break;
    case SDL_KEYUP:
        // The release is withheld too, since the pump never got the press.
        if (event.key.keysym.sym != SDLK_F11) {
            pump_.Handle(event);
        }
        break;
    default:
        pump_.Handle(event);
        break;
    }
    return !closed_;
}

void WindowedLoop::FollowSize() {
    context_.UpdateDrawableSize();
    if (context_.width() != Screen::width() || context_.height() != Screen::height()) {
        Screen::SetSize(context_.width(), context_.height());
    }
    // Window and drawable sizes are passed separately because they differ on dense screens, for
    // example 800 x 600 units for 1600 x 1200 pixels.
    pump_.SetSurface(context_.windowWidth(), context_.windowHeight(), context_.width(), context_.height());
}

void WindowedLoop::FollowSettings() {
    if (settings_.revision() == settingsRevision_) {
        return;
    }
    settingsRevision_ = settings_.revision();
    const bool vsync = settings_.GetBool("video.vsync", true);
    if (vsync != vsync_) {
        ApplyVsync(vsync);
    }
    const bool fullscreen = settings_.GetBool("video.fullscreen", false);
    // Compared with the setting last applied, not with the window, so an unrelated settings change
    // does not undo an F11 toggle.
    if (fullscreen != fullscreen_) {
        fullscreen_ = fullscreen;
        context_.SetFullscreen(fullscreen);
    }
}

void WindowedLoop::ApplyVsync(bool vsync) {
    vsync_ = vsync;
    if (RunsInBrowser()) {
        // The page's animation frames follow the display already; a swap interval there would
        // re-time the browser's calls.
        paced_ = false;
        return;
    }
    // SetVsync stands first so that it is also called when vsync is turned off; swapping the
    // operands would skip that call.
    paced_ = !context_.SetVsync(vsync) && vsync;
}

void WindowedLoop::SetFocused(bool focused) {
    hasFocus_ = focused;
    FollowPresence();
}

void WindowedLoop::SetShown(bool shown) {
    shown_ = shown;
    FollowPresence();
}

void WindowedLoop::FollowPresence() {
    const bool playing = hasFocus_ && shown_;
    // When a window is hidden and also loses the focus, the second event finds the clock already
    // stopped and returns, so the pause happens once. A window shown again without the focus stays
    // paused.
    if (playing == clock_.focused()) {
        return;
    }
    clock_.SetFocused(playing, WallSeconds());
    AudioSystem* audio = AudioSystem::Current();
    if (playing) {
        Log::Info("app", "the window is shown and has the focus again: the game goes on");
        if (audio) {
            // Computed afresh, so the sound returns at the volumes as they stand now.
            audio->backend().SetMasterVolume(audio->outputVolume() * AudioListener::volume());
        }
        return;
    }
    Log::Info("app",
              shown_ ? "the window lost the focus: the game is paused" : "the window was hidden: the game is paused");
    // Held input is let go before TapPause queues its touches, so that the tap is not cancelled
    // with it.
    pump_.ReleaseAll();
    if (audio) {
        audio->backend().SetMasterVolume(0);
    }
    TapPause();
}

void WindowedLoop::TapPause() {
    if (pauseTapped_) {
        return; // back and away again before a frame ran: the game has not seen the first tap yet
    }
    std::string problem;
    std::optional<ControlSpot> spot = LocateControl(kPauseControl, false, problem);
    if (!spot) {
        return; // no gameplay to pause, or a prompt or panel holds it already
    }
    // Both touches share one key and point, and are queued together because no frame runs during
    // the pause to send the release later.
    const std::int64_t key = nextTapKey_++;
    const Vector2 at = Canvas::ReferenceToScreen(spot->world);
    Input::Queue(InputEvent::TouchDown(key, at));
    Input::Queue(InputEvent::TouchUp(key, at));
    pauseTapped_ = true;
}

} // namespace cr
