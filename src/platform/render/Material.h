#pragma once
#include "platform/core/Color.h"
#include "platform/core/Math.h"

#include <map>
#include <string>

namespace cr {

// How a surface looks: a main colour, a main texture (by name; pictures are made in code when
// the windowed renderer draws) with a texture offset per texture property, and an optional glow.
// Plain data, copied freely; renderers share one through a shared_ptr, and a renderer that needs
// its own copy makes one (MeshRenderer::material()).
struct Material {
    // The texture property a surface's main picture is bound to.
    static constexpr const char* kMainTexture = "_MainTex";

    std::string name;        // for logs and tests
    Color color;             // main colour, multiplied with the texture; default white
    std::string mainTexture; // name of the main texture; empty: the colour alone
    bool emissive = false;   // glows with emissionColor regardless of the light (signal lamps)
    Color emissionColor{0, 0, 0, 1};
    // Whether the surface draws into the sun's shadow map. Flat things lying on the ground (crop
    // fields) cast no shadow worth its cost there.
    bool castsShadows = true;
    // Whether the distance fog covers the surface. Sky objects far beyond the scenery (the stars,
    // the moon) turn it off: they stand in front of the sky, which the fog never hides.
    bool inFog = true;
    // Offset of each texture property's picture, in texture units (1 = one whole picture);
    // a property not listed has offset (0, 0).
    std::map<std::string, Vector2> textureOffsets;

    Vector2 GetTextureOffset(const std::string& property) const;
    void SetTextureOffset(const std::string& property, const Vector2& offset);
};

} // namespace cr
