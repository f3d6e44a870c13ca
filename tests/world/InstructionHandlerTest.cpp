/*
 * Runs the first level's real scene and checks the instruction prompts: their text, the hand's
 * picture, place and animation, and which controls a finger can reach while one is up. Most tests
 * follow one path: set the global level state and sub-state, call the manager's
 * ChangeInstructionState, then read the result from the scene's own objects. The globals must be
 * set first, because the text and place are checked right after the change. Presses instead travel
 * as queued touches through the input and interface systems, so they need frames to take effect.
 * Prompts, stored positions and hints met carry on within a test, so its steps can't be reordered
 * freely.
 */
#include "world/InstructionHandler.h"
#include "content/level/LevelCatalogue.h"
#include "content/scenes/GameplayScenes.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Screen.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/prefs/Preferences.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ClickRouter.h"
#include "platform/ui/ControlPress.h"
#include "platform/ui/Image.h"
#include "platform/ui/InterfaceSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "play/GameplayFixture.h"
#include "services/ClickEventManager.h"
#include "state/EnumNames.h"
#include "state/GlobalVariables.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace cr::test {
namespace {

// The first level's real gameplay scene, with the input and interface systems and the click
// router, so that controls are pressed by a finger on the screen as a player would.
class InstructionHandlerTest : public GameplayFixture {
protected:
    // Starts from EngineFixture's set-up instead of GameplayFixture's, so the level comes from the
    // registered gameplay scene. The two handles are read only after Start and one frame, once the
    // scene's objects exist.
    void SetUp() override {
        EngineFixture::SetUp();
        // A fixed size makes the conversion from canvas to screen in Press give the same pixels on
        // each run.
        Screen::SetSize(1280, 720);
        // Each test installs a fresh store, so preferences written by one test are not seen by the
        // next.
        Preferences::Install(std::make_unique<MemoryPreferenceStore>());
        engine->AddSystem(MakePhysicsSystem());
        engine->AddSystem(MakeTweenSystem());
        engine->AddSystem(MakeInputSystem());
        engine->AddSystem(MakeInterfaceSystem());
        ClickEventManager::InstallAsClickRouter();
        // A function-local static: the first test to get here loads the catalogue and later ones
        // reuse it. It is shared as const, so no test can change the level data under another.
        static const auto catalogue = std::make_shared<const LevelCatalogue>(LevelCatalogue::LoadShipped());
        GameplayScenes::Register(catalogue);
        ASSERT_TRUE(engine->Start("DesertTheme2_New"));
        RunFrames(1);
        manager = GamePlayManager::Instance.Get();
        prompt = InstructionHandler::Instance.Get();
        // A fatal failure in SetUp keeps googletest from running the test body, so the tests may
        // use both pointers without checking them.
        ASSERT_NE(manager, nullptr);
        ASSERT_NE(prompt, nullptr);
    }
    void TearDown() override { GameplayFixture::TearDown(); }

    // The fly-through is over and the level is being driven.
    void FinishOpening() {
        // Stops in the first frame that reaches GamePlay. The limit of 600 frames turns an opening
        // that never ends into a failed assertion instead of a hang.
        for (int frame = 0; frame < 600 && GlobalVariables::mGameState != eGAME_STATE::GamePlay; ++frame) {
            RunFrames(1);
        }
        ASSERT_EQ(GlobalVariables::mGameState.Get(), eGAME_STATE::GamePlay);
    }

    // Whether a finger at the control's centre (a slider's handle) would press it, and why not.
    static bool Pressable(const std::string& name, std::string& problem, bool slider = false) {
        return LocateControl(name, slider, problem).has_value();
    }
    // A finger comes down on the control and is lifted in the next frame.
    void Press(const std::string& name) {
        std::string problem;
        std::optional<ControlSpot> spot = LocateControl(name, false, problem);
        ASSERT_TRUE(spot) << problem;
        // The located spot is in the canvas's reference space while touch events take screen
        // positions, so it is converted before it is queued.
        const Vector2 screen = Canvas::ReferenceToScreen(spot->world);
        // Down and up get a frame each, as a real tap spans more than one. The release reuses the
        // position worked out before the press, so the finger stays put even if the press redraws
        // the interface.
        Input::Queue(InputEvent::TouchDown(nextTouch, screen));
        RunFrames(1);
        Input::Queue(InputEvent::TouchUp(nextTouch, screen));
        RunFrames(1);
        // Each tap has its own touch id, so a later one can't be taken for the same finger still
        // moving.
        ++nextTouch;
    }

