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

// Rows a coverage or premultiplied picture is converted and uploaded in: the converted copy is
// never whole on this side (a full-screen picture's copy was 3.7 MB on top of the picture and
// its texture, at the moment of a level run's peak memory).
constexpr int kBandRows = 64;

void Upload(int width, int height, const std::vector<std::uint8_t>& rgba, bool premultiply, bool create) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (!premultiply) {
        if (create) {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        } else {
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        }
        return;
    }
    if (create) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    }
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> band;
    for (int top = 0; top < height; top += kBandRows) {
        const int bottom = std::min(height, top + kBandRows);
        const auto first = static_cast<std::ptrdiff_t>(rowBytes * static_cast<std::size_t>(top));
        const auto last = static_cast<std::ptrdiff_t>(rowBytes * static_cast<std::size_t>(bottom));
        band.assign(rgba.begin() + first, rgba.begin() + last);
        for (std::size_t i = 0; i + 3 < band.size(); i += 4) {
            const unsigned alpha = band[i + 3];
            for (std::size_t c = 0; c < 3; ++c) {
                band[i + c] = static_cast<std::uint8_t>((band[i + c] * alpha + 127) / 255);
            }
        }
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, top, width, bottom - top, GL_RGBA, GL_UNSIGNED_BYTE, band.data());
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
