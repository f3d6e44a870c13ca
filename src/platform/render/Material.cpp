/*
 * Keeps a texture offset per property; reading one never set gives (0, 0) and adds no entry.
 */
#include "platform/render/Material.h"

namespace cr {

Vector2 Material::GetTextureOffset(const std::string& property) const {
    auto found = textureOffsets.find(property);
    return found == textureOffsets.end() ? Vector2(0, 0) : found->second;
}

void Material::SetTextureOffset(const std::string& property, const Vector2& offset) {
    textureOffsets[property] = offset;
}

} // namespace cr
