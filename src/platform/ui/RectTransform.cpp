/*
 * Turns anchors, pivot and size delta into a local position on the object's Transform, and reads
 * the anchored position back as local position minus the anchor reference point. The anchored
 * position is never stored; reference_ and referenceParent_ record what the element was last
 * placed against, so that Conform can tell how far that point has moved since. The anchor and
 * pivot setters read the anchored position, change the fields, write the position back and then
 * call ConformChildren, which carries the change down the tree.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"

#include <algorithm>

namespace cr {

void RectTransform::Awake() {
    if (Graphic* found = gameObject().GetComponent<Graphic>()) {
        graphic_ = found->SelfRefAs<Graphic>();
    }
    if (Canvas* found = gameObject().GetComponent<Canvas>()) {
        canvas_ = found->SelfRefAs<Canvas>();
    }
    // Records the starting reference without moving the object, so a later Conform under the same
    // parent shifts it only by what changed since.
    std::optional<Rect> parentRect = ParentRect();
    Remember(parentRect ? &*parentRect : nullptr);
}

Graphic* RectTransform::graphic() const {
    return graphic_.Get();
}

std::optional<Rect> RectTransform::ParentRect() const {
    Transform* parent = transform().parent();
    if (!parent) {
        return std::nullopt;
    }
    GameObject& parentObject = parent->gameObject();
    // A parent's own RectTransform wins over its Canvas. On nullopt the callers take the local
    // position as the anchored one and the size delta as the whole size.
    if (const RectTransform* parentRect = parentObject.GetComponent<RectTransform>()) {
        return parentRect->rect();
    }
    if (parentObject.GetComponent<Canvas>()) {
        return Canvas::ScreenRect();
    }
    return std::nullopt;
}

Vector2 RectTransform::SizeIn(const Rect& parentRect) const {
    // With a parent 1280 wide, anchors 0 and 1 and a size delta of -40, the width is 1280 * 1 - 40
    // = 1240.
    return parentRect.size() * (anchorMax_ - anchorMin_) + sizeDelta_;
}

Vector2 RectTransform::AnchorReference(const Rect& parentRect) const {
    // With a parent from -640 to 640, anchors 0.25 and 0.75 and pivot 0, x is -640 + 1280 * 0.25 =
    // -320; pivot 0.5 gives 0.
    return parentRect.min + parentRect.size() * (anchorMin_ + (anchorMax_ - anchorMin_) * pivot_);
}

Vector2 RectTransform::size() const {
    std::optional<Rect> parentRect = ParentRect();
    return parentRect ? SizeIn(*parentRect) : sizeDelta_;
}

Rect RectTransform::rect() const {
    // Nothing is cached: size() asks for the parent's rect(), which asks its own parent, so a call
    // climbs the chain of RectTransforms.
    Vector2 extent = size();
    Vector2 min = -pivot_ * extent;
    return {min, min + extent};
}

Vector2 RectTransform::anchoredPosition() const {
    std::optional<Rect> parentRect = ParentRect();
    Vector2 local(transform().localPosition());
    return parentRect ? local - AnchorReference(*parentRect) : local;
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
    std::optional<Rect> parentRect = ParentRect();
    Vector2 local = parentRect ? AnchorReference(*parentRect) + position : position;
    transform().SetLocalPosition({local.x, local.y, transform().localPosition().z});
    // Must follow every placing: with an old reference_, the next Conform would add a shift that
    // this position already contains.
    Remember(parentRect ? &*parentRect : nullptr);
}

Vector3 RectTransform::anchoredPosition3D() const {
    Vector2 position = anchoredPosition();
    return {position.x, position.y, transform().localPosition().z};
}

void RectTransform::SetAnchoredPosition3D(const Vector3& position) {
    // Depth goes first, because SetAnchoredPosition keeps whatever z it finds.
    transform().SetLocalPosition({transform().localPosition().x, transform().localPosition().y, position.z});
    SetAnchoredPosition({position.x, position.y});
}

void RectTransform::SetAnchorMin(Vector2 anchor) {
    SetAnchors(anchor, anchorMax_);
}
void RectTransform::SetAnchorMax(Vector2 anchor) {
    SetAnchors(anchorMin_, anchor);
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    // Read before the fields change, since the reference point depends on the anchors; read later,
    // it would give a different offset.
    Vector2 position = anchoredPosition();
    if (min != anchorMin_ || max != anchorMax_) {
        ++shapeRevision_;
    }
    anchorMin_ = min;
    anchorMax_ = max;
    SetAnchoredPosition(position);
    ConformChildren();
}

void RectTransform::SetPivot(Vector2 pivot) {
    Vector2 position = anchoredPosition();
    if (pivot != pivot_) {
        ++shapeRevision_;
    }
    pivot_ = pivot;
    SetAnchoredPosition(position);
    ConformChildren();
}

void RectTransform::SetSizeDelta(Vector2 sizeDelta) {
    if (sizeDelta != sizeDelta_) {
        // The element's own reference point does not depend on the size delta, so its position
        // stays and only the children need conforming.
        ++shapeRevision_;
    }
    sizeDelta_ = sizeDelta;
    ConformChildren();
}

void RectTransform::SetSize(Vector2 size) {
    std::optional<Rect> parentRect = ParentRect();
    // For a target width of 1000 in a 1280 parent with anchors 0 and 1, the delta becomes 1000 -
    // 1280 = -280.
    Vector2 stretch = parentRect ? parentRect->size() * (anchorMax_ - anchorMin_) : Vector2(0, 0);
    SetSizeDelta(size - stretch);
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    Rect local = rect();
    const Transform& t = transform();
    corners[0] = t.TransformPoint({local.min.x, local.min.y, 0});
    corners[1] = t.TransformPoint({local.min.x, local.max.y, 0});
    corners[2] = t.TransformPoint({local.max.x, local.max.y, 0});
    corners[3] = t.TransformPoint({local.max.x, local.min.y, 0});
}

Rect RectTransform::worldRect() const {
    Vector3 corners[4];
    GetWorldCorners(corners);
    // Starts from a real corner, not from zero, so that the box does not stretch to the origin.
    // For a rotated element the box is larger than the element.
    Rect bounds{Vector2(corners[0]), Vector2(corners[0])};
    for (const Vector3& corner : corners) {
        bounds.min = glm::min(bounds.min, Vector2(corner));
        bounds.max = glm::max(bounds.max, Vector2(corner));
    }
    return bounds;
}

void RectTransform::SetParent(Transform* parent) {
    // Taken while the old parent is still in place, then applied against the new one.
    Vector2 position = anchoredPosition();
    transform().SetParent(parent, false);
    SetAnchoredPosition(position);
    ConformChildren();
}

void RectTransform::Remember(const Rect* parentRect) {
    Transform* parent = transform().parent();
    reference_ = parentRect ? AnchorReference(*parentRect) : Vector2(0, 0);
    if (!parent) {
        referenceParent_ = nullptr;
    } else if (referenceParent_.Get() != &parent->gameObject()) {
        referenceParent_ = parent->gameObject().SelfRef();
    }
}

void RectTransform::Conform(const Rect& parentRect, const GameObject& parentObject) {
    Vector2 reference = AnchorReference(parentRect);
    if (referenceParent_.Get() != &parentObject) {
        // Placed for the first time, or moved to this parent by Transform::SetParent: it stays
        // where it is, and its anchored position is read against the new parent from now on.
        referenceParent_ = parentObject.SelfRef();
        reference_ = reference;
        return;
    }
    // Adding the shift, rather than setting a position, keeps any move made since the last
    // placing. If a centred-pivot parent grows from 1280 to 1600 wide, a child anchored at its
    // left edge sees the reference go from -640 to -800 and moves by -160.
    if (reference != reference_) {
        Vector3 local = transform().localPosition();
        Vector2 shift = reference - reference_;
        transform().SetLocalPosition({local.x + shift.x, local.y + shift.y, local.z});
        reference_ = reference;
    }
}

void RectTransform::ConformChildren() {
    Rect own = rect();
    for (Transform* child : transform().children()) {
        if (RectTransform* element = child->gameObject().GetComponent<RectTransform>()) {
            element->Conform(own, gameObject());
            // Descends even when the child did not move, as its size may have changed with the
            // parent's. A child without a RectTransform is skipped with everything below it.
            element->ConformChildren();
        }
    }
}

} // namespace cr
