/*
 * Plays short automation scripts against a small interface built in code and checks what reaches
 * the game: clicks, slider values, touches and keys. The fixture registers the commands and builds
 * the canvases, then Play parses the script text into a ScriptRunner and adds it to the engine
 * next to the input and interface systems. Frame by frame the script feeds input to the interface,
 * while log, throttleValues and recorder gather the effects for comparison. One test plays a
 * script that must succeed with the runner in either place; the others cover commands that fail
 * while playing and lines the parser refuses.
 */
#include "platform/app/InputScriptCommands.h"
#include "platform/app/AutomationProbes.h"
#include "platform/app/ScriptRunner.h"
#include "platform/ui/InterfaceFixture.h"

#include <cmath>

namespace cr::test {
namespace {

// Keeps every frame's touches and the frames the W key and its action went down.
class TouchRecorder : public Component {
public:
    // Frames without a finger are left out, so neighbouring entries may lie apart in time. Within
    // one unbroken touch, though, the distance between two entries is a number of frames.
    void Update() override {
        if (Input::touchCount() > 0) {
            frames.push_back(Input::touches());
        }
        // The key is noted on its press and the action on its release, so pressing and releasing W
        // once leaves both entries, in this order.
        if (Input::GetKeyDown("w")) {
            keys.push_back("w down");
        }
        if (Input::GetButtonUp("camera_forward")) {
            keys.push_back("camera_forward up");
        }
    }
    std::vector<std::vector<Touch>> frames;
    std::vector<std::string> keys;
};

// Where the script runner sits among the systems: before input (as the app adds it) or after
// the interface; scripts must do the same either way.
enum class RunnerPlace { BeforeInput, AfterInterface };

// The parameter is the runner's place. Tests declared with TEST_F on this fixture have no
// parameter, so they name the place themselves and must not call GetParam.
class InputScriptCommandsTest : public InterfaceFixture, public ::testing::WithParamInterface<RunnerPlace> {
protected:
    // The base goes first because BuildHud adds objects to its world, and the commands must be
    // known before a script is parsed. One test calls this again for each of its cases, so every
    // step has to bear repeating.
    void SetUp() override {
        InterfaceFixture::SetUp();
        ScriptCommands::RegisterCoreCommands();
        RegisterInputScriptCommands();
        BuildHud();
    }
    // Takes things down in the opposite order to SetUp, the base last.
    void TearDown() override {
        AutomationProbes::Clear();
        InterfaceFixture::TearDown();
    }
    void AddSystems() override {} // the test adds them around its runner

    // A heads-up layer with a pause button, a vertical throttle slider (0 … 3), a title and a
    // covered button; a pause panel, off at first, with a resume button; an overlay above.
    void BuildHud() {
        GameObject& hud = AddCanvas("HUD");
        AddButton(hud, "PauseButton", {1200, 650}, {80, 80});
        RectTransform& track = AddElement(hud, "Accelerometer", {100, 360}, {60, 400});
        track.gameObject().AddComponent<Image>();
        throttle = &track.gameObject().AddComponent<Slider>();
        throttle->SetDirection(Slider::Direction::Vertical);
        throttle->SetRange(0, 3);
        // Keeps each value on the way, so a test can tell that the slider passed 2.25 even though
        // it ends at 1.5.
        throttle->onValueChanged.AddListener([this](float value) { throttleValues.push_back(value); });
        title = &AddElement(hud, "Title", {640, 690}, {400, 40}).gameObject().AddComponent<Text>();
        // With this off, a finger on the title finds nothing to press, which is the failure that
        // the "click Title" case expects.
        title->SetRaycastTarget(false);
        title->SetText("Running");
        AddButton(hud, "Covered", {640, 100}, {100, 50});

        // A hidden panel made first with a button of the same name: a finger can only reach the
        // shown one.
        GameObject& complete = AddCanvas("CompletePanel", 1);
        // Nothing turns this canvas on again, so a lookup by name that settled for the first
        // "Resume" would fail the main script.
        complete.GetComponent<Canvas>()->SetEnabled(false);
        AddButton(complete, "Resume", {640, 300}, {200, 50});

        GameObject& pause = AddCanvas("PausePopUp", 1);
        pausePanel = pause.GetComponent<Canvas>();
        pausePanel->SetEnabled(false);
        AddButton(pause, "Resume", {640, 500}, {200, 50});

        GameObject& overlay = AddCanvas("OverlayLayer", 2);
        // Placed at the same point as the Covered button but larger, 300 by 100 against 100 by 50,
        // and on a higher canvas, so a press aimed at the button meets the overlay first.
        AddImage(overlay, "Overlay", {640, 100}, {300, 100});

        recorder = &world().CreateObject("Recorder").AddComponent<TouchRecorder>();

        // The screens' click dispatcher, reduced to the pause panel.
        ClickRouter::SetHandler([this](const std::string& name) {
            // Logged before the name is acted on, so names the handler does nothing with, such as
            // the slider's, still show up in log.
            log.push_back("click " + name);
            if (name == "PauseButton") {
                pausePanel->SetEnabled(true);
                title->SetText("Paused");
            } else if (name == "Resume" || name == "SystemBackButton") {
                pausePanel->SetEnabled(false);
                title->SetText("Running");
            }
        });
    }

