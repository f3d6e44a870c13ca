#include "platform/app/WindowedFrameClock.h"
#include "platform/app/WindowedLoop.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/core/Settings.h"
#include "platform/render/GlContext.h"
#include "platform/ui/InterfaceFixture.h"
#include "support/RunCabRide.h"
#include "support/ScopedEnvironment.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace cr::test {
namespace {

// Frames cover the wall time since the last one, at most 0.1 s; none run while the window is
// unfocused, and the time away is not owed when the focus comes back.
TEST(WindowedRunTest, TheFrameClockFollowsTheWallClockAndStopsWithoutFocus) {
    struct Step {
        double now;
        std::optional<bool> focus; // a focus change at `now`, before the frame
        std::optional<double> frame;
    };
    const std::vector<Step> steps = {
        {0.016, {}, 0.016}, {0.033, {}, 0.017}, {1.5, {}, 0.1},  // a stall is clamped
        {1.6, false, {}},   {9.0, {}, {}},      {9.5, true, {}}, // away 8 s
        {9.52, {}, 0.02},   {9.52, {}, 0.0},                     // two frames at once
    };
    WindowedFrameClock clock(0);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.now);
        if (step.focus) {
            clock.SetFocused(*step.focus, step.now);
            if (*step.focus) {
                continue;
            }
        }
        std::optional<double> frame = clock.NextFrame(step.now);
        ASSERT_EQ(frame.has_value(), step.frame.has_value());
        if (frame) {
            EXPECT_NEAR(*frame, *step.frame, 1e-9);
        }
    }
}

// The loop over a real GL window (on SDL's offscreen driver) with a pause button on the
// screen and a held key: losing the focus runs no frames, mutes the sound, lets the key go and
// taps the pause button once the game runs again; closing the window ends the run.
class WindowedLoopTest : public InterfaceFixture {
protected:
    void SetUp() override {
        InterfaceFixture::SetUp();
        std::string error;
        context = GlContext::Create(640, 360, true, error);
        if (!context) {
            GTEST_SKIP() << "no GL context can be made here: " << error;
        }
        std::vector<std::string> errors;
        ASSERT_TRUE(settings.Load(std::string(CAB_RIDE_DATA_DIR) + "/settings/defaults.toml", std::nullopt, errors));
        auto backend = std::make_unique<NullAudioBackend>();
        backend->SetKeepsRecord(true);
        sound = backend.get();
        engine->AddSystem(std::make_unique<AudioSystem>(std::move(backend), 0.5f));
        GameObject& hud = AddCanvas("HUD");
        AddButton(hud, "PauseButton", {1200, 650}, {80, 80});
        loop = std::make_unique<WindowedLoop>(*context, settings);
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override {
        loop.reset();
        InterfaceFixture::TearDown();
        context.reset();
    }
    void Push(Uint32 type, Uint8 windowEvent = 0, SDL_Keycode key = 0) {
        SDL_Event event{};
        event.type = type;
        event.window.event = windowEvent;
        if (type == SDL_KEYDOWN || type == SDL_KEYUP) {
            event.key.keysym.sym = key;
        }
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }
    // Runs a frame when the loop gives one; returns whether it did.
    bool Step() {
        WindowedLoop::Frame frame = loop->Next();
        EXPECT_FALSE(frame.quit);
        if (!frame.seconds) {
            return false;
        }
        engine->RunFrame(*frame.seconds);
        return true;
    }
    // A held key, then `away` runs no frames, mutes the sound and lets the key go; after `back`
    // the game goes on and the pause button is tapped once.
    void ExpectAwayPauses(Uint8 away, Uint8 back);
    std::optional<float> LastMasterVolume() const {
        std::optional<float> volume;
        for (const NullAudioBackend::Operation& op : sound->operations()) {
            if (op.kind == NullAudioBackend::Operation::Kind::MasterVolume) {
                volume = op.value;
            }
        }
        return volume;
    }

    std::unique_ptr<GlContext> context;
    Settings settings;
    NullAudioBackend* sound = nullptr;
    std::unique_ptr<WindowedLoop> loop;
};

// Losing the focus and being hidden (minimised, or in the browser the page hidden) pause alike.
TEST_F(WindowedLoopTest, LosingTheFocusOrBeingHiddenPausesTheGame) {
    const std::pair<Uint8, Uint8> awayAndBack[] = {{SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED},
                                                   {SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN}};
    for (const auto& [away, back] : awayAndBack) {
        SCOPED_TRACE(away);
        log.clear();
        ExpectAwayPauses(away, back);
    }
}

// Hidden and unfocused at once: the game goes on only once it is shown and has the focus again.
TEST_F(WindowedLoopTest, TheGameGoesOnOnlyWhenShownAndFocused) {
    ASSERT_TRUE(Step());
    Push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_HIDDEN);
    Push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_FALSE(Step());
    Push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_SHOWN);
    EXPECT_FALSE(Step()) << "shown, but without the focus";
    EXPECT_EQ(LastMasterVolume(), 0.0f);
    Push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED);
    Push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_HIDDEN);
    EXPECT_FALSE(Step()) << "focused, but hidden";
    Push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_SHOWN);
    EXPECT_TRUE(Step());
    EXPECT_EQ(LastMasterVolume(), 0.5f);
    for (int i = 0; i < 3; ++i) {
        Step();
    }
    EXPECT_EQ(std::count(log.begin(), log.end(), "click PauseButton"), 1) << "one pause for the whole time away";
}

