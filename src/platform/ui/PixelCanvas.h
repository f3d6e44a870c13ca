#pragma once
#include "platform/core/Color.h"

#include <cstdint>
#include <vector>

namespace cr {

// A picture being painted in memory: width × height pixels, RGBA8 with straight (not
// premultiplied) alpha, top row first, transparent when made. Coordinates are pixels from the
// top-left corner, x to the right and y down; a pixel's centre is at (x + 0.5, y + 0.5).
// Shapes are painted over what is there (source-over blending), anti-aliased at their edges.
class PixelCanvas {
public:
    PixelCanvas(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<std::uint8_t>& rgba() const { return rgba_; }
    std::vector<std::uint8_t>& rgba() { return rgba_; }

    // Paints `color` over pixel (x, y) with `coverage` (0 … 1) of its opacity; pixels outside
    // the picture are ignored.
    void Blend(int x, int y, const Color& color, float coverage = 1);

private:
    int width_;
    int height_;
    std::vector<std::uint8_t> rgba_;
};

} // namespace cr
