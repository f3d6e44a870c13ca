/*
 * Checks which element a touch reaches and which events follow, by building canvases in code,
 * sending touches or keys, and comparing the event log with an expected list. The log keeps
 * entries in the order they happen, so the lists check sequence as well as content. Cases in a
 * table share one scene, and the log is cleared before each case so that an earlier press can't
 * satisfy a later one. Positions are written in reference pixels, while raw touch events need
 * screen pixels.
 */
#include "InterfaceFixture.h"
#include "platform/input/KeyBindings.h"

#include <algorithm>

namespace cr::test {
namespace {

class PointerRoutingTest : public InterfaceFixture {
protected:
    // The names the click router heard.
    std::vector<std::string> Clicks() const {
        std::vector<std::string> clicks;
        for (const std::string& entry : log) {
            // Searching backwards from position 0 makes this a prefix test. The 6 characters cut
            // off are "click ", so "click Left" yields "Left", and down, drag, up and tap entries
            // are skipped.
            if (entry.rfind("click ", 0) == 0) {
                clicks.push_back(entry.substr(6));
            }
        }
        return clicks;
    }
};

TEST_F(PointerRoutingTest, TheTopmostEnabledRaycastTargetTakesThePress) {
    // Created first but sorted above everything else.
    GameObject& popup = AddCanvas("Popup", 1);
    AddButton(popup, "PopupButton", {200, 360}, {50, 50});

    GameObject& base = AddCanvas("Base");
    AddImage(base, "Backdrop", {640, 360}, {1280, 720});
    AddButton(base, "Left", {200, 360}, {200, 200});
    AddButton(base, "LeftLater", {300, 360}, {200, 200}); // a later sibling draws over Left
    // Parent spans x 490 to 790 and y 150 to 250. Child positions count from its lower left
    // corner, so Child is centred at (490 + 150, 150 + 50) = (640, 200) and Label at (720, 200).
    Button& parent = AddButton(base, "Parent", {640, 200}, {300, 100});
    AddButton(parent.gameObject(), "Child", {150, 50}, {100, 50});
    AddImage(parent.gameObject(), "Label", {230, 50}, {40, 40}); // no handlers: the press goes to Parent
    // Muted keeps its image enabled but is no raycast target, while Off has its image disabled. A
    // tap on either has to fall through to Backdrop.
    AddButton(base, "Muted", {1000, 200}, {100, 100}).gameObject().GetComponent<Image>()->SetRaycastTarget(false);
    AddButton(base, "Off", {1000, 500}, {100, 100}).gameObject().GetComponent<Image>()->SetEnabled(false);

    // Same sort order as Base, created after it: drawn over it.
    GameObject& sticker = AddCanvas("Stickers");
    AddButton(sticker, "Sticker", {760, 200}, {60, 60});

    struct Case {
        Vector2 point;
        std::string takes;
    };
    // The point (250, 360) is inside both Left (x 100 to 300) and LeftLater (x 200 to 400), so
    // sibling order decides. At (200, 360) PopupButton wins by its canvas's sort order, although
    // that canvas was created first.
    const std::vector<Case> cases = {
        {{150, 360}, "Left"},      {{250, 360}, "LeftLater"}, {{200, 360}, "PopupButton"}, {{640, 200}, "Child"},
        {{500, 200}, "Parent"},    {{720, 200}, "Parent"},    {{760, 200}, "Sticker"},     {{1000, 200}, "Backdrop"},
        {{1000, 500}, "Backdrop"}, {{640, 650}, "Backdrop"},
    };
    for (const Case& c : cases) {
        log.clear();
        Tap(c.point);
        EXPECT_EQ(Clicks(), std::vector<std::string>{c.takes}) << "tap at (" << c.point.x << ", " << c.point.y << ")";
    }
    log.clear();
    Tap({640, 200});
    EXPECT_EQ(log, (std::vector<std::string>{"down Child", "up Child", "tap Child", "click Child"}))
        << "pointer-down handlers, pointer-up handlers, click handlers, then the click router";
}

TEST_F(PointerRoutingTest, OnlyAReleaseOverTheElementThatTookThePressIsAClick) {
    GameObject& canvas = AddCanvas("Hud");
    Button& a = AddButton(canvas, "A", {200, 200}, {100, 100});
    AddButton(canvas, "B", {600, 200}, {100, 100});
    int onClick = 0;
    a.onClick.AddListener([&onClick] { ++onClick; });
    // A spans x 150 to 250 and B x 550 to 650, both at y 150 to 250, so (400, 600) hits neither.
    const Vector2 overA{200, 200}, overB{600, 200}, overNothing{400, 600};

    struct Case {
        const char* what;
        std::vector<std::pair<char, Vector2>> fingers; // 'd' down, 'm' move, 'u' up, 'c' cancel
        std::vector<std::string> expected;
        int clicks;
    };
    // The press ties the finger to A: drags and the up go to A even while the finger is over B,
    // which logs nothing. Leaving A on the way does no harm, since only the place of release
    // counts. A cancel still delivers the up, so a down is not left open, but no tap or click
    // follows.
    const std::vector<Case> cases = {
        {"released where pressed", {{'d', overA}, {'u', overA}}, {"down A", "up A", "tap A", "click A"}, 1},
        {"released elsewhere", {{'d', overA}, {'m', overB}, {'u', overB}}, {"down A", "drag A", "up A"}, 0},
        {"moved off and back",
         {{'d', overA}, {'m', overB}, {'m', overA}, {'u', overA}},
         {"down A", "drag A", "drag A", "up A", "tap A", "click A"},
         1},
        {"pressed on nothing, released on A", {{'d', overNothing}, {'m', overA}, {'u', overA}}, {}, 0},
        {"cancelled", {{'d', overA}, {'c', overA}}, {"down A", "up A"}, 0},
    };
    for (const Case& c : cases) {
        log.clear();
        onClick = 0;
        for (const auto& [kind, point] : c.fingers) {
            Vector2 screen = Canvas::ReferenceToScreen(point);
            // The finger id stays 1 for the whole sequence, which ties the moves and the release
            // to the press.
            Send(kind == 'd'   ? InputEvent::TouchDown(1, screen)
                 : kind == 'm' ? InputEvent::TouchMove(1, screen)
                 : kind == 'u' ? InputEvent::TouchUp(1, screen)
                               : InputEvent::TouchCancel(1));
        }
        EXPECT_EQ(log, c.expected) << c.what;
        EXPECT_EQ(onClick, c.clicks) << c.what;
    }
}

TEST_F(PointerRoutingTest, AHiddenCanvasTakesNoInput) {
    GameObject& base = AddCanvas("Base");
    AddButton(base, "Below", {640, 360}, {200, 100});
    AddButton(base, "Right", {1000, 360}, {200, 100});
    GameObject& panel = AddCanvas("Panel", 1);
    Button& cover = AddButton(panel, "Cover", {640, 360}, {200, 100});
    // A layer inside the panel's tree.
    RectTransform& innerElement = AddElement(panel, "Inner", {640, 360}, {1280, 720});
    // The nested canvas sorts by its own order, 2, not by the panel's 1. It is centred and 1280 by
    // 720, so positions inside it read the same as positions on the screen.
    Canvas& inner = innerElement.gameObject().AddComponent<Canvas>();
    inner.SetSortOrder(2);
    AddButton(innerElement.gameObject(), "InnerButton", {1000, 360}, {200, 100});

    Canvas& panelCanvas = *panel.GetComponent<Canvas>();
    struct Case {
        const char* what;
        std::function<void()> change;
        std::string atCentre;
        std::string atRight;
    };
    // Hiding the panel either way must also take the nested layer out of input, so "Right" answers
    // instead of "InnerButton". Switching off only the inner layer leaves "Cover" pressable.
    const std::vector<Case> cases = {
        {"all shown", [] {}, "Cover", "InnerButton"},
        {"panel switched off by its flag", [&] { panelCanvas.SetEnabled(false); }, "Below", "Right"},
        {"panel object deactivated", [&] { panel.SetActive(false); }, "Below", "Right"},
        {"inner layer switched off", [&] { inner.SetEnabled(false); }, "Cover", "Right"},
    };
    for (const Case& c : cases) {
        // Each change hides something and nothing undoes it afterwards, so the three switches are
        // restored before the next case.
        panelCanvas.SetEnabled(true);
        panel.SetActive(true);
        inner.SetEnabled(true);
        c.change();
        log.clear();
        Tap({640, 360});
        Tap({1000, 360});
        EXPECT_EQ(Clicks(), (std::vector<std::string>{c.atCentre, c.atRight})) << c.what;
    }

    // A finger on a layer that goes away before it lifts gets its up, never a click.
    panelCanvas.SetEnabled(true);
    log.clear();
    Down({640, 360});
    panelCanvas.SetEnabled(false);
    Up({640, 360});
    EXPECT_EQ(log, (std::vector<std::string>{"down Cover", "up Cover"}));

    // A button that is not interactable still covers what lies below, and clicks do nothing.
    panelCanvas.SetEnabled(true);
    cover.SetInteractable(false);
    int onClick = 0;
    cover.onClick.AddListener([&onClick] { ++onClick; });
    log.clear();
    Tap({640, 360});
    // The press is still handled as far as the tap; what drops out is the final "click" entry for
    // the router and the button's own onClick.
    EXPECT_EQ(log, (std::vector<std::string>{"down Cover", "up Cover", "tap Cover"}));
    EXPECT_EQ(onClick, 0);
}

TEST_F(PointerRoutingTest, TheBackKeyReachesTheClickRouterAsSystemBackButton) {
    Send(InputEvent::BackKey());
    EXPECT_EQ(Clicks(), std::vector<std::string>{"SystemBackButton"});
    // The key bound to "back" does the same, once per press (a held key repeating is one press).
    Input::Queue(InputEvent::KeyDown(KeyBindings::KeyFor("back")));
    // Both downs are queued before a single frame runs, with no key up between them, so they count
    // as one press.
    Input::Queue(InputEvent::KeyDown(KeyBindings::KeyFor("back")));
    RunFrames(1);
    Send(InputEvent::KeyUp(KeyBindings::KeyFor("back")));
    // The log is not cleared in this test: the first entry is from BackKey, the second from the
    // bound key.
    EXPECT_EQ(Clicks(), (std::vector<std::string>{"SystemBackButton", "SystemBackButton"}));
}

} // namespace
} // namespace cr::test
