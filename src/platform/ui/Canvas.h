#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/Rect.h"

#include <cstdint>
#include <vector>

namespace cr {

// A drawing layer of the interface: its object and the descendants with a RectTransform are
// drawn together and take fingers together. Switch a layer on and off as a whole by activating
// its object or by enabling this component.
//
// Layers draw in sort order (higher on top), layers of equal order in the order they were
// created; within a layer, later siblings draw over earlier ones and children over their
// parents. A canvas inside another canvas's tree is its own layer, shown only while every
// canvas above it is shown too.
//
// The interface is laid out against a reference resolution of 1280 × 720 that always fits
// inside the screen: one reference pixel is scaleFactor() screen pixels, the smaller of
// Screen::width() / 1280 and Screen::height() / 720, times the player's interface scale. The
// reference screen keeps the screen's shape, so it is 1280 × 720 on a 16:9 screen, wider on a
// wider one (2340 × 1080: 1560 × 720) and taller on a narrower one (1024 × 768: 1280 × 960;
// 1080 × 2340 in portrait: 1280 × 2773). Fitting by the shorter side, rather than blending the
// width and height matches, is what lets every layout be drawn for 1280 × 720 alone: a blend
// gives bigger controls in portrait but a reference screen narrower than 1280, where a row laid
// out for 1280 runs into itself; a player who wants bigger controls sets the interface scale.
//
// The interface scale ("interface.scale" of the settings, 1 = 100 %, 0.75 … 2, read at every
// layout so that a change applies at once; the settings refuse a value outside the range) makes the reference screen smaller, down to kMinimumReferenceWidth ×
// kMinimumReferenceHeight: the least the game's layouts need, so past that the scale stops
// growing instead of pushing controls into each other or off the screen. Layouts keep
// kSafeMargin between their elements and the screen's edges, and anchor them to the edge or
// corner they belong to, so extra width or height opens up between them.
//
// A canvas object without a RectTransform covers the whole screen: the layout keeps it centred
// on the screen, at world position referenceSize() / 2, so its children's world positions are
// reference pixels from the bottom-left corner.
class Canvas : public Component {
public:
    static constexpr float kReferenceWidth = 1280;
    static constexpr float kReferenceHeight = 720;
    // The smallest reference screen any layout is squeezed into (reference pixels): what the
    // gameplay screen's two thumb columns, the message line's band between them and the tallest
    // panel need.
    static constexpr float kMinimumReferenceWidth = 980;
    static constexpr float kMinimumReferenceHeight = 560;
    // Reference pixels a layout keeps free along every edge of the screen.
    static constexpr float kSafeMargin = 16;
    // The range of the interface scale setting, and its key.
    static constexpr float kMinimumInterfaceScale = 0.75f;
    static constexpr float kMaximumInterfaceScale = 2.0f;
    static constexpr const char* kInterfaceScaleSetting = "interface.scale";

    Canvas();
    ~Canvas() override;
    void Awake() override;

    int sortOrder() const { return sortOrder_; }
    void SetSortOrder(int order) { sortOrder_ = order; }
    // Drawn and taking fingers: enabled, its object active in a live scene, and every canvas
    // above it shown.
    bool isShown() const;

    // The nearest canvas on `object` or above it, or null.
    static Canvas* Of(const GameObject& object);
    // The shown canvases of the current world, bottom layer first.
    static void CollectShown(std::vector<Canvas*>& out);

    // Screen pixels per reference pixel: the fit of 1280 × 720 in the screen times
    // interfaceScale(), but never so large that the reference screen is smaller than the minimum.
    static float scaleFactor();
    // The interface scale setting (1 without settings), kept inside its range.
    static float interfaceScale();
    // The screen in reference pixels: Screen::width() and Screen::height() / scaleFactor(); at
    // least 1280 × 720 in one direction at interface scale 1, and never below the minimum.
    static Vector2 referenceSize();
    static Vector2 ScreenToReference(Vector2 screenPoint) { return screenPoint / scaleFactor(); }
    static Vector2 ReferenceToScreen(Vector2 referencePoint) { return referencePoint * scaleFactor(); }
    // A screen-covering canvas's rectangle in its own local space (centred on its position).
    static Rect ScreenRect();

private:
    int sortOrder_ = 0;
    std::uint64_t creation_ = 0; // creation order among canvases, for layers of equal sort order
};

} // namespace cr
