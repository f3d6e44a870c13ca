#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace cr {

// A picture that images show, made once by the content and shared by every image showing it
// (keep it in a std::shared_ptr<const Sprite>). Images compare sprites by identity.
struct Sprite {
    std::string name; // for logs and tests, e.g. "SoundOn"
    // A picture made while the game runs (a downloaded one) carries its pixels: 8-bit RGBA, top
    // row first, width * height * 4 bytes. Art drawn by name has none.
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba{};
    float pivotX = 0.5f; // the picture's centre point, in fractions of its size
    float pivotY = 0.5f;
    float pixelsPerUnit = 100; // picture pixels per scene unit
};

using SpriteRef = std::shared_ptr<const Sprite>;

} // namespace cr