    // Parses and plays `source`; returns the runner (null with `parseErrors` set when it does not parse).
    ScriptRunner* Play(const std::string& source, RunnerPlace place, std::vector<std::string>& parseErrors) {
        // A script with errors never gets into the engine: the caller receives null and no system
        // has been added.
        Script script = ParseScript(source, "s.script", parseErrors);
        if (!parseErrors.empty()) {
            return nullptr;
        }
        auto runner = std::make_unique<ScriptRunner>(std::move(script));
        // The engine takes ownership of the runner when it is added, so a plain pointer is kept
        // for asking it afterwards. It is good for as long as the engine keeps the system, so not
        // beyond TearDown.
        ScriptRunner* playing = runner.get();
        // Exactly one of the two place checks holds, so the runner is moved once.
        if (place == RunnerPlace::BeforeInput) {
            engine->AddSystem(std::move(runner));
        }
        engine->AddSystem(MakeInputSystem());
        engine->AddSystem(MakeInterfaceSystem());
        if (place == RunnerPlace::AfterInterface) {
            engine->AddSystem(std::move(runner));
        }
        // A script that hangs must not hang the test: 1200 frames of 1/60 s are the 20 seconds
        // named in the message.
        for (int frame = 0; frame < 1200 && !playing->finished(); ++frame) {
            RunFrames(1);
        }
        EXPECT_TRUE(playing->finished()) << "the script did not end within 20 s";
        return playing;
    }

    Slider* throttle = nullptr;
    std::vector<float> throttleValues;
    Text* title = nullptr;
    Canvas* pausePanel = nullptr;
    TouchRecorder* recorder = nullptr;
};

float Distance(const Touch& a, const Touch& b) {
    return glm::length(a.position - b.position);
}

TEST_P(InputScriptCommandsTest, TheScriptCommandsDriveTheInterfaceTreeInAHeadlessRun) {
    const std::string script = R"(# pause and resume, with a click, the back key and the panel's own button
expect hidden:PausePopUp
expect text:Title=Running
click PauseButton
expect visible:PausePopUp
expect visible:Resume
expect text:Title=Paused
click Resume
expect hidden:PausePopUp
expect hidden:Resume
click PauseButton
back
expect hidden:PausePopUp
# throttle: slide, slide further with the same finger, lift
slide Accelerometer 2.25
slide Accelerometer 1.5
up Accelerometer
down PauseButton
up PauseButton
key w down
key w up
touch 100 100
release
drag 600 300 700 300 0.5
pinch 100 0.25
)";
    std::vector<std::string> errors;
    // The runner's place comes from the parameter, while every expectation is the same for both
    // places.
    ScriptRunner* runner = Play(script, GetParam(), errors);
    ASSERT_TRUE(errors.empty()) << errors.front();
    ASSERT_NE(runner, nullptr);
    EXPECT_FALSE(runner->failed()) << runner->failure();

