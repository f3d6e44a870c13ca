#include "platform/ui/draw/Texture.h"
#include "platform/render/GlContext.h"

#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

namespace cr {
namespace {

// A picture `width` wide and `height` tall whose every texel differs from its neighbours, with
// alpha from fully clear to opaque down the rows.
std::vector<std::uint8_t> Picture(int width, int height, int seed) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint8_t* texel = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
            texel[0] = static_cast<std::uint8_t>(seed + 7 * x + 3 * y);
            texel[1] = static_cast<std::uint8_t>(seed + 255 - y);
            texel[2] = static_cast<std::uint8_t>(seed * 5 + x * y);
            texel[3] = static_cast<std::uint8_t>(y * 255 / (height - 1));
        }
    }
    return rgba;
}

std::vector<std::uint8_t> Premultiplied(std::vector<std::uint8_t> rgba) {
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        for (std::size_t c = 0; c < 3; ++c) {
            rgba[i + c] = static_cast<std::uint8_t>((rgba[i + c] * rgba[i + 3] + 127) / 255);
        }
    }
    return rgba;
}

std::vector<std::uint8_t> TexelsOf(const GlTexture& texture, int width, int height) {
    std::vector<std::uint8_t> texels(static_cast<std::size_t>(width) * height * 4);
    glBindTexture(GL_TEXTURE_2D, texture.name());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    return texels;
}

// Pictures reach their textures whole and in place, premultiplied or as they are, when made and
// when replaced: taller pictures are converted a band of rows at a time, so the sizes include one
// band, a band and a part, and an odd width.
TEST(InterfaceTextureTest, PicturesArriveWholeAndInPlace) {
    std::string error;
    std::unique_ptr<GlContext> context = GlContext::Create(16, 16, true, error);
    if (!context) {
        GTEST_SKIP() << "no OpenGL context can be made here: " << error;
    }
    const struct { int width, height; } sizes[] = {{4, 64}, {3, 150}, {130, 65}};
    for (const auto& size : sizes) {
        for (bool premultiply : {true, false}) {
            SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height) +
                         (premultiply ? " premultiplied" : " straight"));
            const std::vector<std::uint8_t> first = Picture(size.width, size.height, 1);
            GlTexture texture = MakeInterfaceTexture(size.width, size.height, first, premultiply);
            EXPECT_EQ(TexelsOf(texture, size.width, size.height), premultiply ? Premultiplied(first) : first);
            const std::vector<std::uint8_t> second = Picture(size.width, size.height, 40);
            UpdateInterfaceTexture(texture, size.width, size.height, second, premultiply);
            EXPECT_EQ(TexelsOf(texture, size.width, size.height), premultiply ? Premultiplied(second) : second);
        }
    }
}

} // namespace
} // namespace cr