    std::string Shown() { return TextOf("InstructionText"); }
    std::string HandSprite() {
        // The handler sits on the hand's own object, so that object's Image is the hand's picture.
        // An unset sprite reads as "none", which makes a failed comparison readable instead of
        // dereferencing null.
        const SpriteRef& sprite = prompt->gameObject().GetComponent<Image>()->sprite();
        return sprite ? sprite->name : "none";
    }
    bool LayerShown() { return Layer("InstructionCanvas").isShown(); }

    InstructionHandler* prompt = nullptr;
    std::int64_t nextTouch = 1;
};

// Walks one running scene through the table. Each row writes the level state and sub-state,
// changes the prompt, and checks everything before another frame runs, so what is tested is the
// change itself and not a later correction.
TEST_F(InstructionHandlerTest, EachPromptDrawsItsTextHandAndOkButton) {
    using S = e_INSTRUCTION_STATE;
    // place is a pointer to member: a row names which stored position the hand should take, and
    // the value is read from the live handler when the row runs. control is null where nothing
    // needs to stay reachable.
    struct Case {
        S prompt;
        eGAME_STATE game; // the level state while it is drawn
        S subStep;
        const char* text;
        bool ok;            // the OK button is shown and a finger would press it
        const char* sprite; // the hand's picture
        std::size_t tweens; // animations running on the hand
        Vector3 InstructionHandler::*place;
        const char* control; // what the prompt asks the player to use, still reachable under it
    };
    // In this order: each prompt replaces the one before (the signal prompt keeps the hand's picture).
    const Case cases[] = {
        {S::Accelration, eGAME_STATE::GamePlay, S::CameraFreeHandMode, "Drag this slider up to accelerate the train.",
         false, "HandPoint", 3, &InstructionHandler::AcclerationPos, "Accelerometer"},
        {S::Break, eGAME_STATE::GamePlay, S::CameraFreeHandMode, "Touch and hold this button to stop the train.", false,
         "HandHold", 1, &InstructionHandler::BreakPos, "BrakeButton"},
        {S::Break, eGAME_STATE::Instruction, S::CameraFreeHandMode, "Touch and hold this button to stop the train.",
         true, "HandHold", 1, &InstructionHandler::BreakPos, "Halt"},
        {S::CameraButton, eGAME_STATE::GamePlay, S::CameraFreeHandMode,
         "Tap this icon to change the Camera View.\n Touch and drag to change the angle.", false, "HandPoint", 1,
         &InstructionHandler::CameraPos, "CameraButton"},
        {S::CameraButton, eGAME_STATE::GamePlay, S::CameraDriverMode, "Tap again to change the camera view.", false,
         "HandPoint", 1, &InstructionHandler::CameraPos, "CameraButton"},
        {S::Horn, eGAME_STATE::GamePlay, S::CameraFreeHandMode,
         "Use this to blow the Air Horn at the crossing and \n earn 250XP.", true, "HandPoint", 1,
         &InstructionHandler::HornPos, "Horn"},
        {S::Speed, eGAME_STATE::GamePlay, S::CameraFreeHandMode,
         "Monitor the speed of the train and stay \n within the speed limit to earn 3 stars.", true, "HandPoint", 1,
         &InstructionHandler::SpeedIndicatorPos, "InsOkButton"},
        {S::XpPoints, eGAME_STATE::GamePlay, S::CameraFreeHandMode, "Track your XP here!", true, "HandPoint", 1,
         &InstructionHandler::XPPointsPos, "InsOkButton"},
        {S::TimeForLevels, eGAME_STATE::GamePlay, S::CameraFreeHandMode,
         "Reach the destination before you run out \n of time.", true, "HandPoint", 1, &InstructionHandler::TimePos,
         "InsOkButton"},
        {S::SpeedLimit, eGAME_STATE::GamePlay, S::CameraFreeHandMode,
         "Watch out for the speed limit and drive \n responsibly.", true, "HandPoint", 1,
         &InstructionHandler::SpeedLimitPos, "InsOkButton"},
        {S::ChangeDirection, eGAME_STATE::Instruction, S::ChangeDirection_Left,
         "Swipe Left to direct train to left direction", true, "HandHold", 1, &InstructionHandler::ChangeDirectionPos,
         "Halt"},
        {S::Signals, eGAME_STATE::Instruction, S::CameraFreeHandMode,
         "Watch out signals carefully and apply break to \n avoid crashing with other trains", true, "HandHold", 0,
         &InstructionHandler::NoInstructionPos, "Halt"},
        {S::NoInstruction, eGAME_STATE::GamePlay, S::CameraFreeHandMode, "", false, "HandPoint", 0,
         &InstructionHandler::NoInstructionPos, nullptr},
    };
    auto* hand = prompt->gameObject().GetComponent<RectTransform>();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(EnumName(c.prompt)) + " in " + std::string(EnumName(c.game)));
        GlobalVariables::mGameState = c.game;
        GlobalVariables::mInsSubState = c.subStep;
        prompt->transform().SetLocalScale({1.3f, 1.3f, 1.3f}); // left over from an animation
        manager->ChangeInstructionState(c.prompt);

