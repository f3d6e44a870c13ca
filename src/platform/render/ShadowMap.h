#pragma once
#include "platform/core/Math.h"
#include "platform/render/GlObject.h"

#include <vector>

namespace cr {

// The sun's depth picture: a square depth texture (kSize² texels, compared in the lookup and
// filtered) drawn from the sun's direction over a box that follows the camera, so that shadows
// fall near the eye wherever it goes. The picture is kept from frame to frame and drawn again only
// when the box or the casters have moved (NeedsDrawing). Needs the current GL context for its
// whole life.
class ShadowMap {
public:
    static constexpr int kSize = 2048;
    // Half the box's width across the sun's rays, and half its depth along them, metres.
    static constexpr float kHalfWidth = 70;
    static constexpr float kHalfDepth = 250;

    ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    // Places the box around `centre` for light travelling along `sunTravel` (unit, from the sun),
    // snapped to whole texels so that shadow edges do not crawl as the camera moves.
    void Aim(const Vector3& centre, const Vector3& sunTravel);
    // World to the sun's clip space, for the depth pass.
    const Matrix4& viewProjection() const { return viewProjection_; }
    // World to the depth texture's space (x, y, depth in 0 … 1), for the surface lookup.
    Matrix4 textureMatrix() const;

    // Whether the map must be drawn again for `casters` (a description of every caster that
    // changes whenever one of them would be drawn differently: its shape and matrix, in drawing
    // order): true unless the last pass drew exactly these under the present aim. Remembers them
    // as drawn when it answers true, so the caller must then draw them (BeginPass).
    bool NeedsDrawing(const std::vector<float>& casters);

    // Binds the depth framebuffer and clears it; the caller draws the casters, then restores its
    // own framebuffer and viewport.
    void BeginPass();
    unsigned texture() const { return texture_.name(); }

private:
    GlTexture texture_;
    GlFramebuffer framebuffer_;
    Matrix4 viewProjection_{1};
    // What the picture holds: the aim and the casters of the last pass.
    bool drawn_ = false;
    Matrix4 drawnViewProjection_{1};
    std::vector<float> drawnCasters_;
};

} // namespace cr
