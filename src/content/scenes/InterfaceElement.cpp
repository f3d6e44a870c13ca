/*
 * Makes one interface element as a child of the given parent, in the parent's scene.
 */
#include "content/scenes/InterfaceElement.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/RectTransform.h"

namespace cr {

RectTransform& InterfaceElement::Make(GameObject& parent, std::string name, Vector2 anchor, Vector2 offset,
                                      Vector2 size) {
    GameObject& object = parent.world().CreateObject(std::move(name), parent.scene());
    RectTransform& rect = object.AddComponent<RectTransform>();
    rect.SetParent(&parent.transform());
    // Both anchors are the same point, so the element does not stretch with its parent and the
    // size delta is its whole size.
    rect.SetAnchors(anchor, anchor);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(offset);
    return rect;
}

} // namespace cr