        EXPECT_EQ(Shown(), c.text);
        EXPECT_EQ(HandSprite(), c.sprite);
        // No frame has run since the change, so the hand must already stand at its place, before
        // its animation has moved it.
        EXPECT_EQ(hand->anchoredPosition3D(), prompt->HandPlace(prompt->*c.place));
        EXPECT_EQ(prompt->transform().localScale(), Vector3(1, 1, 1));
        // The count also shows that the last prompt's animations are gone. The acceleration prompt
        // runs 3 and the brake prompt after it 1; if the old ones were left running, the brake row
        // would read 4.
        EXPECT_EQ(Tween::Count(prompt->gameObject()), c.tweens);
        EXPECT_EQ(LayerShown(), c.prompt != S::NoInstruction);
        std::string problem;
        EXPECT_EQ(Pressable("InsOkButton", problem), c.ok) << problem;
        // A button can be out of reach because something covers it, so whether it is drawn is
        // checked apart from whether it can be pressed.
        const bool okDrawn = world().Find("InsOkButton")->GetComponent<Image>()->enabled();
        EXPECT_EQ(okDrawn, c.ok);
        // "Got it" acts only on a held world, and is drawn only there.
        const bool held = c.game == eGAME_STATE::Instruction && c.prompt != S::NoInstruction;
        // The two brake rows show the difference. In GamePlay neither "InsOkButton" nor "Halt" can
        // be pressed, as the player answers with the brake itself; in Instruction both can.
        EXPECT_EQ(Pressable("Halt", problem), held) << problem;
        if (c.control) {
            // The accelerometer is the slider among these controls, so its handle is probed and
            // not its centre.
            EXPECT_TRUE(Pressable(c.control, problem, std::string(c.control) == "Accelerometer")) << problem;
        }
        // One frame passes with this prompt up, so the next row replaces a prompt that has been
        // live in the scene.
        RunFrames(1);
    }
}

// The camera step takes two presses and the prompt state changes only on the second. The first
// goes from FreeHandView to DriverView and swaps the text while the state stays CameraButton; the
// second returns to FreeHandView and moves on to TimeForLevels.
TEST_F(InstructionHandlerTest, TheFirstLevelTeachesTheCameraButtonInTwoPresses) {
    FinishOpening();
    ASSERT_EQ(GlobalVariables::mInsState.Get(), e_INSTRUCTION_STATE::CameraButton);
    EXPECT_EQ(Shown(), "Tap this icon to change the Camera View.\n Touch and drag to change the angle.");
    EXPECT_EQ(GlobalVariables::mCameraMode.Get(), e_CAMERA_MODE::FreeHandView);

    Press("CameraButton");
    EXPECT_EQ(Shown(), "Tap again to change the camera view.");
    EXPECT_EQ(GlobalVariables::mInsState.Get(), e_INSTRUCTION_STATE::CameraButton);
    EXPECT_EQ(GlobalVariables::mCameraMode.Get(), e_CAMERA_MODE::DriverView);
    std::string problem;
    EXPECT_FALSE(Pressable("InsOkButton", problem)) << "the camera step ends only by the camera button";

    Press("CameraButton");
    EXPECT_EQ(GlobalVariables::mInsState.Get(), e_INSTRUCTION_STATE::TimeForLevels);
    EXPECT_EQ(Shown(), "Reach the destination before you run out \n of time.");
    EXPECT_EQ(GlobalVariables::mCameraMode.Get(), e_CAMERA_MODE::FreeHandView);
    EXPECT_TRUE(Pressable("InsOkButton", problem)) << problem;
}

