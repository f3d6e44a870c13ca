/*
 * Feeds made-up touch, mouse and key events to the input system and checks what game code would
 * see in each frame. Events are queued with Input::Queue and taken up when a frame runs, after
 * which the static queries of Input describe that frame. The tests cover touch phases, the holding
 * back of events that would hide a change, the mouse standing in for a touch, and key names bound
 * through the settings. Input and key bindings are global state, so the fixture resets both after
 * each test.
 */
#include "platform/input/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/input/InputSystem.h"
#include "platform/input/KeyBindings.h"
#include "support/EngineFixture.h"
#include "support/RunCabRide.h"

namespace cr::test {
namespace {

class InputTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        SceneRegistry::Register("Empty", 0, [](Scene&) {});
        ASSERT_TRUE(engine->Start("Empty"));
        engine->AddSystem(MakeInputSystem());
    }
    void TearDown() override {
        EngineFixture::TearDown();
        // Input and KeyBindings are reached through static functions and do not go away with the
        // engine. Without these resets, held keys, touches and changed bindings would carry over
        // into the next test.
        Input::Reset();
        KeyBindings::ResetToDefaults();
    }
    // Queues `events` and runs one frame.
    void Frame(const std::vector<InputEvent>& events = {}) {
        for (const InputEvent& event : events) {
            Input::Queue(event);
        }
        RunFrames(1);
    }
};

// The part of a touch that the tests compare, with equality over all four fields and a printed
// form for failures.
struct Seen {
    int fingerId;
    TouchPhase phase;
    Vector2 position;
    Vector2 delta;
    friend bool operator==(const Seen&, const Seen&) = default;
};

// Keeps the order in which Input lists the touches, so comparing the result checks the order as
// well as the content.
std::vector<Seen> Touches() {
    std::vector<Seen> seen;
    for (const Touch& t : Input::touches()) {
        seen.push_back({t.fingerId, t.phase, t.position, t.deltaPosition});
    }
    return seen;
}

// GoogleTest finds this through the namespace of Seen, so the two must stay together. The phase is
// printed as its number because a scoped enum has no stream output of its own.
std::ostream& operator<<(std::ostream& out, const Seen& s) {
    return out << "{finger " << s.fingerId << ", phase " << static_cast<int>(s.phase) << ", (" << s.position.x << ", "
               << s.position.y << "), delta (" << s.delta.x << ", " << s.delta.y << ")}";
}

TEST_F(InputTest, TouchesGoThroughTheirPhasesFrameByFrame) {
    using P = TouchPhase;
    struct Step {
        std::vector<InputEvent> events;
        std::vector<Seen> expected;
    };
    // The ids 7, 9 and 3 are those of the events; the expected finger ids are small numbers given
    // out afresh. Two moves in one frame merge into a single one: from {100, 100} through {110,
    // 120} to {115, 130} gives a delta of {15, 30}. Touches are listed in order of arrival, so
    // finger 1 comes before the reused 0. The move for id 12345, which has no touch, is ignored.
    const std::vector<Step> steps = {
        {{InputEvent::TouchDown(7, {100, 100})}, {{0, P::Began, {100, 100}, {0, 0}}}},
        {{}, {{0, P::Stationary, {100, 100}, {0, 0}}}},
        {{InputEvent::TouchMove(7, {110, 120}), InputEvent::TouchMove(7, {115, 130})},
         {{0, P::Moved, {115, 130}, {15, 30}}}},
        {{InputEvent::TouchDown(9, {500, 500})},
         {{0, P::Stationary, {115, 130}, {0, 0}}, {1, P::Began, {500, 500}, {0, 0}}}},
        {{InputEvent::TouchUp(7, {120, 130})},
         {{0, P::Ended, {120, 130}, {5, 0}}, {1, P::Stationary, {500, 500}, {0, 0}}}},
        // The lifted finger is gone; a new one takes the lowest free id.
        {{InputEvent::TouchDown(3, {10, 10})},
         {{1, P::Stationary, {500, 500}, {0, 0}}, {0, P::Began, {10, 10}, {0, 0}}}},
        {{InputEvent::TouchCancel(9), InputEvent::TouchMove(12345, {1, 1})},
         {{1, P::Canceled, {500, 500}, {0, 0}}, {0, P::Stationary, {10, 10}, {0, 0}}}},
        {{}, {{0, P::Stationary, {10, 10}, {0, 0}}}},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        Frame(steps[i].events);
        EXPECT_EQ(Touches(), steps[i].expected) << "frame " << i + 1;
        // A touch that ended or was cancelled still counts in the frame that reports it.
        EXPECT_EQ(Input::touchCount(), static_cast<int>(steps[i].expected.size()));
    }
}

