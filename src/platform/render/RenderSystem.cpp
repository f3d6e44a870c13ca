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

#include "platform/render/Gl.h"
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <tuple>

namespace cr {
namespace {

// Without a RenderEnvironment: the share of the sky's colour and of the sun's that reaches
// surfaces the sun does not.
constexpr float kAmbientShare = 0.38f;

// Metres along the sun's rays within which a caster's shadow is looked for: the tallest things
// in the scenes (towers, trees on hills) throw shadows shorter than this by day.
constexpr float kShadowReach = 60;

// Round shapes smaller than this radius on screen (pixels) are drawn coarse: with eight sides
// their outline strays less than a pixel from the round one.
constexpr float kCoarseBelowPixels = 12;
// How a closed shape's outer faces wind on screen: the shapes are built counter-clockwise seen
// from outside in right-handed terms, which the game's left-handed view shows clockwise.
constexpr GLenum kOutwardWinding = GL_CW;
constexpr GLenum kInsideOutWinding = GL_CCW;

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

const RenderEnvironment* FindEnvironment(const World& world) {
    for (const RenderEnvironment* environment : RenderEnvironment::All(world)) {
        if (environment->isActiveAndEnabled()) {
            return environment;
        }
    }
    return nullptr;
}

bool Lights(const Light& light) {
    return light.isActiveAndEnabled() && light.intensity > 0;
}

const Light* FindSun(const World& world) {
    for (const Light* light : Light::All(world)) {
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
    const GLsizei stride = sizeof(float) * 26;
    const std::size_t base = first * static_cast<std::size_t>(stride);
    for (unsigned column = 0; column < 4; ++column) {
        glVertexAttribPointer(kAttributeModel + column, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(base + column * 4 * sizeof(float)));
    }
    glVertexAttribPointer(kAttributeColor, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(base + 16 * sizeof(float)));
    glVertexAttribPointer(kAttributeEmission, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(base + 20 * sizeof(float)));
    glVertexAttribPointer(kAttributeUvOffset, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(base + 24 * sizeof(float)));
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
    // By variant: lights 1.
    const ShaderProgram surfaces[] = {ShaderProgram::SurfaceWithoutLights, ShaderProgram::Surface};
    for (std::size_t variant = 0; variant < surfacePrograms_.size(); ++variant) {
        surfacePrograms_[variant] = CompileProgram(surfaces[variant], kBuildDialect, error);
        if (!surfacePrograms_[variant]) {
            return false;
        }
    }
    shadowProgram_ = CompileProgram(ShaderProgram::ShadowDepth, kBuildDialect, error);
    skyProgram_ = shadowProgram_ ? CompileProgram(ShaderProgram::Sky, kBuildDialect, error) : GlProgram();
    if (!skyProgram_) {
        return false;
    }
    auto at = [](unsigned program, const char* name) { return glGetUniformLocation(program, name); };
    for (std::size_t variant = 0; variant < surfacePrograms_.size(); ++variant) {
        const unsigned program = surfacePrograms_[variant].name();
        SurfaceUniforms& u = surface_[variant];
        u.viewProjection = at(program, "uViewProjection");
        u.shadowMatrix = at(program, "uShadowMatrix");
        u.shadowsOn = at(program, "uShadowsOn");
        u.sunDirection = at(program, "uSunDirection");
        u.sunColor = at(program, "uSunColor");
        u.ambient = at(program, "uAmbient");
        u.cameraPosition = at(program, "uCameraPosition");
        u.fogColor = at(program, "uFogColor");
        u.fogStart = at(program, "uFogStart");
        u.fogEnd = at(program, "uFogEnd");
        u.lightPosition = at(program, "uLightPosition");
        u.lightDirection = at(program, "uLightDirection");
        u.lightColor = at(program, "uLightColor");
        glUseProgram(program);
        glUniform1i(at(program, "uTexture"), 0);
        glUniform1i(at(program, "uShadowMap"), 1);
    }
    glUseProgram(0);
    Uniforms& u = uniforms_;
    u.shadowViewProjection = at(shadowProgram_.name(), "uViewProjection");
    u.skyInverseViewProjection = at(skyProgram_.name(), "uInverseViewProjection");
    u.skyCameraPosition = at(skyProgram_.name(), "uCameraPosition");
    u.skyColor = at(skyProgram_.name(), "uSkyColor");
    u.skyHorizon = at(skyProgram_.name(), "uHorizonColor");
    u.skyCorners = at(skyProgram_.name(), "uCorners");

    textures_ = std::make_unique<NamedTextures>();
    shadowMap_ = std::make_unique<ShadowMap>();
    skyVertexArray_ = GlVertexArray::Create();
    instanceBuffer_ = GlBuffer::Create();
    BuildShapes();
    return true;
}

// The GL objects go with their owners, while the context is still there.
RenderSystem::~RenderSystem() = default;

void RenderSystem::BuildShapes() {
    static_assert(sizeof(Instance) == 26 * sizeof(float), "the instance attributes are packed floats");
    struct Made {
        Mesh::Kind kind;
        ShapeDetail detail;
        int slot;
    };
    const Made made[] = {{Mesh::Kind::Box, ShapeDetail::Full, static_cast<int>(Mesh::Kind::Box)},
                         {Mesh::Kind::Cylinder, ShapeDetail::Full, static_cast<int>(Mesh::Kind::Cylinder)},
                         {Mesh::Kind::Sphere, ShapeDetail::Full, static_cast<int>(Mesh::Kind::Sphere)},
                         {Mesh::Kind::Plane, ShapeDetail::Full, static_cast<int>(Mesh::Kind::Plane)},
                         {Mesh::Kind::Cylinder, ShapeDetail::Coarse, kCoarseCylinder},
                         {Mesh::Kind::Sphere, ShapeDetail::Coarse, kCoarseSphere}};
    static_assert(std::size(made) == std::tuple_size_v<decltype(shapes_)>, "every shape slot is made");
    for (const Made& entry : made) {
        const IndexedShape geometry = BuildIndexedShape(entry.kind, entry.detail);
        Shape& shape = shapes_[static_cast<std::size_t>(entry.slot)];
        shape.vertexArray = GlVertexArray::Create();
        glBindVertexArray(shape.vertexArray.name());
        shape.buffer = GlBuffer::Create();
        glBindBuffer(GL_ARRAY_BUFFER, shape.buffer.name());
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(geometry.vertices.size() * sizeof(float)),
                     geometry.vertices.data(), GL_STATIC_DRAW);
        shape.indexBuffer = GlBuffer::Create();
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, shape.indexBuffer.name()); // kept by the vertex array
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(geometry.indices.size() * sizeof(std::uint16_t)),
                     geometry.indices.data(), GL_STATIC_DRAW);
        shape.indexCount = static_cast<int>(geometry.indices.size());
        const GLsizei stride = kShapeVertexFloats * sizeof(float);
        glEnableVertexAttribArray(kAttributePosition);
        glVertexAttribPointer(kAttributePosition, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
        glEnableVertexAttribArray(kAttributeNormal);
        glVertexAttribPointer(kAttributeNormal, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(kShapeNormalOffset * sizeof(float)));
        glEnableVertexAttribArray(kAttributeUv);
        glVertexAttribPointer(kAttributeUv, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(kShapeUvOffset * sizeof(float)));
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_.name());
        for (unsigned location = kAttributeModel; location <= kAttributeUvOffset; ++location) {
            glEnableVertexAttribArray(location);
            glVertexAttribDivisor(location, 1);
        }
        PointInstanceAttributes(0);
    }
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void RenderSystem::CollectItems(const Camera& camera, const View& view) {
    items_.clear();
    const std::array<Vector4, 6> frustum = FrustumPlanes(view.viewProjection);
    const std::array<Vector4, 6> sunBox = FrustumPlanes(shadowMap_->viewProjection());
    // Screen pixels across one radian of view near the centre of the picture.
    const float pixelsPerRadian =
        0.5f * static_cast<float>(context_.height()) / std::tan(glm::radians(camera.fieldOfView) * 0.5f);
    // An orthographic view: screen pixels across one metre, at any distance.
    const float pixelsPerMetre = 0.5f * static_cast<float>(context_.height()) / camera.orthographicSize;
    for (const MeshRenderer* renderer : MeshRenderer::All(camera.gameObject().world())) {
        if (!renderer->isActiveAndEnabled() || !renderer->mesh() || !renderer->sharedMaterial()) {
            continue;
        }
        const Mesh& mesh = *renderer->mesh();
        const bool plane = mesh.kind == Mesh::Kind::Plane;
        // One walk up the hierarchy: the shape's matrix gives its centre and its bounds, the sphere
        // around the scaled and turned shape (a plane has no thickness).
        const Matrix4 model = glm::scale(renderer->transform().localToWorldMatrix(),
                                         Vector3(mesh.size.x, plane ? 1.0f : mesh.size.y, mesh.size.z));
        const Vector3 centre(model[3]);
        const float radius = 0.5f * std::sqrt(glm::dot(Vector3(model[0]), Vector3(model[0])) +
                                              (plane ? 0.0f : glm::dot(Vector3(model[1]), Vector3(model[1]))) +
                                              glm::dot(Vector3(model[2]), Vector3(model[2])));
        const float distance = glm::length(centre - view.eye);
        if (distance - radius > camera.CullDistanceOf(renderer->gameObject().layer())) {
            continue;
        }
        const Material& material = *renderer->sharedMaterial();
        const bool transparent = material.color.a < 1;
        // Smaller on screen than half a pixel: nothing to see.
        const bool bigEnough = camera.orthographic
                                   ? radius * pixelsPerMetre > 0.5f
                                   : radius * pixelsPerRadian > 0.5f * std::max(distance, camera.nearClipPlane);
        const bool inView = bigEnough && SphereVisible(frustum, centre, radius);
        // Ground larger than the shadow map's box has nothing under it to shade, and a caster
        // whose shadow cannot reach the view (the sphere swept kShadowReach metres along the
        // sun's rays misses the frustum: behind the eye, off to the side) is left out.
        const bool castsShadow =
            view.shadows && !transparent && material.castsShadows && radius < ShadowMap::kHalfWidth &&
            SphereVisible(sunBox, centre, radius) &&
            SphereVisible(frustum, centre - view.sunDirection * (0.5f * kShadowReach), radius + 0.5f * kShadowReach);
        if (!inView && !castsShadow) {
            continue;
        }
        Item& item = items_.emplace_back();
        item.shape = static_cast<int>(mesh.kind);
        item.mirrored = glm::determinant(glm::mat3(model)) < 0;
        if (mesh.kind == Mesh::Kind::Cylinder || mesh.kind == Mesh::Kind::Sphere) {
            // Its radius in screen pixels, or in shadow-map texels for what only casts a shadow.
            const float onScreen = camera.orthographic
                                       ? radius * pixelsPerMetre
                                       : radius * pixelsPerRadian / std::max(distance, camera.nearClipPlane);
            const float across = inView ? onScreen : radius * ShadowMap::kSize / (2 * ShadowMap::kHalfWidth);
            if (across < kCoarseBelowPixels) {
                item.shape = mesh.kind == Mesh::Kind::Cylinder ? kCoarseCylinder : kCoarseSphere;
            }
        }
        item.texture = textures_->TextureOf(material.mainTexture);
        item.transparent = transparent;
        item.inView = inView;
        item.castsShadow = castsShadow;
        item.distance = distance;
        item.centre = centre;
        item.radius = radius;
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
        instance.emission[3] = material.inFog ? 1.0f : 0.0f;
        const Vector2 offset = material.GetTextureOffset(Material::kMainTexture);
        instance.uvOffset[0] = offset.x;
        instance.uvOffset[1] = offset.y;
    }
}

void RenderSystem::DrawRuns(const std::vector<const Item*>& order, bool depthOnly, bool cullBackFaces) {
    if (order.empty()) {
        return;
    }
    instances_.clear();
    for (const Item* item : order) {
        instances_.push_back(item->instance);
    }
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_.name());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(Instance)), instances_.data(),
                 GL_STREAM_DRAW);
    unsigned boundProgram = 0;
    std::size_t first = 0;
    while (first < order.size()) {
        const Item& head = *order[first];
        std::size_t end = first + 1;
        while (end < order.size() && order[end]->shape == head.shape && order[end]->mirrored == head.mirrored &&
               (depthOnly || (order[end]->texture == head.texture && order[end]->lit == head.lit))) {
            ++end;
        }
        const Shape& shape = shapes_[static_cast<std::size_t>(head.shape)];
        // Boxes, cylinders and spheres are closed: the faces turned away from the eye (or the
        // sun) are always behind the near ones, so they are not drawn. A plane has one face only
        // and shows it from both sides.
        if (cullBackFaces && head.shape != static_cast<int>(Mesh::Kind::Plane)) {
            glEnable(GL_CULL_FACE);
            glFrontFace(head.mirrored ? kInsideOutWinding : kOutwardWinding);
        } else {
            glDisable(GL_CULL_FACE);
        }
        glBindVertexArray(shape.vertexArray.name());
        PointInstanceAttributes(first);
        if (!depthOnly) {
            // A surface without a picture is drawn with the white texture, which shares the
            // pictures' sampler settings so that the driver reuses the program compiled for them.
            const unsigned program = surfacePrograms_[head.lit ? kLightsVariant : 0].name();
            if (program != boundProgram) {
                glUseProgram(program);
                boundProgram = program;
            }
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, head.texture);
        }
        glDrawElementsInstanced(GL_TRIANGLES, shape.indexCount, GL_UNSIGNED_SHORT, nullptr,
                                static_cast<GLsizei>(end - first));
        ++drawCalls_;
        first = end;
    }
    glDisable(GL_CULL_FACE);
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
    std::sort(order_.begin(), order_.end(), [](const Item* a, const Item* b) {
        return a->shape != b->shape ? a->shape < b->shape : a->mirrored < b->mirrored;
    });
    view.shadows = !order_.empty();
    // While the sun's box stands still the map drawn in earlier frames holds where nothing that
    // casts a shadow has moved (a stopped train, the still scenery): only the texels of what moved
    // are drawn again, or none. The matrix carries the winding (mirrored) too.
    shadowCasters_.clear();
    for (const Item* item : order_) {
        ShadowMap::Caster& caster = shadowCasters_.emplace_back();
        caster.shape = item->shape;
        std::memcpy(glm::value_ptr(caster.model), item->instance.model, sizeof item->instance.model);
        caster.centre = item->centre;
        caster.radius = item->radius;
    }
    const ShadowMap::Redraw redraw = shadowMap_->Plan(shadowCasters_);
    if (redraw.kind == ShadowMap::Redraw::Kind::Nothing) {
        return;
    }
    shadowMap_->BeginPass(redraw);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    // Pushes the casters' depth back a little, steeper faces more: no stripes of self-shadow.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    glUseProgram(shadowProgram_.name());
    glUniformMatrix4fv(uniforms_.shadowViewProjection, 1, GL_FALSE, glm::value_ptr(shadowMap_->viewProjection()));
    DrawRuns(order_, true, true);
    shadowMap_->EndPass();
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, context_.width(), context_.height());
}