    // A press on a button leaves four entries, three from the button and one from the click
    // handler. The back key leaves just the handler's. The two slides share one finger that is
    // lifted once, hence a single click for the slider. The drag passes (640, 300), where the
    // hidden CompletePanel has its Resume button, and adds nothing.
    EXPECT_EQ(log, (std::vector<std::string>{
                       "down PauseButton", "up PauseButton", "tap PauseButton", "click PauseButton", //
                       "down Resume", "up Resume", "tap Resume", "click Resume",                     //
                       "down PauseButton", "up PauseButton", "tap PauseButton", "click PauseButton", //
                       "click SystemBackButton",                                                     //
                       "click Accelerometer",                                                        //
                       "down PauseButton", "up PauseButton", "tap PauseButton", "click PauseButton", //
                   }));
    ASSERT_FALSE(throttleValues.empty());
    EXPECT_NEAR(throttle->value(), 1.5f, 1e-4);
    // The final value alone would not show that the first slide took effect, so its 2.25 is looked
    // for among the recorded values.
    EXPECT_TRUE(std::any_of(throttleValues.begin(), throttleValues.end(),
                            [](float v) { return std::fabs(v - 2.25f) < 1e-4f; }));
    EXPECT_EQ(recorder->keys, (std::vector<std::string>{"w down", "camera_forward up"}));

    // The drag: one finger from (600, 300) to (700, 300) over half a second, then lifted.
    auto began = [](const std::vector<Touch>& frame, Vector2 at) {
        return frame.size() == 1 && frame[0].phase == TouchPhase::Began && frame[0].position == at;
    };
    // The starting position is needed to pick out the drag, since the slides, the presses and the
    // plain touch before it also begin with a single finger.
    auto dragStart = std::find_if(recorder->frames.begin(), recorder->frames.end(), [&](const std::vector<Touch>& f) {
        return began(f, {600, 300});
    });
    ASSERT_NE(dragStart, recorder->frames.end());
    // The search starts at the drag's first frame, so lifts of earlier fingers are not mistaken
    // for its end.
    auto dragEnd = std::find_if(dragStart, recorder->frames.end(), [](const std::vector<Touch>& f) {
        return f.size() == 1 && f[0].phase == TouchPhase::Ended;
    });
    ASSERT_NE(dragEnd, recorder->frames.end());
    EXPECT_EQ((*dragEnd)[0].position, Vector2(700, 300));
    // Entries can be counted as frames because the finger stays down throughout: 0.5 s at 60
    // frames a second is 30, with 2 allowed for the frames of the press and the lift.
    EXPECT_NEAR(static_cast<double>(dragEnd - dragStart), 30, 2) << "frames of 1/60 s over 0.5 s";
    // Each frame is compared with the one before it, so the finger may rest for a frame but not go
    // back.
    for (auto f = dragStart + 1; f != dragEnd; ++f) {
        EXPECT_GE((*f)[0].position.x, (*(f - 1))[0].position.x) << "the finger moves steadily";
    }

