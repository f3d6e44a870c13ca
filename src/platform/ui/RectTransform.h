#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/Rect.h"

#include <cstdint>
#include <optional>

namespace cr {

class Canvas;
class Graphic;

// The rectangle of an interface element, laid out against its parent's rectangle: a pair of
// anchors (fractions 0 … 1 of the parent's width and height), a pivot (fraction of its own
// size), a size delta and an anchored position, all in reference pixels (the 1280 × 720 units
// of the interface, y up).
//
// - size = parent size × (anchorMax − anchorMin) + sizeDelta;
// - the anchor reference point is the point of the parent's rectangle at
//   anchorMin + (anchorMax − anchorMin) × pivot;
// - anchoredPosition is the pivot's offset from that point.
//
// The element's place IS its GameObject's Transform: the anchored position is read from and
// written to the local position, so a tween that moves the object moves the element and its
// anchored position reads the new place. When the parent's rectangle changes (a new screen
// size, a parent resized) the layout moves the element so that its anchored position stays.
// Defaults: anchors and pivot (0.5, 0.5), size delta (100, 100), anchored position (0, 0).
//
// Every object of an interface tree carries one: the tree is a Canvas's object and its
// descendants that have a RectTransform; a child without one is not part of the interface.
class RectTransform : public Component {
public:
    void Awake() override;

    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    // Each setter keeps the anchored position and moves the children as their anchors say.
    void SetAnchorMin(Vector2 anchor);
    void SetAnchorMax(Vector2 anchor);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 pivot);
    void SetSizeDelta(Vector2 sizeDelta);
    // Sets the size delta so that the element is `size` across with its current anchors.
    void SetSize(Vector2 size);

    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 position);
    // The anchored position with the local z (depth within the canvas, no effect on layout).
    Vector3 anchoredPosition3D() const;
    void SetAnchoredPosition3D(const Vector3& position);

    // The element's size and its rectangle in its own local space (min = −pivot × size).
    Vector2 size() const;
    Rect rect() const;
    // Corners in world space: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vector3 corners[4]) const;
    // The world rectangle around the corners (reference pixels) and its centre.
    Rect worldRect() const;
    Vector2 worldCenter() const { return worldRect().center(); }

    // Moves the element under `parent` (null: a root), keeping its anchors, size delta and
    // anchored position, so it lands where its anchors say within the new parent. (A plain
    // Transform::SetParent keeps the world position instead, as for any object.)
    void SetParent(Transform* parent);

    // The graphic on this element's object, if any (one per element).
    Graphic* graphic() const;

    // Grows by one whenever any element's anchors, pivot or size delta take a new value: with
    // World::hierarchyRevision() and the screen unchanged too, every rectangle is as it was.
    static std::uint64_t shapeRevision() { return shapeRevision_; }

private:
    friend class Graphic;
    friend class Canvas;
    friend class InterfaceLayout;

    // The parent's rectangle in the parent's local space: its RectTransform's, or the screen of a
    // canvas without one; nullopt when the parent is not part of an interface.
    std::optional<Rect> ParentRect() const;
    Vector2 SizeIn(const Rect& parentRect) const;
    Vector2 AnchorReference(const Rect& parentRect) const;
    // Keeps the anchored position against a parent rectangle that may have changed since the
    // element was last placed; an element that was moved to another parent keeps its place.
    void Conform(const Rect& parentRect, const GameObject& parentObject);
    // Conforms every descendant to this element's current rectangle.
    void ConformChildren();
    void Remember(const Rect* parentRect);

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100, 100};
    Vector2 reference_{0, 0};         // anchor reference point the local position was last placed against
    Ref<GameObject> referenceParent_; // the parent it was placed under; null before the first placing
    Ref<Graphic> graphic_;            // set by the graphic on this object
    Ref<Canvas> canvas_;              // set by a canvas on this object
    static inline std::uint64_t shapeRevision_ = 0;
};

} // namespace cr
