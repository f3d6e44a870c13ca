#include "platform/net/PictureDecoder.h"

// The decoder itself comes from the system's stb library.
#include <stb_image.h>

#include <cstdint>
#include <limits>

namespace cr {

namespace {

// A PNM file's header numbers (width, height, largest value) each have at most 9 digits: the
// system decoder reads longer ones into an int that overflows. Other files pass.
bool PnmHeaderNumbersFit(std::string_view bytes) {
    if (bytes.size() < 2 || bytes[0] != 'P' || (bytes[1] != '5' && bytes[1] != '6')) {
        return true;
    }
    std::size_t at = 2;
    for (int number = 0; number < 3; ++number) {
        // Blanks and "#" comments to the end of their line, as the decoder skips them.
        while (at < bytes.size()) {
            const char c = bytes[at];
            if (c == ' ' || (c >= '\t' && c <= '\r')) {
                ++at;
            } else if (c == '#') {
                while (at < bytes.size() && bytes[at] != '\n' && bytes[at] != '\r') {
                    ++at;
                }
            } else {
                break;
            }
        }
        std::size_t digits = 0;
        while (at < bytes.size() && bytes[at] >= '0' && bytes[at] <= '9') {
            ++at;
            if (++digits > 9) {
                return false;
            }
        }
    }
    return true;
}

// Every chunk of a PNG file up to its end chunk lies inside the file: the system decoder
// reserves a data chunk's claimed length before reading it, so 100 bytes claiming a 2 GB chunk
// would take 2 GB. Bytes after the end chunk are not read; other files pass.
bool PngChunksFit(std::string_view bytes) {
    constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);
    if (bytes.substr(0, kSignature.size()) != kSignature) {
        return true;
    }
    std::size_t at = kSignature.size();
    while (bytes.size() - at >= 8) {
        const auto byte = [&](std::size_t i) {
            return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i]));
        };
        const std::uint64_t length = byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
        const std::uint64_t chunk = 8 + length + 4; // length, type, data, check sum
        if (chunk > bytes.size() - at) {
            return false;
        }
        if (bytes.substr(at + 4, 4) == "IEND") {
            return true;
        }
        at += static_cast<std::size_t>(chunk);
    }
    return true;
}

} // namespace

PictureDecoder PictureDecoder::Decode(std::string_view bytes, std::size_t maxPixels) {
    PictureDecoder picture;
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        picture.error = "picture of " + std::to_string(bytes.size()) + " bytes cannot be read";
        return picture;
    }
    if (!PnmHeaderNumbersFit(bytes)) {
        picture.error = "not a picture: PNM header number too long";
        return picture;
    }
    if (!PngChunksFit(bytes)) {
        picture.error = "not a picture: PNG chunk longer than the file";
        return picture;
    }
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());
    int width = 0;
    int height = 0;
    int channels = 0;
    if (!stbi_info_from_memory(data, length, &width, &height, &channels)) {
        picture.error = std::string("not a picture: ") + stbi_failure_reason();
        return picture;
    }
    if (width > kMaxSide || height > kMaxSide) {
        picture.error = "picture " + std::to_string(width) + " x " + std::to_string(height) + " is over the cap of " +
                        std::to_string(kMaxSide) + " pixels a side";
        return picture;
    }
    if (width <= 0 || height <= 0 || static_cast<std::size_t>(width) > maxPixels / static_cast<std::size_t>(height)) {
        picture.error = "picture " + std::to_string(width) + " x " + std::to_string(height) + " is over the cap of " +
                        std::to_string(maxPixels) + " pixels";
        return picture;
    }
    // Decoded in the file's own channels and widened to RGBA here: the decoder's own channel
    // conversion writes a buffer too small for 16-bit PNM files.
    stbi_uc* pixels = stbi_load_from_memory(data, length, &width, &height, &channels, 0);
    if (!pixels) {
        picture.error = std::string("broken picture: ") + stbi_failure_reason();
        return picture;
    }
    if (channels < 1 || channels > 4) {
        stbi_image_free(pixels);
        picture.error = "picture with " + std::to_string(channels) + " channels cannot be read";
        return picture;
    }
    picture.width = width;
    picture.height = height;
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    picture.rgba.resize(count * 4);
    const std::size_t stride = static_cast<std::size_t>(channels);
    for (std::size_t i = 0; i < count; ++i) {
        const stbi_uc* in = pixels + i * stride;
        std::uint8_t* out = picture.rgba.data() + i * 4;
        const bool grey = channels <= 2;
        out[0] = in[0];
        out[1] = grey ? in[0] : in[1];
        out[2] = grey ? in[0] : in[2];
        out[3] = channels == 2 ? in[1] : channels == 4 ? in[3] : 255;
    }
    stbi_image_free(pixels);
    picture.ok = true;
    return picture;
}

} // namespace cr
