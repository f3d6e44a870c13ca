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
// The interface is laid out against a reference resolution of 1280 × 720, scaled to the
// screen's height: one reference pixel is Screen::height() / 720 screen pixels, and the
// reference width follows the screen's shape (1280 on a 16:9 screen). A canvas object without a
// RectTransform covers the whole screen: the layout keeps it centred on the screen, at world
// position (reference width / 2, 360), so its children's world positions are reference pixels
// from the bottom-left corner.
class Canvas : public Component {
public:
    static constexpr float kReferenceWidth = 1280;
    static constexpr float kReferenceHeight = 720;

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

    // Screen pixels per reference pixel.
    static float scaleFactor();
    // The screen in reference pixels: (Screen::width() / scaleFactor(), 720).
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
