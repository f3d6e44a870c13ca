#pragma once
#include "platform/render/GlObject.h"

#include <cstdint>
#include <vector>

namespace cr {

// A GL texture of the interface, linearly filtered and clamped at its edges, from RGBA8 pixels
// (top row first). `premultiply` turns straight alpha into the premultiplied form the interface
// program blends with, so filtering never darkens a picture's edges.
GlTexture MakeInterfaceTexture(int width, int height, const std::vector<std::uint8_t>& rgba, bool premultiply);
// Replaces the pixels of a texture made at the same size.
void UpdateInterfaceTexture(const GlTexture& texture, int width, int height, const std::vector<std::uint8_t>& rgba,
                            bool premultiply);

// An interface texture, filtered and clamped as above, that shows white at each texel's coverage
// (`coverage`: width × height bytes, top row first), premultiplied: text. Only the coverage is kept
// on this side; the texture has the same RGBA8 form as the painted pictures, so text and pictures
// are drawn by one compiled shader.
GlTexture MakeCoverageTexture(int width, int height, const std::vector<std::uint8_t>& coverage);
// Replaces rows `top` up to `bottom` (exclusive) of a coverage texture made at the same size.
void UpdateCoverageTexture(const GlTexture& texture, int width, int top, int bottom,
                           const std::vector<std::uint8_t>& coverage);

} // namespace cr
