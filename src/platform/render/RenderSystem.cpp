#include "platform/render/RenderSystem.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Shaders.h"
#include "platform/render/ShapeGeometry.h"

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace cr {
namespace {

// Light from the sky and the ground that reaches surfaces the sun does not.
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

const Light* FindSun() {
    // The sun is the scene's only directional light; lights are few, so it is searched each frame.
    GameObject* sun = World::Current().Find("Sun");
    if (sun) {
        const Light* light = sun->GetComponent<Light>();
        if (light && light->isActiveAndEnabled() && light->kind == Light::Kind::Directional) {
            return light;
        }
    }
    return nullptr;
}

} // namespace

std::unique_ptr<RenderSystem> RenderSystem::Create(GlContext& context, std::string& error) {
    std::unique_ptr<RenderSystem> system(new RenderSystem(context));
    system->program_ = CompileLitProgram(GlslDialect::Core330, error);
    if (!system->program_) {
        return nullptr;
    }
    system->BuildShapes();
    return system;
}

RenderSystem::~RenderSystem() {
    for (Shape& shape : shapes_) {
        glDeleteBuffers(1, &shape.buffer);
        glDeleteVertexArrays(1, &shape.vertexArray);
    }
    glDeleteProgram(program_);
}

void RenderSystem::BuildShapes() {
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
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
        shape.vertexCount = static_cast<int>(vertices.size()) / kShapeVertexFloats;
    }
    glBindVertexArray(0);
}

int RenderSystem::UniformOf(const char* name) const {
    return glGetUniformLocation(program_, name);
}

void RenderSystem::Render() {
    drawCalls_ = 0;
    glViewport(0, 0, context_.width(), context_.height());
    const Camera* camera = nullptr;
    if (GameObject* cameraObject = World::Current().Find("MainCamera")) {
        camera = cameraObject->GetComponent<Camera>();
    }
    const Camera sky;
    const Color background = camera ? camera->backgroundColor : sky.backgroundColor;
    glClearColor(background.r, background.g, background.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!camera || !camera->isActiveAndEnabled()) {
        return;
    }

    const Transform& eye = camera->transform();
    const Vector3 eyePosition = eye.position();
    // The camera looks along its +Z; GL's view looks along -Z.
    const Matrix4 view = glm::lookAt(eyePosition, eyePosition + eye.forward(), eye.up());
    const float aspect = static_cast<float>(context_.width()) / static_cast<float>(context_.height());
    const Matrix4 projection =
        glm::perspective(glm::radians(camera->fieldOfView), aspect, camera->nearClipPlane, camera->farClipPlane);
    const Matrix4 viewProjection = projection * view;
    const std::array<Vector4, 6> frustum = FrustumPlanes(viewProjection);

    Vector3 sunDirection(0, 1, 0);
    Vector3 sunColor(0, 0, 0);
    if (const Light* sun = FindSun()) {
        sunDirection = -sun->transform().forward(); // towards the light
        sunColor = Vector3(sun->color.r, sun->color.g, sun->color.b) * sun->intensity;
    }
    const Vector3 ambient = Vector3(background.r, background.g, background.b) * kAmbientShare +
                            sunColor * (kAmbientShare * 0.5f);

    glEnable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program_);
    glUniformMatrix4fv(UniformOf("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(UniformOf("uSunDirection"), 1, glm::value_ptr(sunDirection));
    glUniform3fv(UniformOf("uSunColor"), 1, glm::value_ptr(sunColor));
    glUniform3fv(UniformOf("uAmbient"), 1, glm::value_ptr(ambient));
    glUniform3fv(UniformOf("uCameraPosition"), 1, glm::value_ptr(eyePosition));
    glUniform3f(UniformOf("uFogColor"), background.r, background.g, background.b);
    glUniform1f(UniformOf("uFogStart"), camera->fogStart);
    glUniform1f(UniformOf("uFogEnd"), camera->fogEnd);
    const int modelAt = UniformOf("uModel");
    const int normalAt = UniformOf("uNormalMatrix");
    const int colorAt = UniformOf("uColor");
    const int emissionAt = UniformOf("uEmission");

    int boundShape = -1;
    for (const MeshRenderer* renderer : MeshRenderer::All()) {
        if (!renderer->isActiveAndEnabled() || !renderer->mesh() || !renderer->sharedMaterial()) {
            continue;
        }
        const Mesh& mesh = *renderer->mesh();
        const Transform& transform = renderer->transform();
        Vector3 size = mesh.size;
        if (mesh.kind == Mesh::Kind::Plane) {
            size.y = 0;
        }
        // Bounds: the sphere around the scaled shape.
        const Vector3 centre = transform.position();
        const float radius = 0.5f * glm::length(size * transform.lossyScale());
        const float cull = camera->CullDistanceOf(renderer->gameObject().layer());
        if (glm::length(centre - eyePosition) - radius > cull || !SphereVisible(frustum, centre, radius)) {
            continue;
        }
        const Matrix4 model = glm::scale(transform.localToWorldMatrix(),
                                         Vector3(size.x, mesh.kind == Mesh::Kind::Plane ? 1.0f : size.y, size.z));
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
        const Material& material = *renderer->sharedMaterial();
        glUniformMatrix4fv(modelAt, 1, GL_FALSE, glm::value_ptr(model));
        glUniformMatrix3fv(normalAt, 1, GL_FALSE, glm::value_ptr(normalMatrix));
        glUniform4f(colorAt, material.color.r, material.color.g, material.color.b, material.color.a);
        if (material.emissive) {
            glUniform3f(emissionAt, material.emissionColor.r, material.emissionColor.g, material.emissionColor.b);
        } else {
            glUniform3f(emissionAt, 0, 0, 0);
        }
        const int shapeIndex = static_cast<int>(mesh.kind);
        const Shape& shape = shapes_[static_cast<std::size_t>(shapeIndex)];
        if (shapeIndex != boundShape) {
            glBindVertexArray(shape.vertexArray);
            boundShape = shapeIndex;
        }
        glDrawArrays(GL_TRIANGLES, 0, shape.vertexCount);
        ++drawCalls_;
    }
    glBindVertexArray(0);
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
