#include "platform/ui/draw/Texture.h"

#include "platform/render/Gl.h"

namespace cr {
namespace {

void Upload(int width, int height, const std::vector<std::uint8_t>& rgba, bool premultiply, bool create) {
    const std::vector<std::uint8_t>* pixels = &rgba;
    std::vector<std::uint8_t> converted;
    if (premultiply) {
        converted = rgba;
        for (std::size_t i = 0; i + 3 < converted.size(); i += 4) {
            const unsigned alpha = converted[i + 3];
            for (std::size_t c = 0; c < 3; ++c) {
                converted[i + c] = static_cast<std::uint8_t>((converted[i + c] * alpha + 127) / 255);
            }
        }
        pixels = &converted;
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (create) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels->data());
    } else {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels->data());
    }
}

} // namespace

GlTexture MakeInterfaceTexture(int width, int height, const std::vector<std::uint8_t>& rgba, bool premultiply) {
    GlTexture texture = GlTexture::Create();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture.name());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    Upload(width, height, rgba, premultiply, true);
    return texture;
}

void UpdateInterfaceTexture(const GlTexture& texture, int width, int height, const std::vector<std::uint8_t>& rgba,
                            bool premultiply) {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture.name());
    Upload(width, height, rgba, premultiply, false);
}

} // namespace cr