// Played with a keyboard, the camera prompts also name the camera key, from the moment the
// first key goes down. Return does not answer them: only the camera button (or its key) does.
TEST_F(InstructionHandlerTest, TheCameraPromptsNameTheCameraKeyOnceAKeyIsUsed) {
    FinishOpening();
    const std::string freeHand = "Tap this icon to change the Camera View.\n Touch and drag to change the angle.";
    EXPECT_EQ(Shown(), freeHand) << "no key used yet";

    Input::Queue(InputEvent::KeyDown("return"));
    Input::Queue(InputEvent::KeyUp("return"));
    // Nothing changes the prompt during these frames, so the added line has to come from the
    // prompt already on screen refreshing its text once a key has been used.
    RunFrames(3);
    EXPECT_EQ(GlobalVariables::mInsState.Get(), e_INSTRUCTION_STATE::CameraButton);
    EXPECT_EQ(Shown(), freeHand + "\n Press C to change the view.");

    Press("CameraButton");
    EXPECT_EQ(Shown(), "Tap again to change the camera view.\n Press C to change the view.");
    Press("CameraButton");
    EXPECT_EQ(Shown(), "Reach the destination before you run out \n of time.") << "the other prompts name no key";
}

// SpeedLimit has two texts, and which one appears depends on whether the speed hint has been met,
// not on how the prompt was reached this time. The route by OK must therefore be tested before the
// trigger is set, because the first text no longer shows afterwards.
TEST_F(InstructionHandlerTest, TheSpeedPromptOfAHintZoneReadsDifferentlyAndHoldsTheWorldUntilOk) {
    FinishOpening();
    manager->ChangeInstructionState(e_INSTRUCTION_STATE::TimeForLevels);
    Press("InsOkButton");
    ASSERT_EQ(GlobalVariables::mInsState.Get(), e_INSTRUCTION_STATE::SpeedLimit);
    EXPECT_EQ(Shown(), "Watch out for the speed limit and drive \n responsibly.") << "reached by OK, no hint met yet";
    // Takes the tutorial's prompt down first, so what is seen after the trigger was put up by the
    // trigger.
    manager->ChangeInstructionState(e_INSTRUCTION_STATE::NoInstruction);
    EXPECT_FALSE(LayerShown());

    // What the speed hint zone does when the train enters it.
    GlobalVariables::mInsTrigger = e_INSTRUCTION_TRIGGER::SpeedTrigger;
    manager->SetInstructionVisibleOnTrigger(e_INSTRUCTION_STATE::SpeedLimit);
    EXPECT_EQ(Shown(), "Keep an eye on the speed always!");
    std::string problem;
    EXPECT_TRUE(Pressable("InsOkButton", problem)) << problem;
    // The hold is checked after a quarter of a second and not in the same call, which leaves
    // frames for the level state and the time scale to settle.
    RunSeconds(0.25);
    EXPECT_EQ(GlobalVariables::mGameState.Get(), eGAME_STATE::Instruction);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0);

    // This tap is handled at time scale 0, so the way out of a held world must not depend on game
    // time moving.
    Press("InsOkButton");
    EXPECT_EQ(GlobalVariables::mGameState.Get(), eGAME_STATE::GamePlay);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    EXPECT_EQ(GlobalVariables::mInsState.Get(), e_INSTRUCTION_STATE::NoInstruction);
    EXPECT_FALSE(LayerShown());
    EXPECT_FALSE(Pressable("InsOkButton", problem));

    // Met once in this run, the hint's text stays for the tutorial's prompt too.
    manager->ChangeInstructionState(e_INSTRUCTION_STATE::SpeedLimit);
    EXPECT_EQ(Shown(), "Keep an eye on the speed always!");
}