void RenderSystem::DrawSky(const Matrix4& inverseViewProjection, const Vector3& eye, const Color& sky,
                           const Color& horizon) {
    // How far the eye's ray through a point of the screen rises: its height over the eye where it
    // meets the far plane. That point moves in step with the screen position (the far plane's
    // depth is the same all over it), so the rise does too and the horizon is a straight line.
    auto rise = [&inverseViewProjection, &eye](const Vector2& corner) {
        const Vector4 far = inverseViewProjection * Vector4(corner, 1, 1);
        return far.y / far.w - eye.y;
    };
    // The screen cut along the horizon: the part above it, where the rays rise (a convex polygon of
    // at most five corners). The rest keeps the clear colour, the horizon's.
    const std::array<Vector2, 4> screen = {Vector2(-1, -1), Vector2(1, -1), Vector2(1, 1), Vector2(-1, 1)};
    std::array<Vector2, 5> above{};
    int corners = 0;
    for (std::size_t i = 0; i < screen.size(); ++i) {
        const Vector2& a = screen[i];
        const Vector2& b = screen[(i + 1) % screen.size()];
        const float riseA = rise(a);
        const float riseB = rise(b);
        if (riseA > 0) {
            above[static_cast<std::size_t>(corners++)] = a;
        }
        if ((riseA > 0) != (riseB > 0)) {
            above[static_cast<std::size_t>(corners++)] = a + (b - a) * (riseA / (riseA - riseB));
        }
    }
    if (corners < 3) {
        return;
    }
    // First, leaving the depth as cleared: the scene is drawn over it. (A software renderer pays
    // nearly as much for testing a pixel's depth as for this colour.)
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glUseProgram(skyProgram_.name());
    glUniformMatrix4fv(uniforms_.skyInverseViewProjection, 1, GL_FALSE, glm::value_ptr(inverseViewProjection));
    glUniform3fv(uniforms_.skyCameraPosition, 1, glm::value_ptr(eye));
    glUniform3f(uniforms_.skyColor, sky.r, sky.g, sky.b);
    glUniform3f(uniforms_.skyHorizon, horizon.r, horizon.g, horizon.b);
    glUniform2fv(uniforms_.skyCorners, corners, glm::value_ptr(above[0]));
    glBindVertexArray(skyVertexArray_.name());
    glDrawArrays(GL_TRIANGLE_FAN, 0, corners);
    ++drawCalls_;
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
}