    // The pinch: two fingers about the middle of the screen, 200 apart, spreading to 300.
    auto pinchStart = std::find_if(dragEnd, recorder->frames.end(), [](const std::vector<Touch>& f) {
        return f.size() == 2 && f[0].phase == TouchPhase::Began && f[1].phase == TouchPhase::Began;
    });
    ASSERT_NE(pinchStart, recorder->frames.end());
    // The script's "pinch 100 0.25" names the change in distance and the seconds: 200 at the start
    // plus 100 gives the 300 checked at the end.
    EXPECT_NEAR(Distance((*pinchStart)[0], (*pinchStart)[1]), 200, 1e-3);
    EXPECT_EQ(((*pinchStart)[0].position + (*pinchStart)[1].position) * 0.5f, Vector2(640, 360));
    // The pinch is the script's last command, so the last recorded frame is the one in which its
    // fingers lift.
    const std::vector<Touch>& last = recorder->frames.back();
    ASSERT_EQ(last.size(), 2u);
    EXPECT_EQ(last[0].phase, TouchPhase::Ended);
    EXPECT_NEAR(Distance(last[0], last[1]), 300, 1e-3);
}

// Runs the parameterised test once for each place. The names are made of letters alone because
// GoogleTest accepts only letters, digits and underscores in them.
INSTANTIATE_TEST_SUITE_P(RunnerBeforeOrAfter, InputScriptCommandsTest,
                         ::testing::Values(RunnerPlace::BeforeInput, RunnerPlace::AfterInterface),
                         [](const ::testing::TestParamInfo<RunnerPlace>& info) {
                             return info.param == RunnerPlace::BeforeInput ? "RunnerBeforeInput"
                                                                           : "RunnerAfterInterface";
                         });

using InputScriptCommandsErrorTest = InputScriptCommandsTest;

// These scripts parse without errors and fail when the command is played, because whether a
// control exists, is shown, is covered or already has a finger on it depends on the interface at
// that moment.
TEST_F(InputScriptCommandsErrorTest, ControlsThatAFingerCannotPressFailTheRunSayingWhereAndWhy) {
    struct Case {
        std::string script;
        std::string failure;
    };
    const std::vector<Case> cases = {
        {"click Nope\n", "s.script:1: no control named \"Nope\""},
        {"click Recorder\n", "s.script:1: \"Recorder\" is not an interface control"},
        {"wait 0.1\nclick Covered\n", "s.script:2: control \"Covered\" is covered by \"Overlay\" at (640.0, 100.0)"},
        {"down Resume\n", "s.script:1: control \"Resume\" is not on a shown canvas"},
        {"click Title\n", "s.script:1: control \"Title\" cannot be pressed: nothing at (640.0, 690.0) takes fingers"},
        {"slide PauseButton 1\n", "s.script:1: \"PauseButton\" is not a slider"},
        {"up PauseButton\n", "s.script:1: no finger is down on \"PauseButton\" (use down or slide first)"},
        {"down PauseButton\ndown PauseButton\n", "s.script:2: a finger is already down on \"PauseButton\""},
        {"release\n", "s.script:1: release: no finger is down (touch X Y first)"},
        {"touch 5 5\ntouch 6 6\n", "s.script:2: touch: the first finger is already down"},
        {"key w up\n", "s.script:1: key \"w\" is not down"},
        {"expect visible:PausePopUp\n", "s.script:1: expect visible:PausePopUp failed (visible:PausePopUp is false)"},
        {"expect text:Title=Paused\n", "s.script:1: expect text:Title=Paused failed (text:Title is \"Running\")"},
        {"expect text:Nobody=x\n", "s.script:1: expect text:Nobody=x failed (text:Nobody is missing)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // Each case in a fresh engine with the same interface.
        TearDown();
        // GoogleTest has already called SetUp before the test body and will call TearDown after
        // it, so tearing down first keeps the calls paired. BuildHud points throttle, title,
        // pausePanel and recorder at the new objects.
        SetUp();
        std::vector<std::string> errors;
        ScriptRunner* runner = Play(c.script, RunnerPlace::BeforeInput, errors);
        ASSERT_TRUE(errors.empty()) << errors.front();
        // A runner that finished without failing is an error here too, and a null one must not be
        // asked for its failure.
        ASSERT_TRUE(runner && runner->failed());
        // Only the beginning is compared, so a message may go on after the expected text.
        EXPECT_EQ(runner->failure().substr(0, c.failure.size()), c.failure) << runner->failure();
    }
}

// The lines are parsed and never played, so no systems or frames are needed, but the commands
// registered in SetUp are: without them each line would be refused as unknown.
TEST_F(InputScriptCommandsErrorTest, BadArgumentsAreRejectedBeforeTheScriptRuns) {
    struct Case {
        std::string line;
        std::string error;
    };
    const std::vector<Case> cases = {
        {"click", "s.script:1: click needs one control name"},
        {"down A B", "s.script:1: down needs one control name"},
        {"slide Accelerometer fast", "s.script:1: slide needs a slider's name and a number"},
        {"back now", "s.script:1: back takes no arguments"},
        {"touch 1", "s.script:1: touch X Y"},
        {"touch 1 y", "s.script:1: \"y\" is not a number (touch X Y)"},
        {"drag 0 0 1 1 -2", "s.script:1: drag: the time must be 0 or more seconds"},
        {"pinch 50", "s.script:1: pinch D S"},
        {"key capslock down", "s.script:1: key: \"capslock\" is not a key name"},
        {"key w pressed", "s.script:1: key needs a key name and \"down\" or \"up\""},
        {"expect visible:", "s.script:1: condition \"visible:\" names nothing after the colon"},
        {"tap-object Head Lamp", "s.script:1: tap-object needs one object name"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> errors;
        ParseScript(c.line + "\n", "s.script", errors);
        // One bad line must give one error and not a string of follow-ups. Stopping here also
        // protects the errors[0] that comes next.
        ASSERT_EQ(errors.size(), 1u) << c.line;
        EXPECT_EQ(errors[0].substr(0, c.error.size()), c.error) << errors[0];
    }
}

} // namespace
} // namespace cr::test
