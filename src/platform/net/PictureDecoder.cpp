#include "platform/net/PictureDecoder.h"

// The decoder itself comes from the system's stb library.
#include <stb_image.h>

#include <limits>

namespace cr {

PictureDecoder PictureDecoder::Decode(std::string_view bytes, std::size_t maxPixels) {
    PictureDecoder picture;
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        picture.error = "picture of " + std::to_string(bytes.size()) + " bytes cannot be read";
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
    stbi_uc* pixels = stbi_load_from_memory(data, length, &width, &height, &channels, 4);
    if (!pixels) {
        picture.error = std::string("broken picture: ") + stbi_failure_reason();
        return picture;
    }
    picture.width = width;
    picture.height = height;
    picture.rgba.assign(pixels, pixels + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    stbi_image_free(pixels);
    picture.ok = true;
    return picture;
}

} // namespace cr
