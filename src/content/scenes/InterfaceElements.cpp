/*
 * Builds interface elements in layers: Element makes the bare rectangle, and Label and
 * PictureElement each call it and add one component to its object. They return that component,
 * from which a caller reaches the object through gameObject().
 */
#include "content/scenes/InterfaceElements.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <memory>

namespace cr {

SpriteRef InterfaceElements::Picture(const char* name) {
    // Each call makes a new Sprite that holds just the name, so two calls with one name give two
    // separate objects.
    return std::make_shared<const Sprite>(Sprite{name});
}

RectTransform& InterfaceElements::Element(GameObject& parent, std::string name, Vector2 anchor, Vector2 offset,
                                          Vector2 size) {
    GameObject& object = parent.world().CreateObject(std::move(name), parent.scene());
    RectTransform& rect = object.AddComponent<RectTransform>();
    rect.SetParent(&parent.transform());
    // With both anchors on one point the size delta below is the element's full size, whatever the
    // parent measures.
    rect.SetAnchors(anchor, anchor);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(offset);
    return rect;
}

Text& InterfaceElements::Label(GameObject& parent, std::string name, Vector2 anchor, Vector2 offset, Vector2 size,
                               int fontSize, const Color& color, TextAlignment alignment, const std::string& words) {
    Text& text = Element(parent, std::move(name), anchor, offset, size).gameObject().AddComponent<Text>();
    text.SetFontSize(fontSize);
    text.SetAlignment(alignment);
    text.SetColor(color);
    text.SetRaycastTarget(false);
    if (!words.empty()) {
        // Tracing goes off before the words are set, so the setting already holds when they
        // arrive. With empty `words` neither call runs.
        text.SetTraced(false);
        text.SetText(words);
    }
    return text;
}

Image& InterfaceElements::PictureElement(GameObject& parent, std::string name, Vector2 anchor, Vector2 offset,
                                         Vector2 size, const char* sprite) {
    Image& image = Element(parent, std::move(name), anchor, offset, size).gameObject().AddComponent<Image>();
    image.SetSprite(Picture(sprite));
    return image;
}

} // namespace cr
