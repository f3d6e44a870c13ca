#pragma once

namespace cr {

class PixelCanvas;

// The landscape cards of the level-selection details panel, one per theme, painted in code at
// whatever size they are shown and registered with SpriteArt under the names
// TextureArt::ThemeDetailsPictureOf gives: "ThemeDetailsDesert" (mesas and dunes under a hot
// sky), "ThemeDetailsSnow" (white peaks and pines under a cold sky) and
// "ThemeDetailsCountryside" (a patchwork of fields, trees and a church under a blue sky). Each
// card shows the line running away to its horizon, opaque over the whole picture.
class ThemeDetailsArt {
public:
    // Registers the cards above; calling it again replaces them with the same ones.
    static void RegisterAll();

    static void PaintDesert(PixelCanvas& canvas);
    static void PaintSnow(PixelCanvas& canvas);
    static void PaintCountryside(PixelCanvas& canvas);
};

} // namespace cr
