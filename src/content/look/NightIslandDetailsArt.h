#pragma once

namespace cr {

class PixelCanvas;

// The night island's card for the level-selection details panel, registered with SpriteArt as
// "ThemeDetailsNightIsland": a landscape picture at whatever size it is drawn — a blue-black
// sky with stars and a haloed moon, the moon's path on a dark sea, a green island with a row of
// houses whose windows are lit, and a train on the shore line throwing its head-light ahead.
class NightIslandDetailsArt {
public:
    static constexpr const char* kSpriteName = "ThemeDetailsNightIsland";

    // Registers the painter (replacing an earlier one of the name).
    static void Register();
    static void Paint(PixelCanvas& canvas);
};

} // namespace cr
