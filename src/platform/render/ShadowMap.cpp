#include "platform/render/ShadowMap.h"

#include "platform/render/Gl.h"
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace cr {
namespace {

// A strict order of casters by shape, then matrix, so that two frames' lists can be compared in
// one walk.
bool CasterOrder(const ShadowMap::Caster& a, const ShadowMap::Caster& b) {
    if (a.shape != b.shape) {
        return a.shape < b.shape;
    }
    const float* left = &a.model[0][0];
    const float* right = &b.model[0][0];
    return std::lexicographical_compare(left, left + 16, right, right + 16);
}

// Whole texels around circles in the map, with a margin for the rasteriser's rounding.
struct TexelBounds {
    int left = 0, bottom = 0, right = 0, top = 0;
    bool any = false;

    bool Empty() const { return !any; }
    void Add(float x, float y, float radius) {
        const float reach = radius + 2;
        const int l = static_cast<int>(std::floor(x - reach));
        const int b = static_cast<int>(std::floor(y - reach));
        const int r = static_cast<int>(std::ceil(x + reach));
        const int t = static_cast<int>(std::ceil(y + reach));
        if (!any) {
            left = l, bottom = b, right = r, top = t;
            any = true;
            return;
        }
        left = std::min(left, l);
        bottom = std::min(bottom, b);
        right = std::max(right, r);
        top = std::max(top, t);
    }
    void ClampTo(int size) {
        left = std::clamp(left, 0, size);
        bottom = std::clamp(bottom, 0, size);
        right = std::clamp(right, 0, size);
        top = std::clamp(top, 0, size);
    }
};

} // namespace

ShadowMap::ShadowMap() : texture_(GlTexture::Create()), framebuffer_(GlFramebuffer::Create()) {
    glBindTexture(GL_TEXTURE_2D, texture_.name());
    // Sixteen bits of depth: over the box's 500 m along the rays a step is under a centimetre, far
    // finer than the lookup's bias (0.4 m and more), and the map takes half the memory of 24 bits
    // (which drivers keep in four bytes a texel): 8 MB instead of 16.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, kSize, kSize, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);

    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.name());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_.name(), 0);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void ShadowMap::Aim(const Vector3& centre, const Vector3& sunTravel) {
    // Any up that is not along the rays.
    const Vector3 up = std::fabs(sunTravel.y) > 0.95f ? Vector3(0, 0, 1) : Vector3(0, 1, 0);
    const Matrix4 rotation = glm::lookAt(Vector3(0), sunTravel, up);
    Vector3 c = Vector3(rotation * Vector4(centre, 1));
    const float texel = 2 * kHalfWidth / kSize;
    c.x = std::floor(c.x / texel) * texel;
    c.y = std::floor(c.y / texel) * texel;
    // Seen from the sun the box's centre lies at depth -c.z.
    const Matrix4 projection = glm::ortho(c.x - kHalfWidth, c.x + kHalfWidth, c.y - kHalfWidth, c.y + kHalfWidth,
                                          -c.z - kHalfDepth, -c.z + kHalfDepth);
    viewProjection_ = projection * rotation;
}

Matrix4 ShadowMap::textureMatrix() const {
    // Clip space (-1 … 1) to texture space (0 … 1).
    const Matrix4 bias = glm::translate(Matrix4(1), Vector3(0.5f)) * glm::scale(Matrix4(1), Vector3(0.5f));
    return bias * viewProjection_;
}

ShadowMap::Redraw ShadowMap::Plan(std::vector<Caster> casters) {
    std::sort(casters.begin(), casters.end(), CasterOrder);
    Redraw redraw;
    if (!drawn_ || drawnViewProjection_ != viewProjection_) {
        drawn_ = true;
        drawnViewProjection_ = viewProjection_;
        drawnCasters_ = std::move(casters);
        return redraw;
    }
    // The texels of every caster found in one list and not the other: where it was and where it is.
    TexelBounds changed;
    const float texelsPerMetre = kSize / (2 * kHalfWidth);
    auto cover = [&](const Caster& caster) {
        const Vector4 clip = viewProjection_ * Vector4(caster.centre, 1);
        changed.Add((clip.x * 0.5f + 0.5f) * kSize, (clip.y * 0.5f + 0.5f) * kSize, caster.radius * texelsPerMetre);
    };
    auto was = drawnCasters_.begin();
    auto is = casters.begin();
    while (was != drawnCasters_.end() || is != casters.end()) {
        if (is == casters.end() || (was != drawnCasters_.end() && CasterOrder(*was, *is))) {
            cover(*was++);
        } else if (was == drawnCasters_.end() || CasterOrder(*is, *was)) {
            cover(*is++);
        } else {
            ++was;
            ++is;
        }
    }
    drawnCasters_ = std::move(casters);
    if (changed.Empty()) {
        redraw.kind = Redraw::Kind::Nothing;
        return redraw;
    }
    changed.ClampTo(kSize);
    redraw.kind = Redraw::Kind::Region;
    redraw.x = changed.left;
    redraw.y = changed.bottom;
    redraw.width = std::max(0, changed.right - changed.left);
    redraw.height = std::max(0, changed.top - changed.bottom);
    return redraw;
}

void ShadowMap::BeginPass(const Redraw& redraw) {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.name());
    glViewport(0, 0, kSize, kSize);
    if (redraw.kind == Redraw::Kind::Region) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(redraw.x, redraw.y, redraw.width, redraw.height);
    }
    glClear(GL_DEPTH_BUFFER_BIT);
}

void ShadowMap::EndPass() {
    glDisable(GL_SCISSOR_TEST);
}

} // namespace cr
