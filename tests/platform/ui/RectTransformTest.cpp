/*
 * Checks where anchored elements end up when the screen, their parent or their own transform
 * changes. The tests build elements from anchors, pivot, size delta and anchored position, then
 * compare world rectangles with values worked out by hand in reference pixels, whose origin is the
 * lower left corner. After a screen change a frame is run before positions are read, while changes
 * to a parent are read back at once. Taps confirm that the pressable area moves along with the
 * rectangle.
 */
#include "InterfaceFixture.h"

#include <algorithm>

namespace cr::test {
namespace {

class RectTransformTest : public InterfaceFixture {
protected:
    // Builds a button from raw layout values, for cases that need anchors, pivot and stretching
    // set explicitly. The image gives presses something to hit.
    Button& AddAnchored(GameObject& parent, const std::string& name, Vector2 anchorMin, Vector2 anchorMax,
                        Vector2 pivot, Vector2 sizeDelta, Vector2 anchoredPosition) {
        GameObject& object = world().CreateObject(name);
        RectTransform& element = object.AddComponent<RectTransform>();
        element.SetParent(&parent.transform());
        element.SetAnchors(anchorMin, anchorMax);
        element.SetPivot(pivot);
        element.SetSizeDelta(sizeDelta);
        element.SetAnchoredPosition(anchoredPosition);
        object.AddComponent<Image>();
        return object.AddComponent<Button>();
    }
};

// Compares edges with a tolerance of 0.01, because reference sizes such as 2560 * 720 / 1080 =
// 1706.67 are not exact in floating point.
void ExpectRect(const Rect& actual, const Rect& expected, const std::string& what) {
    EXPECT_NEAR(actual.min.x, expected.min.x, 1e-2) << what;
    EXPECT_NEAR(actual.min.y, expected.min.y, 1e-2) << what;
    EXPECT_NEAR(actual.max.x, expected.max.x, 1e-2) << what;
    EXPECT_NEAR(actual.max.y, expected.max.y, 1e-2) << what;
}

TEST_F(RectTransformTest, AnchorsKeepElementsInPlaceOnAReferenceScreenThatFitsTheWindow) {
    GameObject& canvas = AddCanvas("Hud");
    // Pause button in the top-right corner, a bar along the bottom edge, a panel in the middle.
    Button& corner = AddAnchored(canvas, "Corner", {1, 1}, {1, 1}, {1, 1}, {100, 50}, {-20, -20});
    // With anchors at both ends of the bottom edge, the size delta is added to the anchored width:
    // 1280 - 40 = 1240, centred, gives x 20 to 1260. The pivot at the lower edge and the offset of
    // 10 give y 10 to 90.
    Button& bar = AddAnchored(canvas, "Bar", {0, 0}, {1, 0}, {0.5f, 0}, {-40, 80}, {0, 10});
    Button& middle = AddAnchored(canvas, "Middle", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {0, 0});

    struct Case {
        int width, height;
        Vector2 reference; // 1280 × 720 fitted inside, the rest of the screen's shape added
    };
    // The scale is the smaller of width / 1280 and height / 720, and the other axis gains the
    // rest. For 2560 x 1080 that is min(2, 1.5) = 1.5, so the reference is 1706.67 x 720. For 960
    // x 720 it is 0.75, giving 1280 x 960. The last case returns to the first size to show that
    // nothing from the earlier shapes sticks.
    const std::vector<Case> cases = {{1280, 720, {1280, 720}},
                                     {1920, 1080, {1280, 720}},
                                     {2560, 1080, {2560 * 720.0f / 1080, 720}},
                                     {960, 720, {1280, 960}},
                                     {1080, 2340, {1280, 2340 * 1280.0f / 1080}},
                                     {1280, 720, {1280, 720}}};
    for (const Case& c : cases) {
        Screen::SetSize(c.width, c.height);
        RunFrames(1);
        std::string what = std::to_string(c.width) + "x" + std::to_string(c.height);
        EXPECT_NEAR(Canvas::referenceSize().x, c.reference.x, 0.01f) << what;
        EXPECT_NEAR(Canvas::referenceSize().y, c.reference.y, 0.01f) << what;
        float w = c.reference.x;
        float h = c.reference.y;
        ExpectRect(corner.gameObject().GetComponent<RectTransform>()->worldRect(),
                   {{w - 120, h - 70}, {w - 20, h - 20}}, what + " corner");
        ExpectRect(bar.gameObject().GetComponent<RectTransform>()->worldRect(), {{20, 10}, {w - 20, 90}},
                   what + " bar");
        ExpectRect(middle.gameObject().GetComponent<RectTransform>()->worldRect(),
                   {{w / 2 - 100, h / 2 - 50}, {w / 2 + 100, h / 2 + 50}}, what + " middle");
        // The rectangle moves with the screen, but the stored offset from the anchor must not be
        // rewritten.
        EXPECT_EQ(corner.gameObject().GetComponent<RectTransform>()->anchoredPosition(), Vector2(-20, -20)) << what;
        // A finger on the screen pixel where the corner button is drawn presses it.
        log.clear();
        // This is the button's centre, halfway between w - 120 and w - 20 and between h - 70 and h
        // - 20.
        Tap({w - 70, h - 45});
        EXPECT_EQ(log.back(), "click Corner") << what;
    }
}

TEST_F(RectTransformTest, MovingTheObjectMovesTheElement) {
    GameObject& canvas = AddCanvas("Hud");
    Button& message = AddAnchored(canvas, "Message", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {300, 40}, {0, 0});
    RectTransform& element = *message.gameObject().GetComponent<RectTransform>();
    EXPECT_EQ(Vector2(message.transform().position()), Vector2(640, 360)) << "world positions are reference pixels";

    // What a tween of the object's height does: the anchored position and the pressable area follow.
    message.transform().SetPosition(message.transform().position() + Vector3(0, 300, 0));
    // The anchor is at the screen's centre, so moving from y 360 to 660 reads back as an offset of
    // 300.
    EXPECT_EQ(element.anchoredPosition(), Vector2(0, 300));
    log.clear();
    Tap({640, 360});
    Tap({640, 660});
    // The moved button covers y 640 to 680, so only the second tap can hit it. The count below
    // would catch a click from the first.
    EXPECT_EQ(log.back(), "click Message");
    EXPECT_EQ(std::count(log.begin(), log.end(), "click Message"), 1) << "the old place is empty";

    // A new screen shape keeps the anchored position the tween left.
    Screen::SetSize(2560, 1080);
    RunFrames(1);
    // The reference width is now 1706.67, so the centred anchor puts x at 853.33.
    EXPECT_NEAR(message.transform().position().x, 2560 * 720.0f / 1080 / 2, 1e-3);
    EXPECT_NEAR(element.anchoredPosition().y, 300, 1e-3);
}

TEST_F(RectTransformTest, ChildrenFollowTheirParentsRectangle) {
    GameObject& canvas = AddCanvas("Hud");
    Button& panel = AddAnchored(canvas, "Panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 300}, {0, 0});
    Button& close = AddAnchored(panel.gameObject(), "Close", {1, 1}, {1, 1}, {0.5f, 0.5f}, {40, 40}, {-30, -30});
    Button& fill = AddAnchored(panel.gameObject(), "Fill", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -20}, {0, 0});
    RectTransform& closeRect = *close.gameObject().GetComponent<RectTransform>();
    RectTransform& fillRect = *fill.gameObject().GetComponent<RectTransform>();
    // The panel spans x 440 to 840 and y 210 to 510. Close hangs from its top right corner: (840 -
    // 30, 510 - 30) = (810, 480). Fill takes the panel's size less 20 each way.
    EXPECT_EQ(closeRect.worldCenter(), Vector2(810, 480));
    EXPECT_EQ(fillRect.size(), Vector2(380, 280));

    // No frame runs before the checks, so the children's rectangles must be up to date as soon as
    // the parent is resized. The right edge moves from 840 to 940, and Close goes with it.
    panel.gameObject().GetComponent<RectTransform>()->SetSizeDelta({600, 300});
    EXPECT_EQ(closeRect.worldCenter(), Vector2(910, 480)) << "the corner button stays in the corner";
    EXPECT_EQ(closeRect.anchoredPosition(), Vector2(-30, -30));
    EXPECT_EQ(fillRect.size(), Vector2(580, 280)) << "a stretched child grows with its parent";

    // Moved to another parent, an element lands where its anchors say within it.
    Button& other = AddAnchored(canvas, "Other", {0, 0}, {0, 0}, {0, 0}, {200, 200}, {0, 0});
    closeRect.SetParent(&other.transform());
    // Other's top right corner is (200, 200), and the unchanged offset of -30 gives 170.
    // Reparenting keeps the anchored position, not the world position.
    EXPECT_EQ(closeRect.worldCenter(), Vector2(170, 170));
    EXPECT_EQ(closeRect.anchoredPosition(), Vector2(-30, -30));
}

TEST_F(RectTransformTest, ElementsHiddenWhileTheScreenChangedTakeTheirPlaceWhenShown) {
    // Frames where nothing that places an element changed skip the layout walk; each of these
    // changes, made after such quiet frames, must still bring the element to its anchors.
    GameObject& hud = AddCanvas("Hud");
    Button& corner = AddAnchored(hud, "Corner", {1, 1}, {1, 1}, {1, 1}, {100, 50}, {-20, -20});
    GameObject& popup = AddCanvas("Popup", 1);
    Button& inPopup = AddAnchored(popup, "InPopup", {1, 0}, {1, 0}, {1, 0}, {100, 50}, {-20, 20});
    RunFrames(3);
    // Both helpers return the top right corner, which each element's pivot and offset hold 20 from
    // the right edge.
    auto cornerAt = [&] { return corner.gameObject().GetComponent<RectTransform>()->worldRect().max; };
    auto popupAt = [&] { return inPopup.gameObject().GetComponent<RectTransform>()->worldRect().max; };
    EXPECT_EQ(cornerAt(), Vector2(1260, 700));

    // The two elements are hidden in different ways, one by its object and one by its canvas's
    // flag, because each way back has to trigger a layout.
    corner.gameObject().SetActive(false);
    popup.GetComponent<Canvas>()->SetEnabled(false);
    Screen::SetSize(2560, 1080); // reference 1706.67 × 720
    // These frames pass while both are hidden, so the size change is already old news when they
    // are shown. Showing them must itself bring the new place.
    RunFrames(3);
    corner.gameObject().SetActive(true);
    RunFrames(1);
    EXPECT_NEAR(cornerAt().x, 2560 * 720.0f / 1080 - 20, 1e-2) << "shown again on the wider screen";
    popup.GetComponent<Canvas>()->SetEnabled(true);
    RunFrames(1);
    EXPECT_NEAR(popupAt().x, 2560 * 720.0f / 1080 - 20, 1e-2) << "a canvas shown again on the wider screen";
}

} // namespace
} // namespace cr::test
