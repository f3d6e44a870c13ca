#include "platform/render/RenderSystem.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderEnvironment.h"
#include "platform/render/Shaders.h"
#include "platform/render/ShapeGeometry.h"

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace cr {
namespace {

// Without a RenderEnvironment: the share of the sky's colour and of the sun's that reaches
// surfaces the sun does not.
constexpr float kAmbientShare = 0.38f;

// The six planes of a view-projection matrix, each (normal, distance) with the inside positive.
std::array<Vector4, 6> FrustumPlanes(const Matrix4& viewProjection) {
    const Matrix4 m = glm::transpose(viewProjection);
    std::array<Vector4, 6> planes = {m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
    for (Vector4& plane : planes) {
        plane /= glm::length(Vector3(plane));
    }
    return planes;
}

bool SphereVisible(const std::array<Vector4, 6>& planes, const Vector3& centre, float radius) {
    for (const Vector4& plane : planes) {
        if (glm::dot(Vector3(plane), centre) + plane.w < -radius) {
            return false;
        }
    }
    return true;
}

const RenderEnvironment* FindEnvironment() {
    for (const RenderEnvironment* environment : RenderEnvironment::All()) {
        if (environment->isActiveAndEnabled()) {
            return environment;
        }
    }
    return nullptr;
}

bool Lights(const Light& light) {
    return light.isActiveAndEnabled() && light.intensity > 0;
}

const Light* FindSun() {
    for (const Light* light : Light::All()) {
        if (light->kind == Light::Kind::Directional && Lights(*light)) {
            return light;
        }
    }
    return nullptr;
}

Vector3 Rgb(const Color& color) {
    return {color.r, color.g, color.b};
}

// Lets the vertex array read instance attributes `first` on from the bound instance buffer.
void PointInstanceAttributes(std::size_t first) {
    const GLsizei stride = sizeof(float) * 25;
    const std::size_t base = first * static_cast<std::size_t>(stride);
    for (unsigned column = 0; column < 4; ++column) {
        glVertexAttribPointer(kAttributeModel + column, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(base + column * 4 * sizeof(float)));
    }
    glVertexAttribPointer(kAttributeColor, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(base + 16 * sizeof(float)));
    glVertexAttribPointer(kAttributeEmission, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(base + 20 * sizeof(float)));
    glVertexAttribPointer(kAttributeUvOffset, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(base + 23 * sizeof(float)));
}

} // namespace

std::unique_ptr<RenderSystem> RenderSystem::Create(GlContext& context, std::string& error) {
    std::unique_ptr<RenderSystem> system(new RenderSystem(context));
    if (!system->Build(error)) {
        return nullptr;
    }
    return system;
}

bool RenderSystem::Build(std::string& error) {
    surfaceProgram_ = CompileProgram(ShaderProgram::Surface, GlslDialect::Core330, error);
    shadowProgram_ = surfaceProgram_ ? CompileProgram(ShaderProgram::ShadowDepth, GlslDialect::Core330, error) : 0;
    skyProgram_ = shadowProgram_ ? CompileProgram(ShaderProgram::Sky, GlslDialect::Core330, error) : 0;
    if (!skyProgram_) {
        return false;
    }
    auto at = [](unsigned program, const char* name) { return glGetUniformLocation(program, name); };
    Uniforms& u = uniforms_;
    u.viewProjection = at(surfaceProgram_, "uViewProjection");
    u.shadowMatrix = at(surfaceProgram_, "uShadowMatrix");
    u.texture = at(surfaceProgram_, "uTexture");
    u.shadowMap = at(surfaceProgram_, "uShadowMap");
    u.shadowTexel = at(surfaceProgram_, "uShadowTexel");
    u.shadowsOn = at(surfaceProgram_, "uShadowsOn");
    u.sunDirection = at(surfaceProgram_, "uSunDirection");
    u.sunColor = at(surfaceProgram_, "uSunColor");
    u.ambient = at(surfaceProgram_, "uAmbient");
    u.cameraPosition = at(surfaceProgram_, "uCameraPosition");
    u.fogColor = at(surfaceProgram_, "uFogColor");
    u.fogStart = at(surfaceProgram_, "uFogStart");
    u.fogEnd = at(surfaceProgram_, "uFogEnd");
    u.lightCount = at(surfaceProgram_, "uLightCount");
    u.lightPosition = at(surfaceProgram_, "uLightPosition");
    u.lightDirection = at(surfaceProgram_, "uLightDirection");
    u.lightColor = at(surfaceProgram_, "uLightColor");
    u.shadowViewProjection = at(shadowProgram_, "uViewProjection");
    u.skyInverseViewProjection = at(skyProgram_, "uInverseViewProjection");
    u.skyCameraPosition = at(skyProgram_, "uCameraPosition");
    u.skyColor = at(skyProgram_, "uSkyColor");
    u.skyHorizon = at(skyProgram_, "uHorizonColor");

    glUseProgram(surfaceProgram_);
    glUniform1i(u.texture, 0);
    glUniform1i(u.shadowMap, 1);
    glUniform1f(u.shadowTexel, 1.0f / ShadowMap::kSize);
    glUseProgram(0);

    textures_ = std::make_unique<NamedTextures>();
    shadowMap_ = std::make_unique<ShadowMap>();
    glGenVertexArrays(1, &skyVertexArray_);
    glGenBuffers(1, &instanceBuffer_);
    BuildShapes();
    return true;
}

RenderSystem::~RenderSystem() {
    for (Shape& shape : shapes_) {
        glDeleteBuffers(1, &shape.buffer);
        glDeleteVertexArrays(1, &shape.vertexArray);
    }
    glDeleteBuffers(1, &instanceBuffer_);
    glDeleteVertexArrays(1, &skyVertexArray_);
    textures_.reset();
    shadowMap_.reset();
    glDeleteProgram(surfaceProgram_);
    glDeleteProgram(shadowProgram_);
    glDeleteProgram(skyProgram_);
}

void RenderSystem::BuildShapes() {
    static_assert(sizeof(Instance) == 25 * sizeof(float), "the instance attributes are packed floats");
    const Mesh::Kind kinds[] = {Mesh::Kind::Box, Mesh::Kind::Cylinder, Mesh::Kind::Sphere, Mesh::Kind::Plane};
    for (Mesh::Kind kind : kinds) {
        std::vector<float> vertices = BuildShapeVertices(kind);
        Shape& shape = shapes_[static_cast<std::size_t>(kind)];
        glGenVertexArrays(1, &shape.vertexArray);
        glBindVertexArray(shape.vertexArray);
        glGenBuffers(1, &shape.buffer);
        glBindBuffer(GL_ARRAY_BUFFER, shape.buffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
                     GL_STATIC_DRAW);
        const GLsizei stride = kShapeVertexFloats * sizeof(float);
        glEnableVertexAttribArray(kAttributePosition);
        glVertexAttribPointer(kAttributePosition, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
        glEnableVertexAttribArray(kAttributeNormal);
        glVertexAttribPointer(kAttributeNormal, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(kShapeNormalOffset * sizeof(float)));
        glEnableVertexAttribArray(kAttributeUv);
        glVertexAttribPointer(kAttributeUv, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(kShapeUvOffset * sizeof(float)));
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        for (unsigned location = kAttributeModel; location <= kAttributeUvOffset; ++location) {
            glEnableVertexAttribArray(location);
            glVertexAttribDivisor(location, 1);
        }
        PointInstanceAttributes(0);
        shape.vertexCount = static_cast<int>(vertices.size()) / kShapeVertexFloats;
    }
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void RenderSystem::CollectItems(const Camera& camera, const View& view) {
    items_.clear();
    const std::array<Vector4, 6> frustum = FrustumPlanes(view.viewProjection);
    const std::array<Vector4, 6> sunBox = FrustumPlanes(shadowMap_->viewProjection());
    for (const MeshRenderer* renderer : MeshRenderer::All()) {
        if (!renderer->isActiveAndEnabled() || !renderer->mesh() || !renderer->sharedMaterial()) {
            continue;
        }
        const Mesh& mesh = *renderer->mesh();
        const Transform& transform = renderer->transform();
        const bool plane = mesh.kind == Mesh::Kind::Plane;
        // Bounds: the sphere around the scaled shape.
        const Vector3 centre = transform.position();
        const Vector3 extent(mesh.size.x, plane ? 0.0f : mesh.size.y, mesh.size.z);
        const float radius = 0.5f * glm::length(extent * transform.lossyScale());
        const float distance = glm::length(centre - view.eye);
        if (distance - radius > camera.CullDistanceOf(renderer->gameObject().layer())) {
            continue;
        }
        const Material& material = *renderer->sharedMaterial();
        const bool transparent = material.color.a < 1;
        const bool inView = SphereVisible(frustum, centre, radius);
        const bool castsShadow = view.shadows && !transparent && SphereVisible(sunBox, centre, radius);
        if (!inView && !castsShadow) {
            continue;
        }
        Item& item = items_.emplace_back();
        item.shape = static_cast<int>(mesh.kind);
        item.texture = textures_->TextureOf(material.mainTexture);
        item.transparent = transparent;
        item.inView = inView;
        item.castsShadow = castsShadow;
        item.distance = distance;
        const Matrix4 model =
            glm::scale(transform.localToWorldMatrix(), Vector3(mesh.size.x, plane ? 1.0f : mesh.size.y, mesh.size.z));
        Instance& instance = item.instance;
        std::memcpy(instance.model, glm::value_ptr(model), sizeof instance.model);
        const Color& color = material.color;
        instance.color[0] = color.r;
        instance.color[1] = color.g;
        instance.color[2] = color.b;
        instance.color[3] = color.a;
        const Color emission = material.emissive ? material.emissionColor : Color{0, 0, 0, 1};
        instance.emission[0] = emission.r;
        instance.emission[1] = emission.g;
        instance.emission[2] = emission.b;
        const Vector2 offset = material.GetTextureOffset(Material::kMainTexture);
        instance.uvOffset[0] = offset.x;
        instance.uvOffset[1] = offset.y;
    }
}

void RenderSystem::DrawRuns(const std::vector<const Item*>& order, bool depthOnly) {
    if (order.empty()) {
        return;
    }
    instances_.clear();
    for (const Item* item : order) {
        instances_.push_back(item->instance);
    }
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(Instance)), instances_.data(),
                 GL_STREAM_DRAW);
    std::size_t first = 0;
    while (first < order.size()) {
        const Item& head = *order[first];
        std::size_t end = first + 1;
        while (end < order.size() && order[end]->shape == head.shape &&
               (depthOnly || order[end]->texture == head.texture)) {
            ++end;
        }
        const Shape& shape = shapes_[static_cast<std::size_t>(head.shape)];
        glBindVertexArray(shape.vertexArray);
        PointInstanceAttributes(first);
        if (!depthOnly) {
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, head.texture);
        }
        glDrawArraysInstanced(GL_TRIANGLES, 0, shape.vertexCount, static_cast<GLsizei>(end - first));
        ++drawCalls_;
        first = end;
    }
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void RenderSystem::DrawShadowPass(View& view) {
    order_.clear();
    for (const Item& item : items_) {
        if (item.castsShadow) {
            order_.push_back(&item);
        }
    }
    std::sort(order_.begin(), order_.end(), [](const Item* a, const Item* b) { return a->shape < b->shape; });
    shadowMap_->BeginPass();
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    // Pushes the casters' depth back a little, steeper faces more: no stripes of self-shadow.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    glUseProgram(shadowProgram_);
    glUniformMatrix4fv(uniforms_.shadowViewProjection, 1, GL_FALSE, glm::value_ptr(shadowMap_->viewProjection()));
    DrawRuns(order_, true);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, context_.width(), context_.height());
    view.shadows = !order_.empty();
}

void RenderSystem::DrawSky(const Matrix4& inverseViewProjection, const Vector3& eye, const Color& sky,
                           const Color& horizon) {
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glUseProgram(skyProgram_);
    glUniformMatrix4fv(uniforms_.skyInverseViewProjection, 1, GL_FALSE, glm::value_ptr(inverseViewProjection));
    glUniform3fv(uniforms_.skyCameraPosition, 1, glm::value_ptr(eye));
    glUniform3f(uniforms_.skyColor, sky.r, sky.g, sky.b);
    glUniform3f(uniforms_.skyHorizon, horizon.r, horizon.g, horizon.b);
    glBindVertexArray(skyVertexArray_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++drawCalls_;
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
}

void RenderSystem::SetLights(const Vector3& eye) {
    nearLights_.clear();
    for (const Light* light : Light::All()) {
        if (light->kind != Light::Kind::Directional && Lights(*light) && light->range > 0) {
            nearLights_.push_back(light);
        }
    }
    auto distance = [&eye](const Light* light) { return glm::length(light->transform().position() - eye); };
    std::sort(nearLights_.begin(), nearLights_.end(),
              [&distance](const Light* a, const Light* b) { return distance(a) < distance(b); });
    const int count = std::min(static_cast<int>(nearLights_.size()), kMaxShaderLights);
    std::array<Vector4, kMaxShaderLights> positions{};
    std::array<Vector4, kMaxShaderLights> directions{};
    std::array<Vector3, kMaxShaderLights> colors{};
    for (int i = 0; i < count; ++i) {
        const Light& light = *nearLights_[static_cast<std::size_t>(i)];
        const auto at = static_cast<std::size_t>(i);
        positions[at] = Vector4(light.transform().position(), light.range);
        const float halfAngle = glm::radians(std::clamp(light.spotAngle, 1.0f, 179.0f) * 0.5f);
        directions[at] = Vector4(light.transform().forward(), light.kind == Light::Kind::Spot ? std::cos(halfAngle) : -2);
        colors[at] = Rgb(light.color) * light.intensity;
    }
    glUniform1i(uniforms_.lightCount, count);
    glUniform4fv(uniforms_.lightPosition, kMaxShaderLights, glm::value_ptr(positions[0]));
    glUniform4fv(uniforms_.lightDirection, kMaxShaderLights, glm::value_ptr(directions[0]));
    glUniform3fv(uniforms_.lightColor, kMaxShaderLights, glm::value_ptr(colors[0]));
}

void RenderSystem::Render() {
    drawCalls_ = 0;
    drawnRenderers_ = 0;
    glViewport(0, 0, context_.width(), context_.height());
    const Camera* camera = nullptr;
    if (GameObject* cameraObject = World::Current().Find("MainCamera")) {
        camera = cameraObject->GetComponent<Camera>();
    }
    // The air: the scene's environment, else the camera's flat sky and fog.
    const RenderEnvironment* environment = FindEnvironment();
    const Camera defaults;
    const Color background = camera ? camera->backgroundColor : defaults.backgroundColor;
    const Color sky = environment ? environment->skyColor : background;
    glClearColor(sky.r, sky.g, sky.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!camera || !camera->isActiveAndEnabled()) {
        return;
    }

    View view;
    const Transform& eye = camera->transform();
    view.eye = eye.position();
    // The camera looks along its +Z; GL's view looks along -Z.
    const Matrix4 viewMatrix = glm::lookAt(view.eye, view.eye + eye.forward(), eye.up());
    const float aspect = static_cast<float>(context_.width()) / static_cast<float>(context_.height());
    const Matrix4 projection =
        glm::perspective(glm::radians(camera->fieldOfView), aspect, camera->nearClipPlane, camera->farClipPlane);
    view.viewProjection = projection * viewMatrix;

    const Light* sun = FindSun();
    if (sun) {
        view.sunDirection = -sun->transform().forward();
        view.sunColor = Rgb(sun->color) * sun->intensity;
        // The box of the shadow map reaches ahead of the eye, where most of the view is.
        shadowMap_->Aim(view.eye + eye.forward() * (ShadowMap::kHalfWidth * 0.6f), sun->transform().forward());
        view.shadows = true;
    }
    CollectItems(*camera, view);
    if (view.shadows) {
        DrawShadowPass(view);
    }
    if (environment) {
        DrawSky(glm::inverse(view.viewProjection), view.eye, environment->skyColor, environment->horizonColor);
    }

    const Vector3 ambient = environment ? Rgb(environment->ambientColor)
                                        : Rgb(background) * kAmbientShare + view.sunColor * (kAmbientShare * 0.5f);
    const Color fog = environment ? environment->fogColor : background;
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(surfaceProgram_);
    const Matrix4 shadowMatrix = shadowMap_->textureMatrix();
    glUniformMatrix4fv(uniforms_.viewProjection, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
    glUniformMatrix4fv(uniforms_.shadowMatrix, 1, GL_FALSE, glm::value_ptr(shadowMatrix));
    glUniform1f(uniforms_.shadowsOn, view.shadows ? 1.0f : 0.0f);
    glUniform3fv(uniforms_.sunDirection, 1, glm::value_ptr(view.sunDirection));
    glUniform3fv(uniforms_.sunColor, 1, glm::value_ptr(view.sunColor));
    glUniform3fv(uniforms_.ambient, 1, glm::value_ptr(ambient));
    glUniform3fv(uniforms_.cameraPosition, 1, glm::value_ptr(view.eye));
    glUniform3f(uniforms_.fogColor, fog.r, fog.g, fog.b);
    glUniform1f(uniforms_.fogStart, environment ? environment->fogStart : camera->fogStart);
    glUniform1f(uniforms_.fogEnd, environment ? environment->fogEnd : camera->fogEnd);
    SetLights(view.eye);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowMap_->texture());

    // Opaque: grouped by shape and picture.
    order_.clear();
    for (const Item& item : items_) {
        if (item.inView && !item.transparent) {
            order_.push_back(&item);
        }
    }
    drawnRenderers_ = static_cast<int>(order_.size());
    std::sort(order_.begin(), order_.end(), [](const Item* a, const Item* b) {
        return a->shape != b->shape ? a->shape < b->shape : a->texture < b->texture;
    });
    DrawRuns(order_, false);
    // See-through: farthest first, over what is already drawn, without hiding what lies behind.
    order_.clear();
    for (const Item& item : items_) {
        if (item.inView && item.transparent) {
            order_.push_back(&item);
        }
    }
    drawnRenderers_ += static_cast<int>(order_.size());
    std::stable_sort(order_.begin(), order_.end(), [](const Item* a, const Item* b) { return a->distance > b->distance; });
    glDepthMask(GL_FALSE);
    DrawRuns(order_, false);
    glDepthMask(GL_TRUE);

    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glUseProgram(0);
}

void RenderSystem::RequestScreenshot(std::string path) {
    pendingScreenshots_.push_back(std::move(path));
}

bool RenderSystem::FinishFrame(std::string& error) {
    bool ok = true;
    if (!pendingScreenshots_.empty()) {
        std::vector<std::uint8_t> pixels = context_.ReadPixels();
        // The window's alpha is not part of the picture.
        for (std::size_t i = 3; i < pixels.size(); i += 4) {
            pixels[i] = 255;
        }
        for (const std::string& path : pendingScreenshots_) {
            if (!WritePng(path, context_.width(), context_.height(), pixels)) {
                error = "cannot write the screenshot \"" + path + "\"";
                ok = false;
            } else {
                Log::Info("render", "screenshot " + path);
            }
        }
        pendingScreenshots_.clear();
    }
    context_.Present();
    return ok;
}

} // namespace cr