TEST_F(InputTest, EveryChangeIsSeenForAFrameAndEventsKeepTheirOrder) {
    // Down and up before one frame: Began, then Ended in the next frame; the second finger waits
    // behind the held-back lift.
    std::uint64_t down = Input::Queue(InputEvent::TouchDown(1, {50, 50}));
    // Queue returns a ticket for the event, which IsSettled later uses to tell whether that event
    // has been taken up by a frame.
    std::uint64_t up = Input::Queue(InputEvent::TouchUp(1, {50, 50}));
    Input::Queue(InputEvent::TouchDown(2, {80, 80}));
    Input::Queue(InputEvent::KeyDown("space"));
    Input::Queue(InputEvent::KeyUp("space"));
    EXPECT_FALSE(Input::IsSettled(down));
    // The first frame stops at the lift, since applying it would hide the press. The events behind
    // it wait too, even though they concern another finger and a key, and so the space bar is not
    // down yet.
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_FALSE(Input::GetKey("space"));
    EXPECT_TRUE(Input::IsSettled(down));
    EXPECT_FALSE(Input::IsSettled(up));
    // The second frame takes the lift, the second finger and the key press, then stops at the
    // key's release for the same reason.
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::GetKeyDown("space"));
    EXPECT_TRUE(Input::GetKey("space"));
    EXPECT_TRUE(Input::IsSettled(up));
    // The third frame has only the release left: the key is no longer held, and its up signal
    // lasts for this one frame.
    Frame();
    EXPECT_TRUE(Input::GetKeyUp("space"));
    EXPECT_FALSE(Input::GetKey("space"));
    EXPECT_FALSE(Input::GetKeyDown("space"));
    Frame();
    EXPECT_FALSE(Input::GetKeyUp("space"));
    EXPECT_EQ(Input::touchCount(), 1);
}

TEST_F(InputTest, TheMouseActsAsTheFirstTouch) {
    Frame({InputEvent::MouseMove({30, 40})});
    EXPECT_EQ(Input::touchCount(), 0) << "hovering is no touch";
    EXPECT_EQ(Input::mousePosition(), Vector2(30, 40));
    // Only button 0 makes a touch. Button 1 goes down in the same frame and answers its own
    // queries, yet the touch count stays at 1.
    Frame({InputEvent::MouseButtonDown(0, {30, 40}), InputEvent::MouseButtonDown(1, {30, 40})});
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    Frame({InputEvent::MouseMove({60, 40})});
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // The delta runs from the press at x = 30 to x = 60.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(30, 0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    Frame({InputEvent::MouseButtonUp(0, {60, 40}), InputEvent::MouseButtonUp(1, {60, 40})});
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(1));
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButton(0));

    // On a touch screen the first finger works the mouse queries.
    Frame({InputEvent::TouchDown(77, {300, 200})});
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), Vector2(300, 200));
}

TEST_F(InputTest, KeyBindingsComeFromTheSettings) {
    TempDir dir;
    // One binding is a valid key name, one is not, and camera_back is left out, which covers the
    // three ways a binding can be decided.
    std::string overlay = dir.Write("settings.toml", "[keys]\ncamera_forward = \"up\"\nback = \"esc\"\n");
    Settings settings;
    std::vector<std::string> errors;
    ASSERT_TRUE(settings.Load(std::string(CAB_RIDE_DATA_DIR) + "/settings/defaults.toml", overlay, errors))
        << (errors.empty() ? "" : errors.front());
    // Trace logging is on only while the bindings load, so the single entry expected below can
    // only come from that call.
    Log::SetTraceLog(true);
    KeyBindings::Load(settings);
    Log::SetTraceLog(false);
    EXPECT_EQ(KeyBindings::KeyFor("camera_forward"), "up");
    EXPECT_EQ(KeyBindings::KeyFor("camera_back"), "s") << "keys the file does not set keep their defaults";
    EXPECT_EQ(KeyBindings::KeyFor("back"), "escape") << "a key name that does not exist keeps the default";
    ASSERT_EQ(TraceOf("log").size(), 1u);
    // The trace text holds its quotes already escaped, so the pattern looks for a backslash before
    // each quote.
    EXPECT_NE(TraceOf("log")[0].find("keys.back: \\\"esc\\\" is not a key name"), std::string::npos)
        << TraceOf("log")[0];

    Frame({InputEvent::KeyDown("up")});
    EXPECT_TRUE(Input::GetButtonDown("camera_forward"));
    EXPECT_TRUE(Input::GetButton("camera_forward"));
    EXPECT_FALSE(Input::GetButton("camera_back"));
    // Presses of the back key are counted per frame. The bound key gives 1, the separate back
    // event in the next frame gives 1 again and not 2, and a frame without either gives 0.
    Frame({InputEvent::KeyDown("escape")});
    EXPECT_EQ(Input::backKeyPresses(), 1) << "the bound back key is a press of the back key";
    Frame({InputEvent::BackKey()});
    EXPECT_EQ(Input::backKeyPresses(), 1);
    Frame();
    EXPECT_EQ(Input::backKeyPresses(), 0);
}

} // namespace
} // namespace cr::test
