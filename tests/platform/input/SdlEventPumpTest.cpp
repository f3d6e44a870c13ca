#include "platform/input/SdlEventPump.h"

#include "content/level/LevelCatalogue.h"
#include "content/scenes/GameplayScenes.h"
#include "platform/core/GameObject.h"
#include "platform/core/Settings.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/input/KeyBindings.h"
#include "platform/input/KeyNames.h"
#include "platform/input/SdlKeyNames.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/ClickRouter.h"
#include "platform/ui/ControllerThrottle.h"
#include "platform/ui/InterfaceSystem.h"
#include "platform/ui/PanelFocus.h"
#include "platform/ui/Slider.h"
#include "play/GamePlayManager.h"
#include "play/TrainMovementScript.h"
#include "services/ClickEventManager.h"
#include "state/GlobalVariables.h"
#include "support/EngineFixture.h"
#include "support/LevelInPlayFixture.h"
#include "world/HornCheckScript.h"
#include "world/LevelEnabler.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace cr::test {
namespace {

const Settings& DefaultSettings() {
    static const Settings settings = [] {
        Settings loaded;
        std::vector<std::string> errors;
        EXPECT_TRUE(loaded.Load(std::string(CAB_RIDE_DATA_DIR) + "/settings/defaults.toml", std::nullopt, errors));
        return loaded;
    }();
    return settings;
}

SDL_Event MouseButton(bool down, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.button = button;
    event.button.which = which;
    event.button.x = x;
    event.button.y = y;
    return event;
}

SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.which = which;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = id;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

SDL_Event KeyEvent(bool down, SDL_Keycode key, bool repeat = false) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.keysym.sym = key;
    event.key.repeat = repeat ? 1 : 0;
    return event;
}

SDL_Event Wheel(int notches, int x, int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.y = notches;
    event.wheel.preciseY = static_cast<float>(notches);
    event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    event.wheel.mouseX = x;
    event.wheel.mouseY = y;
    return event;
}

SDL_Event ControllerButton(bool down, Uint8 button) {
    SDL_Event event{};
    event.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    event.cbutton.which = 3;
    event.cbutton.button = button;
    return event;
}

SDL_Event Trigger(Uint8 axis, float pull) {
    SDL_Event event{};
    event.type = SDL_CONTROLLERAXISMOTION;
    event.caxis.which = 3;
    event.caxis.axis = axis;
    event.caxis.value = static_cast<Sint16>(pull * 32767);
    return event;
}

// The pump over a window of 640 × 360 window units drawn at 1280 × 720 pixels (a high-DPI
// screen at twice the density), with Input applied frame by frame by hand.
class SdlEventPumpTest : public ::testing::Test {
protected:
    void SetUp() override {
        Input::Reset();
        KeyBindings::ResetToDefaults();
        pump = std::make_unique<SdlEventPump>(DefaultSettings(), throttle);
        pump->SetSurface(640, 360, 1280, 720);
    }
    void TearDown() override {
        pump.reset();
        Input::Reset();
    }
    // One frame: the pump's own moves, then Input applies what was queued.
    void Frame() {
        pump->BeginFrame();
        Input::BeginFrame();
        Input::EndFrame();
    }
    ControllerThrottle throttle;
    std::unique_ptr<SdlEventPump> pump;
};

// Mouse and touch-screen fingers become touches at the drawable pixel under them, counted from
// the bottom-left corner; the right button is a mouse button, and mouse events SDL makes up
// from touches are dropped.
TEST_F(SdlEventPumpTest, PointersBecomeTouchesAtTheirDrawablePixel) {
    struct Case {
        const char* what;
        std::vector<SDL_Event> events;
        std::vector<Vector2> touches; // positions, in the order the fingers came down
        bool rightButton;
    };
    const std::vector<Case> cases = {
        {"left button", {MouseButton(true, 100, 50)}, {{201, 619}}, false},
        {"left button dragged", {MouseButton(true, 0, 359), MouseMotion(639, 0)}, {{1279, 719}}, false},
        {"finger", {Finger(SDL_FINGERDOWN, 7, 0.25f, 0.75f)}, {{320, 180}}, false},
        {"two fingers", {Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), Finger(SDL_FINGERDOWN, 2, 1, 0)},
         {{640, 360}, {1280, 720}}, false},
        {"mouse made from a touch", {MouseButton(true, 10, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)}, {}, false},
        {"right button", {MouseButton(true, 10, 10, SDL_BUTTON_RIGHT)}, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        for (const SDL_Event& event : c.events) {
            EXPECT_TRUE(pump->Handle(event));
        }
        Frame();
        ASSERT_EQ(Input::touchCount(), static_cast<int>(c.touches.size()));
        for (std::size_t i = 0; i < c.touches.size(); ++i) {
            EXPECT_EQ(Input::GetTouch(static_cast<int>(i)).position, c.touches[i]);
            EXPECT_EQ(Input::GetTouch(static_cast<int>(i)).phase, TouchPhase::Began);
        }
        EXPECT_EQ(Input::GetMouseButtonDown(1), c.rightButton);
    }
}

