/*
 * Blends one pixel at a time into a straight-alpha RGBA8 buffer, so colours are weighted by alpha
 * and then divided by the resulting alpha.
 */
#include "platform/ui/PixelCanvas.h"

#include <algorithm>
#include <cmath>

namespace cr {

// Negative sizes become 0, and both sizes are widened before multiplying, so the byte count is not
// computed in int.
PixelCanvas::PixelCanvas(int width, int height)
    : width_(std::max(width, 0)), height_(std::max(height, 0)),
      rgba_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4, 0) {}

void PixelCanvas::Blend(int x, int y, const Color& color, float coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return;
    }
    float alpha = std::clamp(color.a * coverage, 0.0f, 1.0f);
    if (alpha <= 0) {
        return;
    }
    std::uint8_t* pixel = &rgba_[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4];
    float below = pixel[3] / 255.0f;
    float out = alpha + below * (1 - alpha);
    const float source[3] = {color.r, color.g, color.b};
    for (int c = 0; c < 3; ++c) {
        float under = pixel[c] / 255.0f;
        // Half-opaque white over opaque black: alpha 0.5, below 1, out 1, value 0.5, stored as
        // 128.
        float value = out > 0 ? (std::clamp(source[c], 0.0f, 1.0f) * alpha + under * below * (1 - alpha)) / out : 0;
        pixel[c] = static_cast<std::uint8_t>(std::lround(value * 255));
    }
    pixel[3] = static_cast<std::uint8_t>(std::lround(out * 255));
}

} // namespace cr
