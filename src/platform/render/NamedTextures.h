#pragma once
#include "platform/render/GlObject.h"

#include <map>
#include <string>

namespace cr {

// The GL textures of material pictures, painted in code by name through SpriteArt (the content
// registers a painter under each name its materials use) at kSize × kSize pixels the first time
// a name is drawn, then kept. Repeating and mip-mapped, so scrolled and distant pictures look
// right. Needs the current GL context for its whole life.
class NamedTextures {
public:
    static constexpr int kSize = 256;

    NamedTextures();
    NamedTextures(const NamedTextures&) = delete;
    NamedTextures& operator=(const NamedTextures&) = delete;

    // The texture of `name`: plain white for an empty name and for a name no painter is
    // registered under (logged once), so the material's colour shows alone.
    unsigned TextureOf(const std::string& name);
    unsigned white() const { return white_.name(); }

private:
    GlTexture white_;
    std::map<std::string, GlTexture> textures_; // empty: no painter, white is used
};

} // namespace cr
