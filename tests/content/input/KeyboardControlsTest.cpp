#include "content/input/KeyboardControls.h"
#include "content/level/LevelCatalogue.h"
#include "content/scenes/GameplayScenes.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/input/KeyBindings.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ClickRouter.h"
#include "platform/ui/InterfaceSystem.h"
#include "platform/ui/Slider.h"
#include "play/GamePlayManager.h"
#include "play/TrainBreakScript.h"
#include "play/TrainMovementScript.h"
#include "services/ClickEventManager.h"
#include "state/GlobalVariables.h"
#include "support/LevelInPlayFixture.h"
#include "support/RunCabRide.h"
#include "world/HornCheckScript.h"
#include "world/LevelEnabler.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace cr::test {
namespace {

// Level 2 in play (see LevelInPlayFixture), its keys pressed through Input.
class KeyboardControlsFixture : public LevelInPlayFixture {
protected:
    void Key(const std::string& key, bool down) {
        Input::Queue(down ? InputEvent::KeyDown(key) : InputEvent::KeyUp(key));
    }
    // Presses `key`, lets it go in the next frame, and runs a few frames for the click to land.
    void Tap(const std::string& key) {
        Key(key, true);
        RunFrames(1);
        Key(key, false);
        RunFrames(4);
    }
    // Whether a `log` trace line holds `text` (as the trace writes it, quotes escaped).
    bool Logged(const std::string& text) const {
        for (const std::string& line : TraceOf("log")) {
            if (line.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
};
using KeyboardControls = KeyboardControlsFixture;

// Keys held down hold their buttons: whatever the button's own handlers do under a finger
// happens while the key is down, and ends with the key.
TEST_F(KeyboardControls, HeldKeysHoldTheirButtonsUntilLetGo) {
    struct Case {
        const char* key;
        std::function<bool()> held; // the button's own effect of a finger on it
    };
    const std::vector<Case> cases = {
        {"space", [this] { return Manager()->mb_IsBreak; }},
        {"h", [this] { return On<HornCheckScript>("Horn").isHornClick; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_FALSE(c.held());
        Key(c.key, true);
        RunFrames(3);
        EXPECT_TRUE(c.held()) << "while the key is down";
        RunFrames(30);
        EXPECT_TRUE(c.held()) << "for as long as it is held";
        Key(c.key, false);
        RunFrames(3);
        EXPECT_FALSE(c.held()) << "after it is let go";
    }
}

// While the settings screen catches a key for a binding, the caught key presses nothing: the
// horn key neither sounds the horn nor does anything else until the catch ends.
TEST_F(KeyboardControls, KeysCaughtForABindingPressNothing) {
    KeyBindings::CatchKeys(true);
    Key("h", true);
    RunFrames(3);
    EXPECT_FALSE(On<HornCheckScript>("Horn").isHornClick) << "while the keys are caught";
    Key("h", false);
    RunFrames(2);
    KeyBindings::CatchKeys(false);
    Key("h", true);
    RunFrames(3);
    EXPECT_TRUE(On<HornCheckScript>("Horn").isHornClick) << "once the catch has ended";
    Key("h", false);
    RunFrames(2);
}

// The forward/reverse key is that button under a finger: it selects reverse (with the brake on
// while held) and, pressed again, forward.
TEST_F(KeyboardControls, TheReverseKeySelectsReverseAndForwardAgain) {
    Key("r", true);
    RunFrames(3);
    EXPECT_EQ(LevelEnabler::TrainDirection, -1);
    EXPECT_TRUE(Manager()->mb_IsBreak) << "selecting reverse brakes while the button is held";
    EXPECT_TRUE(world().Find("ReverseIndication") != nullptr);
    Key("r", false);
    RunFrames(3);
    EXPECT_FALSE(Manager()->mb_IsBreak);
    Tap("r");
    EXPECT_EQ(LevelEnabler::TrainDirection, 1);
}

// The throttle keys move the throttle slider one step per press; held, it keeps moving at its
// rate, stops at the end, and stays where the key left it. The junction keys push the junction
// slider to their end while held; it springs back on release.
TEST_F(KeyboardControls, SliderKeysMoveTheThrottleAndPushTheJunctionSlider) {
    Slider& throttle = On<Slider>("Accelerometer");
    const float step = cr::KeyboardControls::kThrottleStep;
    Tap("up");
    EXPECT_NEAR(throttle.value(), step, 1e-3);
    Tap("up");
    EXPECT_NEAR(throttle.value(), 2 * step, 1e-3);
    EXPECT_NEAR(Manager()->f_DiffInSpeed, 2 * step, 1e-3) << "the manager reads the slider the key moved";
    Tap("down");
    EXPECT_NEAR(throttle.value(), step, 1e-3);

    // Held for 1 s past the step: 0.1 + 0.5 × (1.0 − 0.3) = 0.45 on top of the 0.1 it had.
    Key("up", true);
    RunFrames(60);
    Key("up", false);
    RunFrames(3);
    const float expected =
        step + step + cr::KeyboardControls::kThrottleRate * (1.0f - cr::KeyboardControls::kThrottleRepeatDelay);
    EXPECT_NEAR(throttle.value(), expected, 0.03);
    RunFrames(30);
    EXPECT_NEAR(throttle.value(), expected, 0.03) << "the throttle stays where the key left it";
    Key("up", true);
    RunFrames(240);
    EXPECT_NEAR(throttle.value(), 1, 1e-4) << "held long enough, it runs to the top and stops";
    Key("up", false);
    Key("down", true);
    RunFrames(300);
    Key("down", false);
    RunFrames(3);
    EXPECT_NEAR(throttle.value(), 0, 1e-4);

    Slider& junction = On<Slider>("DirectionChangeSlider");
    for (auto [key, end] : {std::pair{"left", -1.0f}, std::pair{"right", 1.0f}}) {
        SCOPED_TRACE(key);
        Key(key, true);
        RunFrames(3);
        EXPECT_FLOAT_EQ(junction.value(), end) << "pushed to its end while held";
        RunFrames(20);
        EXPECT_FLOAT_EQ(junction.value(), end);
        Key(key, false);
        RunFrames(3);
        EXPECT_FLOAT_EQ(junction.value(), 0) << "it springs back when the key lets go";
    }
}

// Tapped keys click their buttons: the camera changes view, the head-lights go on and off, and
// pause opens the pause panel, where the same key resumes.
TEST_F(KeyboardControls, TappedKeysClickTheirButtons) {
    const e_CAMERA_MODE before = GlobalVariables::mCameraMode;
    Tap("c");
    EXPECT_NE(GlobalVariables::mCameraMode, before);

    EXPECT_FALSE(Manager()->isLightsOn);
    Tap("l");
    EXPECT_TRUE(Manager()->isLightsOn);
    Tap("l");
    EXPECT_FALSE(Manager()->isLightsOn);

    Tap("p");
    EXPECT_TRUE(On<Canvas>("PausePopUp").isShown());
    EXPECT_FALSE(On<Canvas>("GamePlayUICanvas").isShown());
    Log::SetTraceLog(true);
    Tap("space");
    Log::SetTraceLog(false);
    EXPECT_TRUE(Logged("key \\\"space\\\" (brake): control \\\"BrakeButton\\\" is not on a shown canvas"))
        << "a key whose control is hidden presses nothing";
    RunFrames(60); // the panel's entry
    Tap("p");
    EXPECT_FALSE(On<Canvas>("PausePopUp").isShown()) << "on the pause panel the key presses \"Resume\"";
    EXPECT_TRUE(On<Canvas>("GamePlayUICanvas").isShown());
    EXPECT_EQ(GlobalVariables::mGameState, eGAME_STATE::GamePlay);
}

// The settings file rebinds a key: the new one works the control and the old one no longer
// does; an unknown key name is reported and keeps the default.
TEST_F(KeyboardControls, KeysReboundInTheSettingsWorkAndUnknownNamesAreReported) {
    TempDir dir;
    std::string overlay = dir.Write("settings.toml", "[keys]\nbrake = \"b\"\nhorn = \"hooter\"\n");
    Settings settings;
    std::vector<std::string> errors;
    ASSERT_TRUE(settings.Load(std::string(CAB_RIDE_DATA_DIR) + "/settings/defaults.toml", overlay, errors))
        << (errors.empty() ? "" : errors.front());
    Log::SetTraceLog(true);
    KeyBindings::Load(settings);
    Log::SetTraceLog(false);
    EXPECT_TRUE(Logged("keys.horn: \\\"hooter\\\" is not a key name; using \\\"h\\\""));
    EXPECT_EQ(TraceOf("log").size(), 1u);

    Key("space", true);
    RunFrames(3);
    EXPECT_FALSE(Manager()->mb_IsBreak) << "the old key no longer brakes";
    Key("space", false);
    Key("b", true);
    RunFrames(3);
    EXPECT_TRUE(Manager()->mb_IsBreak);
    Key("b", false);
    RunFrames(3);
    EXPECT_FALSE(Manager()->mb_IsBreak);
    Key("h", true);
    RunFrames(3);
    EXPECT_TRUE(On<HornCheckScript>("Horn").isHornClick) << "the horn keeps its default key";
    Key("h", false);
}

} // namespace
} // namespace cr::test