TEST_F(SdlEventPumpTest, MouseMovesAndLiftsTheFirstTouch) {
    pump->Handle(MouseMotion(320, 180));
    Frame();
    EXPECT_EQ(Input::touchCount(), 0) << "a move without the button is no touch";
    EXPECT_EQ(Input::mousePosition(), Vector2(641, 359));
    pump->Handle(MouseButton(true, 320, 180));
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    pump->Handle(MouseMotion(330, 180));
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(20, 0));
    pump->Handle(MouseButton(false, 330, 180));
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
}

// Every key name the game knows comes from the SDL key of that name; keys it has no name for,
// and auto-repeat, reach nothing.
TEST_F(SdlEventPumpTest, KeysArriveByTheirNamesWithoutRepeats) {
    // SDL's own key names are the game's, capitalised, but for "PageUp" and "PageDown".
    for (const std::string& name : KeyNames::All()) {
        SDL_Keycode key = SDL_GetKeyFromName(name.c_str());
        if (key == SDLK_UNKNOWN) {
            std::string joined = name;
            joined.erase(std::remove(joined.begin(), joined.end(), ' '), joined.end());
            key = SDL_GetKeyFromName(joined.c_str());
        }
        EXPECT_EQ(SdlKeyNames::NameOf(key), name);
    }
    EXPECT_EQ(SdlKeyNames::NameOf(SDLK_KP_ENTER), "return");
    EXPECT_EQ(SdlKeyNames::NameOf(SDLK_CAPSLOCK), "");

    pump->Handle(KeyEvent(true, SDLK_h));
    Frame();
    EXPECT_TRUE(Input::GetKeyDown("h"));
    pump->Handle(KeyEvent(true, SDLK_h, true));
    pump->Handle(KeyEvent(false, SDLK_h));
    pump->Handle(KeyEvent(true, SDLK_h, true)); // a late repeat must not press it again
    Frame();
    EXPECT_TRUE(Input::GetKeyUp("h"));
    Frame();
    EXPECT_FALSE(Input::GetKey("h"));
    EXPECT_FALSE(Input::GetKeyDown("h"));
}

// A controller button holds the key of its action as KeyBindings has it now; while the settings
// screen listens for a button, a button going down is heard instead and holds nothing.
TEST_F(SdlEventPumpTest, ControllerButtonsFollowTheirBindingAndCanBeHeardInstead) {
    ASSERT_EQ(KeyBindings::ActionOfButton("x"), "horn");
    ASSERT_EQ(KeyBindings::SetKey("horn", "b"), "");
    pump->Handle(ControllerButton(true, SDL_CONTROLLER_BUTTON_X));
    Frame();
    EXPECT_TRUE(Input::GetKey("b")) << "the horn's key as bound now";
    pump->Handle(ControllerButton(false, SDL_CONTROLLER_BUTTON_X));
    Frame();
    EXPECT_FALSE(Input::GetKey("b"));

    KeyBindings::ListenForButton(true);
    pump->Handle(ControllerButton(true, SDL_CONTROLLER_BUTTON_DPAD_UP));
    Frame();
    EXPECT_FALSE(Input::GetKey("up")) << "a heard button presses nothing";
    EXPECT_EQ(KeyBindings::TakeHeardButton(), std::optional<std::string>("dpad_up"));
    EXPECT_EQ(KeyBindings::TakeHeardButton(), std::nullopt) << "heard once";
    KeyBindings::ListenForButton(false);
    ASSERT_EQ(KeyBindings::SetButtonAction("dpad_up", "lights"), "");
    pump->Handle(ControllerButton(false, SDL_CONTROLLER_BUTTON_DPAD_UP));
    pump->Handle(ControllerButton(true, SDL_CONTROLLER_BUTTON_DPAD_UP));
    Frame();
    EXPECT_TRUE(Input::GetKey("l")) << "remapped to the head-lights";
    EXPECT_EQ(KeyBindings::SetButtonAction("dpad_up", "fly"), "\"fly\" is not an action");
    EXPECT_EQ(KeyBindings::SetKey("horn", "f13"), "\"f13\" is not a key name");
    KeyBindings::Load(DefaultSettings()); // the bindings of the game for the tests after this one
}

