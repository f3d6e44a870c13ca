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
        glGenerateMipmap(GL_TEXTURE_2D);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    return texture;
}

} // namespace

NamedTextures::NamedTextures() {
    const std::uint8_t white[4] = {255, 255, 255, 255};
    white_ = MakeTexture(1, 1, white, false);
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
