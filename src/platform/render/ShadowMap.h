#pragma once
#include "platform/core/Math.h"
#include "platform/render/GlObject.h"

#include <vector>

namespace cr {

// The sun's depth picture: a square depth texture (kSize² texels, compared in the lookup and
// filtered) drawn from the sun's direction over a box that follows the camera, so that shadows
// fall near the eye wherever it goes. The picture is kept from frame to frame: while the box stands
// still only the texels under casters that moved, came or went are drawn again, and nothing when
// none did (Plan). Needs the current GL context for its whole life.
class ShadowMap {
public:
    // One caster as it is drawn into the map: its shape (the renderer's own number for the
    // mesh kind and detail), its matrix (the winding included) and the sphere around it.
    struct Caster {
        int shape = 0;
        Matrix4 model{1};
        Vector3 centre{0};
        float radius = 0; // metres
    };
    // What a frame must draw again: nothing, the texels inside a rectangle (x, y, width, height,
    // texels) or the whole map.
    struct Redraw {
        enum class Kind { Nothing, Region, Whole };
        Kind kind = Kind::Whole;
        int x = 0, y = 0, width = kSize, height = kSize;
    };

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

    // What must be drawn again for this frame's `casters` (in any order) under the present aim:
    // the whole map when the box moved (or nothing was drawn yet), else the texels covered by the
    // casters that differ from the last pass's, before or after, or nothing. Remembers `casters`
    // as drawn, so the caller must then draw whatever it answers (BeginPass, every caster, EndPass).
    Redraw Plan(std::vector<Caster> casters);

    // Binds the depth framebuffer, limits drawing to `redraw`'s texels and clears them; the caller
    // draws every caster (those outside leave the texels alone), calls EndPass, then restores its
    // own framebuffer and viewport.
    void BeginPass(const Redraw& redraw);
    void EndPass();
    unsigned texture() const { return texture_.name(); }

private:
    GlTexture texture_;
    GlFramebuffer framebuffer_;
    Matrix4 viewProjection_{1};
    // What the picture holds: the aim and the casters of the last pass.
    bool drawn_ = false;
    Matrix4 drawnViewProjection_{1};
    std::vector<Caster> drawnCasters_; // sorted by CasterOrder
};

} // namespace cr
