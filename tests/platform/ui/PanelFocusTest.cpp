#include "platform/ui/PanelFocus.h"

#include "InterfaceFixture.h"
#include "platform/core/Log.h"
#include "platform/ui/InterfaceLayout.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace cr::test {
namespace {

// A screen with a driving layer (order 0, "Drive") under a panel of a kind the focus has never
// seen (order 10): a volume slider at the top, "Apply" and "Close" side by side under it, a
// "Greyed" button that is not interactable below them, and a "Hidden" button to the right
// under an information card that covers it. Layers from order 10 up are panels.
class PanelFocusTest : public InterfaceFixture {
protected:
    void SetUp() override {
        InterfaceFixture::SetUp();
        GameObject& game = AddCanvas("Game", 0);
        AddButton(game, "Drive", {640, 300}, {200, 70});
        panel = &AddCanvas("Settings", 10);
        RectTransform& track = AddElement(*panel, "Volume", {640, 500}, {400, 40});
        track.gameObject().AddComponent<Image>();
        volume = &track.gameObject().AddComponent<Slider>();
        RectTransform& handle = AddElement(track.gameObject(), "Handle", {0, 20}, {40, 60});
        handle.gameObject().AddComponent<Image>();
        volume->SetHandle(&handle);
        volume->SetValueWithoutNotify(0.5f);
        AddButton(*panel, "Apply", {500, 300}, {200, 70});
        AddButton(*panel, "Close", {780, 300}, {200, 70});
        AddButton(*panel, "Greyed", {640, 150}, {200, 70}).SetInteractable(false);
        AddButton(*panel, "Hidden", {1050, 300}, {200, 70});
        AddImage(*panel, "Card", {1050, 300}, {260, 120});
        focus = std::make_unique<PanelFocus>(
            PanelFocus::Options{[](const Canvas& canvas) { return canvas.sortOrder() >= 10; }, {"Close"}, "Ring", 8});
        RunFrames(1);
    }
    void TearDown() override {
        focus.reset();
        InterfaceFixture::TearDown();
    }
    // One frame of the owner's Update: track, then one move; then the frames a finger needs.
    void Step(PanelFocus::Direction direction) {
        ASSERT_EQ(focus->Track(), panel->GetComponent<Canvas>());
        focus->Move(direction);
        RunFrames(3);
    }
    std::string Focused() const { return focus->focused() ? focus->focused()->name() : ""; }
    const GameObject* Ring() { return world().Find(PanelFocus::kRingName); }
    // The `name` field of every `focus` trace event, in order.
    std::vector<std::string> FocusEvents() const {
        std::vector<std::string> names;
        for (const std::string& line : TraceOf("focus")) {
            std::size_t at = line.find("\"name\":\"") + 8;
            names.push_back(line.substr(at, line.find('"', at) - at));
        }
        return names;
    }

