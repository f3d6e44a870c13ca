#include "platform/render/NamedTextures.h"

#include "platform/core/Log.h"
#include "platform/render/PixelCanvas.h"
#include "platform/render/SpriteArt.h"

#include "platform/render/Gl.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace cr {
namespace {

// The picture at half its width and height (each at least 1), every texel the mean of the 2 × 2
// it covers, rounded: the next level of a mipmap chain.
std::vector<std::uint8_t> HalfSize(const std::uint8_t* rgba, int width, int height) {
    const int halfWidth = std::max(1, width / 2);
    const int halfHeight = std::max(1, height / 2);
    std::vector<std::uint8_t> half(static_cast<std::size_t>(halfWidth) * halfHeight * 4);
    auto at = [&](int x, int y, int channel) {
        return static_cast<unsigned>(
            rgba[(static_cast<std::size_t>(std::min(y, height - 1)) * width + std::min(x, width - 1)) * 4 + channel]);
    };
    for (int y = 0; y < halfHeight; ++y) {
        for (int x = 0; x < halfWidth; ++x) {
            for (int channel = 0; channel < 4; ++channel) {
                const unsigned sum = at(2 * x, 2 * y, channel) + at(2 * x + 1, 2 * y, channel) +
                                     at(2 * x, 2 * y + 1, channel) + at(2 * x + 1, 2 * y + 1, channel);
                half[(static_cast<std::size_t>(y) * halfWidth + x) * 4 + channel] =
                    static_cast<std::uint8_t>((sum + 2) / 4);
            }
        }
    }
    return half;
}

// With `mipmaps`, the whole chain down to 1 × 1 is made here and uploaded level by level: the
// driver's own generation runs shaders, which a software renderer must first compile, and that
// delayed the first frame of a level by about 80 ms.
GlTexture MakeTexture(int width, int height, const std::uint8_t* rgba, bool mipmaps) {
    GlTexture texture = GlTexture::Create();
    glBindTexture(GL_TEXTURE_2D, texture.name());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
    if (mipmaps) {
        std::vector<std::uint8_t> level;
        const std::uint8_t* above = rgba;
        for (int index = 1; width > 1 || height > 1; ++index) {
            level = HalfSize(above, width, height);
            width = std::max(1, width / 2);
            height = std::max(1, height / 2);
            glTexImage2D(GL_TEXTURE_2D, index, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, level.data());
            above = level.data();
        }
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    return texture;
}

} // namespace

NamedTextures::NamedTextures() {
    // Made as the pictures are (repeating, mip-mapped, a power of two wide and high, more than one
    // level), so that a software renderer draws surfaces with it through the program it compiled
    // for the pictures instead of compiling one of its own (a 1 × 1 texture has one level only).
    std::vector<std::uint8_t> white(2 * 2 * 4, 255);
    white_ = MakeTexture(2, 2, white.data(), true);
}

unsigned NamedTextures::TextureOf(const std::string& name) {
    if (name.empty()) {
        return white_.name();
    }
    auto found = textures_.find(name);
    if (found == textures_.end()) {
        GlTexture texture;
        if (SpriteArt::Has(name)) {
            // The canvas's top row is the picture's top: v = 1.
            PixelCanvas canvas = SpriteArt::Paint(name, kSize, kSize);
            std::vector<std::uint8_t> bottomUp(canvas.rgba().size());
            const std::size_t row = static_cast<std::size_t>(kSize) * 4;
            for (int y = 0; y < kSize; ++y) {
                std::copy_n(canvas.rgba().begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(y)), row,
                            bottomUp.begin() +
                                static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(kSize - 1 - y)));
            }
            texture = MakeTexture(kSize, kSize, bottomUp.data(), true);
        } else {
            Log::Warning("render", "no picture is painted under the texture name \"" + name +
                                       "\"; its materials show their colour alone");
        }
        found = textures_.emplace(name, std::move(texture)).first;
    }
    return found->second ? found->second.name() : white_.name();
}

} // namespace cr
