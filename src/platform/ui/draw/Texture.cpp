#include "platform/ui/draw/Texture.h"

#include "platform/render/Gl.h"

#include <algorithm>

namespace cr {
namespace {

// Rows `top` up to `bottom` of a coverage picture `width` wide as premultiplied white RGBA8.
std::vector<std::uint8_t> WhiteOfCoverage(int width, int top, int bottom, const std::vector<std::uint8_t>& coverage) {
    const std::size_t first = static_cast<std::size_t>(top) * static_cast<std::size_t>(width);
    const std::size_t count = static_cast<std::size_t>(bottom - top) * static_cast<std::size_t>(width);
    std::vector<std::uint8_t> rgba(count * 4);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t c = coverage[first + i];
        rgba[i * 4] = rgba[i * 4 + 1] = rgba[i * 4 + 2] = rgba[i * 4 + 3] = c;
    }
    return rgba;
}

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

// A new texture bound to unit 0, linearly filtered and clamped at its edges, without pixels yet.
GlTexture NewBoundTexture() {
    GlTexture texture = GlTexture::Create();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture.name());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

} // namespace

GlTexture MakeInterfaceTexture(int width, int height, const std::vector<std::uint8_t>& rgba, bool premultiply) {
    GlTexture texture = NewBoundTexture();
    Upload(width, height, rgba, premultiply, true);
    return texture;
}

void UpdateInterfaceTexture(const GlTexture& texture, int width, int height, const std::vector<std::uint8_t>& rgba,
                            bool premultiply) {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture.name());
    Upload(width, height, rgba, premultiply, false);
}

GlTexture MakeCoverageTexture(int width, int height, const std::vector<std::uint8_t>& coverage) {
    GlTexture texture = NewBoundTexture();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    UpdateCoverageTexture(texture, width, 0, height, coverage);
    return texture;
}

void UpdateCoverageTexture(const GlTexture& texture, int width, int top, int bottom,
                           const std::vector<std::uint8_t>& coverage) {
    // A band of rows at a time: the white picture is never whole on this side.
    constexpr int kBandRows = 64;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture.name());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (int band = top; band < bottom; band += kBandRows) {
        const int end = std::min(bottom, band + kBandRows);
        const std::vector<std::uint8_t> rgba = WhiteOfCoverage(width, band, end, coverage);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, band, width, end - band, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    }
}

} // namespace cr