    GameObject* panel = nullptr;
    Slider* volume = nullptr;
    std::unique_ptr<PanelFocus> focus;
};

// The first move focuses the default; later moves go to the nearest control that way, passing
// over controls a finger could not press (covered, not interactable) and other layers. Along a
// focused slider the keys step its value; across it the focus moves on. The ring lies around
// the focused control, and every change is traced and readable as current().
TEST_F(PanelFocusTest, MovesWalkThePanelsControlsSpatiallyAndStepItsSlider) {
    EXPECT_EQ(Ring(), nullptr) << "no ring before a key moved the focus";
    EXPECT_EQ(PanelFocus::current(), "");
    Step(PanelFocus::Direction::Up);
    EXPECT_EQ(Focused(), "Close") << "the first press focuses the panel's default";
    EXPECT_EQ(PanelFocus::current(), "Close");
    ASSERT_NE(Ring(), nullptr);
    const Rect ring = Ring()->GetComponent<RectTransform>()->worldRect();
    EXPECT_NEAR(ring.min.x, 780 - 100 - 8, 0.01f);
    EXPECT_NEAR(ring.max.y, 300 + 35 + 8, 0.01f);
    EXPECT_EQ(&Ring()->transform(), panel->transform().children().back()) << "drawn last in its layer";

    Step(PanelFocus::Direction::Right);
    EXPECT_EQ(Focused(), "Close") << "\"Hidden\" lies under the card";
    Step(PanelFocus::Direction::Down);
    EXPECT_EQ(Focused(), "Close") << "\"Greyed\" is not interactable";
    Step(PanelFocus::Direction::Left);
    EXPECT_EQ(Focused(), "Apply");
    Step(PanelFocus::Direction::Left);
    EXPECT_EQ(Focused(), "Apply") << "the driving layer's \"Drive\" is not the panel's";
    Step(PanelFocus::Direction::Up);
    EXPECT_EQ(Focused(), "Volume");

    const float step = PanelFocus::kSliderStep;
    Step(PanelFocus::Direction::Right);
    EXPECT_NEAR(volume->value(), 0.5f + step, 0.01f);
    Step(PanelFocus::Direction::Left);
    Step(PanelFocus::Direction::Left);
    EXPECT_NEAR(volume->value(), 0.5f - step, 0.01f);
    EXPECT_EQ(Focused(), "Volume");
    EXPECT_EQ(Input::touchCount(), 0) << "the slider's finger is lifted";
    Step(PanelFocus::Direction::Down);
    EXPECT_EQ(Focused(), "Apply");

    EXPECT_EQ(FocusEvents(), (std::vector<std::string>{"Close", "Apply", "Volume", "Apply"}));
    panel->GetComponent<Canvas>()->SetEnabled(false);
    EXPECT_EQ(focus->Track(), nullptr);
    RunFrames(1);
    EXPECT_EQ(Focused(), "");
    EXPECT_EQ(PanelFocus::current(), "");
    EXPECT_EQ(Ring(), nullptr) << "the ring goes with the panel (Find sees active objects only)";
    EXPECT_EQ(FocusEvents().back(), "");
}

// Pressing the focused button is a finger's tap at its centre: the same handlers and the same
// click as a finger's, once. A control that became covered is never pressed; a panel coming on
// top and the mouse's button both drop the focus.
TEST_F(PanelFocusTest, PressesAreAFingersClickAndNeverReachACoveredControl) {
    focus->Track();
    focus->Press();
    RunFrames(3);
    EXPECT_EQ(Focused(), "Close") << "a press with nothing focused only focuses the default";
    EXPECT_TRUE(log.empty());
    Step(PanelFocus::Direction::Left);
    focus->Track();
    focus->Press();
    RunFrames(3);
    const std::vector<std::string> pressed = log;
    log.clear();
    Tap({500, 300});
    RunFrames(2);
    EXPECT_EQ(pressed, log) << "the same events as a finger's tap";
    EXPECT_EQ(pressed, (std::vector<std::string>{"down Apply", "up Apply", "tap Apply", "click Apply"}));

    log.clear();
    AddImage(*panel, "Popover", {500, 300}, {300, 100});
    RunFrames(1);
    Log::SetTraceLog(true);
    focus->Track();
    focus->Press();
    RunFrames(3);
    Log::SetTraceLog(false);
    EXPECT_TRUE(log.empty()) << "a covered control is never pressed";
    ASSERT_EQ(TraceOf("log").size(), 1u);
    EXPECT_NE(TraceOf("log").front().find("the focused \\\"Apply\\\" cannot be pressed now"), std::string::npos);
    world().Find("Popover")->SetActive(false);

    GameObject& top = AddCanvas("Confirm", 11);
    AddButton(top, "Yes", {640, 360}, {200, 70});
    RunFrames(1);
    EXPECT_EQ(focus->Track(), top.GetComponent<Canvas>());
    EXPECT_EQ(Focused(), "") << "a panel on top starts afresh";
    focus->Move(PanelFocus::Direction::Down);
    EXPECT_EQ(Focused(), "Yes") << "without a preferred control there, the first one";

    Input::Queue(InputEvent::MouseButtonDown(0, {10, 10}));
    RunFrames(1);
    focus->Track();
    EXPECT_EQ(Focused(), "") << "a mouse player sees no focus";
    Input::Queue(InputEvent::MouseButtonUp(0, {10, 10}));
    RunFrames(1);
}

} // namespace
} // namespace cr::test