int RenderSystem::FindNearLights(const World& world, const View& view) {
    const Vector3& eye = view.eye;
    const std::array<Vector4, 6> frustum = FrustumPlanes(view.viewProjection);
    nearLights_.clear();
    for (const Light* light : Light::All(world)) {
        // A lamp whose reach misses the view lights nothing that is drawn.
        if (light->kind != Light::Kind::Directional && Lights(*light) && light->range > 0 &&
            SphereVisible(frustum, light->transform().position(), light->range)) {
            nearLights_.push_back(light);
        }
    }
    auto distance = [&eye](const Light* light) { return glm::length(light->transform().position() - eye); };
    std::sort(nearLights_.begin(), nearLights_.end(),
              [&distance](const Light* a, const Light* b) { return distance(a) < distance(b); });
    nearLights_.resize(std::min(nearLights_.size(), static_cast<std::size_t>(kMaxShaderLights)));
    return static_cast<int>(nearLights_.size());
}

void RenderSystem::MarkLitItems() {
    for (Item& item : items_) {
        item.lit = std::any_of(nearLights_.begin(), nearLights_.end(), [&item](const Light* light) {
            return glm::length(light->transform().position() - item.centre) < item.radius + light->range;
        });
    }
}

void RenderSystem::SetLights(const SurfaceUniforms& u) {
    const int count = static_cast<int>(nearLights_.size());
    std::array<Vector4, kMaxShaderLights> positions{};
    std::array<Vector4, kMaxShaderLights> directions{};
    std::array<Vector4, kMaxShaderLights> colors{};
    for (int i = 0; i < count; ++i) {
        const Light& light = *nearLights_[static_cast<std::size_t>(i)];
        const auto at = static_cast<std::size_t>(i);
        positions[at] = Vector4(light.transform().position(), 1 / light.range);
        // The cone's edge as a straight ramp of the cosine to the axis, from 0 at the edge to 1 a
        // third of the way in, which the shader smooths; a point light is 1 everywhere.
        float ramp = 0;
        float offset = 1;
        if (light.kind == Light::Kind::Spot) {
            const float edge = std::cos(glm::radians(std::clamp(light.spotAngle, 1.0f, 179.0f) * 0.5f));
            ramp = 1 / (0.35f * (1 - edge));
            offset = -edge * ramp;
        }
        directions[at] = Vector4(light.transform().forward(), ramp);
        colors[at] = Vector4(Rgb(light.color) * light.intensity, offset);
    }
    glUniform4fv(u.lightPosition, kMaxShaderLights, glm::value_ptr(positions[0]));
    glUniform4fv(u.lightDirection, kMaxShaderLights, glm::value_ptr(directions[0]));
    glUniform4fv(u.lightColor, kMaxShaderLights, glm::value_ptr(colors[0]));
}

