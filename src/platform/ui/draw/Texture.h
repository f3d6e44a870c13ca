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

} // namespace cr