// Escape is the back key through its binding, the phone's back key directly; either is one
// press of the device back key.
TEST_F(SdlEventPumpTest, EscapeAndThePhoneBackKeyAreTheBackKey) {
    for (SDL_Keycode key : {SDLK_ESCAPE, SDLK_AC_BACK}) {
        SCOPED_TRACE(SDL_GetKeyName(key));
        pump->Handle(KeyEvent(true, key));
        Frame();
        EXPECT_EQ(Input::backKeyPresses(), 1);
        pump->Handle(KeyEvent(false, key));
        Frame();
        EXPECT_EQ(Input::backKeyPresses(), 0);
    }
}

// The wheel is a pinch of two fingers on a level line inside the screen's middle half, around
// the pointer: away from the player they spread, towards the player they close, by 8 pixels a
// notch, and they are taken away without a click.
TEST_F(SdlEventPumpTest, TheWheelPinchesTwoFingersInTheMiddleHalf) {
    struct Case {
        const char* what;
        int notches;
        int pointerX, pointerY; // window units
        Vector2 centre;         // drawable pixels
    };
    const std::vector<Case> cases = {
        {"away, at the middle", 1, 320, 180, {641, 359}},
        {"towards, at the middle", -2, 320, 180, {641, 359}},
        {"away, over the left edge", 3, 5, 5, {320 + 43, 540}},
        {"towards, over the right edge", -1, 639, 359, {960 - 35, 180}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        pump->Handle(Wheel(c.notches, c.pointerX, c.pointerY));
        std::vector<float> distances;
        TouchPhase lastPhase = TouchPhase::Began;
        for (int frame = 0; frame < SdlWheelPinch::kFrames + 3; ++frame) {
            Frame();
            if (Input::touchCount() == 0) {
                continue;
            }
            ASSERT_EQ(Input::touchCount(), 2);
            const Touch& left = Input::GetTouch(0);
            const Touch& right = Input::GetTouch(1);
            EXPECT_EQ(left.position.y, right.position.y);
            EXPECT_NEAR((left.position.x + right.position.x) * 0.5f, c.centre.x, 0.01f);
            EXPECT_NEAR(left.position.y, c.centre.y, 0.01f);
            for (const Touch* touch : {&left, &right}) {
                EXPECT_GT(touch->position.x, 320) << "inside the middle half";
                EXPECT_LT(touch->position.x, 960) << "inside the middle half";
            }
            distances.push_back(right.position.x - left.position.x);
            lastPhase = left.phase;
        }
        ASSERT_EQ(distances.size(), static_cast<std::size_t>(SdlWheelPinch::kFrames + 1));
        EXPECT_NEAR(distances.back() - distances.front(), c.notches * SdlWheelPinch::kPixelsPerNotch, 0.01f);
        EXPECT_GE(std::min(distances.front(), distances.back()), SdlWheelPinch::kClosestDistance - 0.01f);
        EXPECT_EQ(lastPhase, TouchPhase::Canceled) << "lifted without a click";
    }
}

// Letting go on focus loss: held keys go up, fingers and the mouse are cancelled, and the
// releases that arrive later do nothing twice.
TEST_F(SdlEventPumpTest, ReleaseAllLetsGoOfEverythingHeld) {
    pump->Handle(KeyEvent(true, SDLK_SPACE));
    pump->Handle(MouseButton(true, 100, 100));
    pump->Handle(Finger(SDL_FINGERDOWN, 4, 0.5f, 0.5f));
    Frame();
    ASSERT_TRUE(Input::GetKey("space"));
    ASSERT_EQ(Input::touchCount(), 2);
    pump->ReleaseAll();
    Frame();
    EXPECT_TRUE(Input::GetKeyUp("space"));
    for (const Touch& touch : Input::touches()) {
        EXPECT_EQ(touch.phase, TouchPhase::Canceled);
    }
    pump->Handle(KeyEvent(false, SDLK_SPACE));
    pump->Handle(MouseButton(false, 100, 100));
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetKeyUp("space"));
}

// A game controller on the real gameplay scene of level 2 (no tutorial), driven until the
// player has the controls: its buttons and triggers press the controls their keys press.
class SdlControllerPlayTest : public LevelInPlayFixture {
protected:
    void SetUp() override {
        LevelInPlayFixture::SetUp();
        pump = std::make_unique<SdlEventPump>(DefaultSettings(), throttle);
        pump->SetSurface(1280, 720, 1280, 720);
    }
    void TearDown() override {
        pump.reset();
        LevelInPlayFixture::TearDown();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            pump->BeginFrame();
            RunFrames(1);
        }
    }
    ControllerThrottle throttle;
    std::unique_ptr<SdlEventPump> pump;
};