void RenderSystem::Render() {
    drawCalls_ = 0;
    drawnRenderers_ = 0;
    if (!drawing_) {
        return;
    }
    glViewport(0, 0, context_.width(), context_.height());
    const World& world = World::Current();
    const Camera* camera = nullptr;
    if (GameObject* cameraObject = world.Find("MainCamera")) {
        camera = cameraObject->GetComponent<Camera>();
    }
    // The air: the scene's environment, else the camera's flat sky and fog.
    const RenderEnvironment* environment = FindEnvironment(world);
    const Camera defaults;
    const Color background = camera ? camera->backgroundColor : defaults.backgroundColor;
    const Color sky = environment ? environment->skyColor : background;
    const bool seen = camera && camera->isActiveAndEnabled();
    // Under an environment's sky the clear colour is the horizon's, which is the sky's colour
    // wherever the eye looks level or down; DrawSky paints the rest.
    const Color clear = seen && environment ? environment->horizonColor : sky;
    glClearColor(clear.r, clear.g, clear.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!seen) {
        return;
    }

    View view;
    const Transform& eye = camera->transform();
    view.eye = eye.position();
    // The world is left-handed (+X right, +Y up, +Z ahead) and the camera looks along its +Z, so
    // the view and projection are the left-handed ones (GL's depth range -1 … 1): a point to the
    // camera's right is drawn on the right, where Camera::WorldToScreenPoint puts it.
    const Matrix4 viewMatrix = glm::lookAtLH(view.eye, view.eye + eye.forward(), eye.up());
    const float aspect = static_cast<float>(context_.width()) / static_cast<float>(context_.height());
    const float halfHeight = camera->orthographicSize;
    const Matrix4 projection = camera->orthographic
                                   ? glm::orthoLH_NO(-halfHeight * aspect, halfHeight * aspect, -halfHeight, halfHeight,
                                                     camera->nearClipPlane, camera->farClipPlane)
                                   : glm::perspectiveLH_NO(glm::radians(camera->fieldOfView), aspect,
                                                           camera->nearClipPlane, camera->farClipPlane);
    view.viewProjection = projection * viewMatrix;

    const Light* sun = FindSun(world);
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
    // Surfaces that no spot or point light reaches (all of them by day) draw with the programs
    // that have no light loop.
    const bool lamps = FindNearLights(world, view) > 0;
    MarkLitItems();
    const Matrix4 shadowMatrix = shadowMap_->textureMatrix();
    for (std::size_t variant = 0; variant < surfacePrograms_.size(); ++variant) {
        if ((variant & kLightsVariant) != 0 && !lamps) {
            continue;
        }
        const SurfaceUniforms& u = surface_[variant];
        glUseProgram(surfacePrograms_[variant].name());
        glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
        glUniformMatrix4fv(u.shadowMatrix, 1, GL_FALSE, glm::value_ptr(shadowMatrix));
        glUniform1f(u.shadowsOn, view.shadows ? 1.0f : 0.0f);
        glUniform3fv(u.sunDirection, 1, glm::value_ptr(view.sunDirection));
        glUniform3fv(u.sunColor, 1, glm::value_ptr(view.sunColor));
        glUniform3fv(u.ambient, 1, glm::value_ptr(ambient));
        glUniform3fv(u.cameraPosition, 1, glm::value_ptr(view.eye));
        glUniform3f(u.fogColor, fog.r, fog.g, fog.b);
        glUniform1f(u.fogStart, environment ? environment->fogStart : camera->fogStart);
        glUniform1f(u.fogEnd, environment ? environment->fogEnd : camera->fogEnd);
        SetLights(u);
    }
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
    // Nearest first within a run, so that hidden surfaces fail the depth test before they are
    // shaded.
    std::sort(order_.begin(), order_.end(), [](const Item* a, const Item* b) {
        if (a->shape != b->shape) {
            return a->shape < b->shape;
        }
        if (a->mirrored != b->mirrored) {
            return a->mirrored < b->mirrored;
        }
        if (a->lit != b->lit) {
            return a->lit < b->lit;
        }
        return a->texture != b->texture ? a->texture < b->texture : a->distance < b->distance;
    });
    glDisable(GL_BLEND);
    DrawRuns(order_, false, true);
    // See-through: farthest first, over what is already drawn, without hiding what lies behind.
    order_.clear();
    for (const Item& item : items_) {
        if (item.inView && item.transparent) {
            order_.push_back(&item);
        }
    }
    drawnRenderers_ += static_cast<int>(order_.size());
    std::stable_sort(order_.begin(), order_.end(),
                     [](const Item* a, const Item* b) { return a->distance > b->distance; });
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    // See-through shapes show their far side through the near one.
    DrawRuns(order_, false, false);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);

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
            std::string problem;
            if (!WritePng(path, context_.width(), context_.height(), pixels, problem)) {
                error = "cannot write the screenshot \"" + path + "\": " + problem;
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
