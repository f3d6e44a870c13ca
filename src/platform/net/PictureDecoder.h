#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace cr {

// A downloaded picture (PNG, JPEG, GIF, BMP, …) turned into 8-bit RGBA pixels, top row first.
// The picture's size is read from its header before anything is decoded, so a small file that
// claims a huge picture is refused without allocating its pixels. The bytes are bounded by whoever
// fetched them (the promotion list's promotion.max_bytes).
struct PictureDecoder {
    // The widest or tallest picture taken, pixels: the largest texture the renderer makes.
    static constexpr int kMaxSide = 16384;

    bool ok = false;
    std::string error; // "picture 40000 x 40000 is over the cap of 4194304 pixels"
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba; // width * height * 4 bytes

    // Refuses, with `error` saying why, bytes that are not a picture, a picture over kMaxSide a side
    // or over `maxPixels` (width × height), and one whose data is broken.
    static PictureDecoder Decode(std::string_view bytes, std::size_t maxPixels);
};

} // namespace cr