TEST_F(SdlControllerPlayTest, ButtonsAndTriggersWorkTheSameControlsAsKeys) {
    GamePlayManager& manager = *GamePlayManager::Instance.Get();
    struct Case {
        const char* what;
        SDL_Event press;
        SDL_Event release;
        SDL_Keycode key; // the keyboard key of the same action
        std::function<bool()> held;
    };
    const std::vector<Case> cases = {
        {"X: horn", ControllerButton(true, SDL_CONTROLLER_BUTTON_X), ControllerButton(false, SDL_CONTROLLER_BUTTON_X),
         SDLK_h, [this] { return On<HornCheckScript>("Horn").isHornClick; }},
        {"left trigger: brake", Trigger(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0.8f),
         Trigger(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0.1f), SDLK_SPACE, [&manager] { return manager.mb_IsBreak; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (bool byKey : {false, true}) {
            EXPECT_FALSE(c.held());
            pump->Handle(byKey ? KeyEvent(true, c.key) : c.press);
            Frames(3);
            EXPECT_TRUE(c.held()) << (byKey ? "key" : "controller");
            pump->Handle(byKey ? KeyEvent(false, c.key) : c.release);
            Frames(3);
            EXPECT_FALSE(c.held()) << (byKey ? "key" : "controller");
        }
    }

    // The right trigger is the throttle lever: the slider follows it and keeps the last value
    // when the trigger is let go to its rest, which is the slider's minimum.
    Slider& throttle = On<Slider>("Accelerometer");
    const float range = throttle.maxValue() - throttle.minValue();
    pump->Handle(Trigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.5f));
    Frames(3);
    EXPECT_NEAR(throttle.value(), throttle.minValue() + 0.5f * range, 0.02f * range);
    pump->Handle(Trigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1.0f));
    Frames(3);
    EXPECT_NEAR(throttle.value(), throttle.maxValue(), 0.02f * range);
    pump->Handle(Trigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.0f));
    Frames(3);
    EXPECT_NEAR(throttle.value(), throttle.minValue(), 0.02f * range);
    EXPECT_EQ(Input::touchCount(), 0) << "the trigger's finger is lifted";

    // An unplugged controller lets go of what it held.
    pump->Handle(Trigger(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 1.0f));
    pump->Handle(ControllerButton(true, SDL_CONTROLLER_BUTTON_X));
    Frames(3);
    ASSERT_TRUE(manager.mb_IsBreak);
    ASSERT_TRUE(On<HornCheckScript>("Horn").isHornClick);
    SDL_Event removed{};
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    removed.cdevice.which = 3;
    pump->Handle(removed);
    Frames(3);
    EXPECT_FALSE(manager.mb_IsBreak);
    EXPECT_FALSE(On<HornCheckScript>("Horn").isHornClick);
}

// On a panel the D-pad moves the focus and A presses the focused button: they hold the keys of
// the throttle, junction and ok actions, which work the shown panel. B is the back key, and
// the panel it opens starts with nothing focused.
TEST_F(SdlControllerPlayTest, TheDPadAndAWorkThePanelsAndBIsTheBackKey) {
    auto press = [this](Uint8 button) {
        pump->Handle(ControllerButton(true, button));
        Frames(2);
        pump->Handle(ControllerButton(false, button));
        Frames(4);
    };
    press(SDL_CONTROLLER_BUTTON_START);
    Frames(60);
    ASSERT_EQ(GlobalVariables::mGameState, eGAME_STATE::Pause);
    EXPECT_EQ(PanelFocus::current(), "");
    press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_EQ(PanelFocus::current(), "Resume") << "the first press focuses the default";
    press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_EQ(PanelFocus::current(), "Retry");
    press(SDL_CONTROLLER_BUTTON_DPAD_UP);
    EXPECT_EQ(PanelFocus::current(), "Resume");
    press(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(GlobalVariables::mGameState, eGAME_STATE::GamePlay);
    EXPECT_EQ(PanelFocus::current(), "");

    press(SDL_CONTROLLER_BUTTON_B);
    EXPECT_EQ(GlobalVariables::mGameState, eGAME_STATE::ExitPopUp);
    Frames(40);
    EXPECT_EQ(PanelFocus::current(), "");
    press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    EXPECT_EQ(PanelFocus::current(), "PlayOn");
    press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    EXPECT_EQ(PanelFocus::current(), "Exit");
    press(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    EXPECT_EQ(PanelFocus::current(), "PlayOn");
    press(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(GlobalVariables::mGameState, eGAME_STATE::GamePlay);
}

} // namespace
} // namespace cr::test
