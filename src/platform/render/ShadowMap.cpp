#include "platform/render/ShadowMap.h"

#include "platform/render/Gl.h"
#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace cr {

ShadowMap::ShadowMap() : texture_(GlTexture::Create()), framebuffer_(GlFramebuffer::Create()) {
    glBindTexture(GL_TEXTURE_2D, texture_.name());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kSize, kSize, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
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

void ShadowMap::BeginPass() {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.name());
    glViewport(0, 0, kSize, kSize);
    glClear(GL_DEPTH_BUFFER_BIT);
}

} // namespace cr
