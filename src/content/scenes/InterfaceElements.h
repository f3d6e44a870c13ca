#pragma once
#include "platform/core/Color.h"
#include "platform/core/Math.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

#include <string>

namespace cr {

class GameObject;
class Image;
class RectTransform;

// The pieces every screen's interface is laid out from, in reference pixels: an element is a
// rectangle of `size` whose centre lies `offset` from `anchor` of its parent's rectangle
// (fractions: (0, 0) bottom-left, (1, 1) top-right).
class InterfaceElements {
public:
    // A picture by its registered name (InterfaceArt).
    static SpriteRef Picture(const char* name);

    // An empty element named `name` under `parent`.
    static RectTransform& Element(GameObject& parent, std::string name, Vector2 anchor, Vector2 offset, Vector2 size);

    // A text no finger can press (presses fall through to what lies below). With `words` it is a
    // fixed caption (untraced); without, a read-out the screen fills (traced).
    static Text& Label(GameObject& parent, std::string name, Vector2 anchor, Vector2 offset, Vector2 size, int fontSize,
                       const Color& color, TextAlignment alignment, const std::string& words = "");

    // A picture element showing `sprite`.
    static Image& PictureElement(GameObject& parent, std::string name, Vector2 anchor, Vector2 offset, Vector2 size,
                                 const char* sprite);
};

} // namespace cr