void WindowedLoopTest::ExpectAwayPauses(Uint8 away, Uint8 back) {
    Push(SDL_KEYDOWN, 0, SDLK_h);
    ASSERT_TRUE(Step());
    ASSERT_TRUE(Step());
    EXPECT_TRUE(Input::GetKey("h"));
    EXPECT_EQ(LastMasterVolume(), 0.5f);
    const double gameTime = Time::time();
    const std::int64_t frames = Time::frameCount();

    Push(SDL_WINDOWEVENT, away);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(Step()) << "no frame runs while away";
    }
    EXPECT_FALSE(loop->focused());
    EXPECT_EQ(Time::time(), gameTime);
    EXPECT_EQ(Time::frameCount(), frames);
    EXPECT_EQ(LastMasterVolume(), 0.0f) << "the sound is muted at once";
    EXPECT_TRUE(log.empty());

    Push(SDL_WINDOWEVENT, back);
    ASSERT_TRUE(Step());
    EXPECT_LE(Time::time() - gameTime, WindowedFrameClock::kMaxFrameSeconds + 1e-9);
    EXPECT_EQ(LastMasterVolume(), 0.5f) << "the sound is back";
    EXPECT_FALSE(Input::GetKey("h")) << "the key held when the focus went was let go";
    for (int i = 0; i < 3; ++i) {
        Step();
    }
    EXPECT_EQ(std::count(log.begin(), log.end(), "click PauseButton"), 1) << "the pause button was tapped";
}

TEST_F(WindowedLoopTest, F11IsTheWindowsAndClosingQuits) {
    Push(SDL_KEYDOWN, 0, SDLK_F11);
    Push(SDL_KEYUP, 0, SDLK_F11);
    ASSERT_TRUE(Step());
    ASSERT_TRUE(Step());
    EXPECT_FALSE(Input::GetKey("f11")) << "the game never sees F11";
    EXPECT_FALSE(Input::GetKeyUp("f11"));
    Push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_CLOSE);
    EXPECT_TRUE(loop->Next().quit);
}

// Fullscreen chosen on the settings screen applies before the next frame; a change of another
// setting leaves the window as F11 left it.
TEST_F(WindowedLoopTest, FullscreenFollowsItsSettingAtOnce) {
    ASSERT_TRUE(Step());
    ASSERT_FALSE(context->fullscreen());
    ASSERT_EQ(settings.Set("video.fullscreen", true), "");
    loop->Next();
    EXPECT_TRUE(context->fullscreen());
    Push(SDL_KEYDOWN, 0, SDLK_F11);
    loop->Next();
    EXPECT_FALSE(context->fullscreen()) << "F11 toggles the window";
    ASSERT_EQ(settings.Set("audio.master_volume", 0.3), "");
    loop->Next();
    EXPECT_FALSE(context->fullscreen()) << "another setting changes nothing of the window";
    ASSERT_EQ(settings.Set("video.fullscreen", false), "");
    ASSERT_EQ(settings.Set("video.vsync", false), "");
    loop->Next();
    EXPECT_FALSE(context->fullscreen());
}

// A resized window is drawn at its new size: the GL surface, Screen and the interface's
// reference screen follow, and the mouse is measured on the new size.
TEST_F(WindowedLoopTest, ResizingTheWindowResizesTheScreen) {
    ASSERT_TRUE(Step());
    EXPECT_EQ(Screen::width(), 640);
    EXPECT_EQ(Screen::height(), 360);
    SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), 900, 300);
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.x = 899;
    press.button.y = 0;
    ASSERT_EQ(SDL_PushEvent(&press), 1);
    ASSERT_TRUE(Step());
    EXPECT_EQ(context->width(), 900);
    EXPECT_EQ(context->height(), 300);
    EXPECT_EQ(Screen::width(), 900);
    EXPECT_EQ(Screen::height(), 300);
    EXPECT_NEAR(Canvas::referenceSize().x, 900.0f * 720 / 300, 0.01f);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(899.5f, 299.5f)) << "the top-right pixel of the new size";
}

// The game without --headless or --offscreen opens its window; on SDL's offscreen driver that
// window needs no display, so the windowed run itself can play a script here.
TEST(WindowedRunTest, AWindowedRunPlaysAScript) {
    OffscreenEnvironment environment;
    TempDir dir;
    std::string script = dir.Write("pause.script", "wait-until state=GamePlay timeout 60\n"
                                                   "click PauseButton\n"
                                                   "wait-until state=Pause timeout 10\n");
    RunResult run = RunCabRide({"--level", "5", "--prefs", ":memory:", "--size", "480x270", "--script", script});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const std::string line = run.LastLine();
    EXPECT_NE(line.find("\"result\":\"script-end\""), std::string::npos) << line;
    EXPECT_NE(line.find("\"frame_ms_median\":"), std::string::npos) << "a run that draws: " << line;
}

TEST(WindowedRunTest, WithoutADisplayTheGameSaysSo) {
    ScopedEnvironment environment(
        {{"SDL_VIDEODRIVER", std::nullopt}, {"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}});
    RunResult run = RunCabRide({"--level", "1", "--prefs", ":memory:"});
    EXPECT_EQ(run.exitStatus, 3);
    EXPECT_NE(run.err.find("no display"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("--offscreen"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("--headless"), std::string::npos) << run.err;
}

} // namespace
} // namespace cr::test