// Sorts the prompts by whether their animation runs on at time scale 0. The prompts for brake,
// camera, horn and direction must keep moving in a held world; the other three here must stand
// still with it.
TEST_F(InstructionHandlerTest, ControlPulsesAndTheSwipeKeepMovingWhileTheWorldStandsStill) {
    using S = e_INSTRUCTION_STATE;
    struct Case {
        S prompt;
        S subStep;
        bool moves; // at time scale 0
    };
    const Case cases[] = {
        {S::Break, S::CameraFreeHandMode, true},         {S::CameraButton, S::CameraFreeHandMode, true},
        {S::Horn, S::CameraFreeHandMode, true},          {S::ChangeDirection, S::ChangeDirection_Left, true},
        {S::Accelration, S::CameraFreeHandMode, false},  {S::Speed, S::CameraFreeHandMode, false},
        {S::TimeForLevels, S::CameraFreeHandMode, false}};
    GlobalVariables::mGameState = eGAME_STATE::Instruction;
    for (const Case& c : cases) {
        SCOPED_TRACE(EnumName(c.prompt));
        // The previous row left the scale at 0. Each prompt is put up in running time and frozen
        // afterwards, so the rows differ only in how their animations treat the stop.
        Time::SetTimeScale(1);
        GlobalVariables::mInsSubState = c.subStep;
        manager->ChangeInstructionState(c.prompt);
        Time::SetTimeScale(0);
        // Taken after the prompt change, so that placing the hand does not count as movement.
        const Vector3 scale = prompt->transform().localScale();
        const Vector3 place = prompt->transform().position();
        RunSeconds(0.4); // past the pulse's 0.25 s delay, within its first shrink
        // Either change counts, since a pulse alters the scale and a swipe alters the position.
        const bool moved = prompt->transform().localScale() != scale || prompt->transform().position() != place;
        EXPECT_EQ(moved, c.moves);
        // The swipe moves the hand without a size to check, so the bounds are for the pulses
        // alone. At 0.4 s a pulse is 0.15 s past its 0.25 s delay, so its scale must lie strictly
        // between 0.8 and 1.
        if (c.moves && c.prompt != S::ChangeDirection) {
            EXPECT_LT(prompt->transform().localScale().x, 1.0f);
            EXPECT_GT(prompt->transform().localScale().x, 0.8f);
        }
    }
}

// Showing the right swipe takes 200 off the stored start each time, and the left swipe leaves it
// alone. Right, right, left therefore gives start - 200, start - 400 and again start - 400.
TEST_F(InstructionHandlerTest, EachRightHandSwipeStartsFurtherLeft) {
    using S = e_INSTRUCTION_STATE;
    auto* hand = prompt->gameObject().GetComponent<RectTransform>();
    // A copy, because the handler's own field is changed by the calls below and the expected
    // values are counted from the first one.
    const Vector3 start = prompt->ChangeDirectionPos;
    GlobalVariables::mGameState = eGAME_STATE::GamePlay;

    GlobalVariables::mInsSubState = S::ChangeDirection_Right;
    manager->ChangeInstructionState(S::ChangeDirection);
    EXPECT_EQ(Shown(), "Swipe Right to direct train to Right direction");
    EXPECT_FLOAT_EQ(prompt->ChangeDirectionPos.x, start.x - 200);
    // movePos is where the swipe heads: x is 800 for the right swipe and 0 for the left one.
    EXPECT_FLOAT_EQ(prompt->movePos.x, 800);
    EXPECT_EQ(hand->anchoredPosition3D(), prompt->HandPlace(prompt->ChangeDirectionPos));

    manager->ChangeInstructionState(S::ChangeDirection);
    EXPECT_FLOAT_EQ(prompt->ChangeDirectionPos.x, start.x - 400) << "the stored start moved for good";

    GlobalVariables::mInsSubState = S::ChangeDirection_Left;
    manager->ChangeInstructionState(S::ChangeDirection);
    EXPECT_EQ(Shown(), "Swipe Left to direct train to left direction");
    EXPECT_FLOAT_EQ(prompt->ChangeDirectionPos.x, start.x - 400);
    EXPECT_FLOAT_EQ(prompt->movePos.x, 0);
    EXPECT_EQ(hand->anchoredPosition3D(), prompt->HandPlace(prompt->ChangeDirectionPos));

    // The swipe runs toward movePos and starts again from where it began.
    const float begin = hand->transform().position().x;
    RunSeconds(0.5);
    EXPECT_LT(hand->transform().position().x, begin);
}

} // namespace
} // namespace cr::test
