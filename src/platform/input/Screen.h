#pragma once

namespace cr {

// The size of the game's drawing surface in pixels: the window's client area, or the
// --size of a headless or offscreen run (1280 × 720 unless told otherwise). Touch and mouse
// positions are screen pixels with the origin at the bottom-left corner and y up.
class Screen {
public:
    static constexpr int kDefaultWidth = 1280;
    static constexpr int kDefaultHeight = 720;

    static int width();
    static int height();
    // Set by the window when it opens or is resized, and by runners from --size. Sizes below one
    // pixel are a contract error.
    static void SetSize(int width, int height);
};

} // namespace cr
