// Fuzz target: a downloaded promotion picture through the decoder under the start-up scene's
// pixel cap. Any bytes must be refused with a reason or give exactly width × height RGBA pixels
// within the cap.
#include "platform/net/PictureDecoder.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr std::size_t kMaxPixels = std::size_t{1} << 22; // the defaults' promotion.max_picture_pixels
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const cr::PictureDecoder picture = cr::PictureDecoder::Decode(bytes, kMaxPixels);
    if (picture.ok) {
        const std::size_t pixels = static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height);
        if (picture.width <= 0 || picture.height <= 0 || pixels > kMaxPixels || picture.rgba.size() != pixels * 4) {
            std::abort();
        }
    } else if (picture.error.empty()) {
        std::abort();
    }
    return 0;
}
