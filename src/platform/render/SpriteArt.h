#pragma once
#include "platform/render/PixelCanvas.h"

#include <functional>
#include <string>

namespace cr {

// The pictures of the interface, painted in code: a painter per sprite name (Sprite::name),
// registered once by the content at start-up. The interface renderer asks for a sprite's picture
// at the pixel size it is drawn at and keeps it until that size changes.
class SpriteArt {
public:
    // Paints the whole picture into the canvas it is given (any size; draw proportionally).
    using Painter = std::function<void(PixelCanvas&)>;

    // Adds or replaces the painter of `name`.
    static void Register(const std::string& name, Painter painter);
    static bool Has(const std::string& name);
    // The picture of `name` at width × height pixels; a transparent picture when no painter is
    // registered under that name.
    static PixelCanvas Paint(const std::string& name, int width, int height);
    // Forgets every painter (tests).
    static void Clear();
};

} // namespace cr
