#pragma once
#include "platform/core/Color.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/Math.h"
#include "platform/render/GlContext.h"
#include "platform/render/GlObject.h"
#include "platform/render/NamedTextures.h"
#include "platform/render/ShadowMap.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace cr {

class Camera;
class Light;
class World;

// Draws the scene each frame (the engine's Render phase), seen from the Camera on "MainCamera":
// the sky (a gradient from the horizon colour up to the sky colour of the scene's
// RenderEnvironment; without one, the camera's background colour), then every MeshRenderer
// enabled on an active object, as its mesh kind scaled to the mesh's size, in its material's
// colour times its named picture (NamedTextures, scrolled by its "_MainTex" offset), lit by the
// first enabled directional Light (the sun, casting shadows through a ShadowMap), the ambient
// light and up to kMaxShaderLights enabled spot and point lights nearest the camera (head-lights),
// plus its glow when emissive, and faded into distance fog unless its material is out of it (sky
// objects: Material::inFog). Objects outside the camera's view,
// beyond their layer's cull distance or smaller on screen than half a pixel are not drawn.
//
// Renderers of one shape kind and picture are drawn together with one instanced draw whatever
// their size, colour or glow; the sky first over the frame (the part above the horizon), then opaque ones (nearest
// first), then see-through ones (alpha < 1) from the farthest to the nearest. With no camera the
// frame is cleared to the sky colour.
class RenderSystem : public EngineSystem {
public:
    // Draws into `context`, which must stay current and outlive the system. Returns null and sets
    // `error` when the shaders do not build.
    static std::unique_ptr<RenderSystem> Create(GlContext& context, std::string& error);
    ~RenderSystem() override;

    void Render() override;
    // With false, Render draws nothing until it is set again (offscreen runs that draw one frame
    // in several); the frame's figures are then zero.
    void SetDrawing(bool drawing) { drawing_ = drawing; }

    // Draw calls of the last frame drawn: the shadow pass's (none when the shadow map was kept),
    // the sky's and the scene's.
    int drawCalls() const { return drawCalls_; }
    // Renderers the last frame drew in the camera's view.
    int drawnRenderers() const { return drawnRenderers_; }

    // Saves the next finished frame (FinishFrame) as a PNG at `path`.
    void RequestScreenshot(std::string path);
    // Ends the frame: writes the requested screenshots, then shows the frame. Returns false and
    // sets `error` naming the file when a screenshot cannot be written.
    bool FinishFrame(std::string& error);

private:
    explicit RenderSystem(GlContext& context) : context_(context) {}

    struct Shape {
        GlVertexArray vertexArray;
        GlBuffer buffer;
        GlBuffer indexBuffer;
        int indexCount = 0;
    };
    // One renderer's per-instance data, as the surface shader reads it.
    struct Instance {
        float model[16];
        float color[4];
        float emission[4]; // the glow, then the share of the fog that covers the surface
        float uvOffset[2];
    };
    // A renderer found drawable this frame.
    struct Item {
        int shape = 0;        // index into shapes_
        unsigned texture = 0; // GL texture name
        bool transparent = false;
        bool inView = false;
        bool castsShadow = false;
        float distance = 0; // from the eye, metres
        Vector3 centre{0};  // of the bounding sphere, world
        float radius = 0;   // of the bounding sphere, metres
        bool lit = false;   // a lamp of nearLights_ reaches it
        // Its matrix turns the shape inside out (an odd number of negative scales): its outer
        // faces wind the other way round on screen.
        bool mirrored = false;
        Instance instance{};
    };
    // What the frame is seen from and lit by.
    struct View {
        Vector3 eye{0};
        Matrix4 viewProjection{1};
        Vector3 sunDirection{0, 1, 0}; // towards the sun
        Vector3 sunColor{0};
        bool shadows = false;
    };
    // Where a surface program's per-frame uniforms are.
    struct SurfaceUniforms {
        int viewProjection, shadowMatrix, shadowsOn, sunDirection, sunColor, ambient, cameraPosition, fogColor,
            fogStart, fogEnd, lightPosition, lightDirection, lightColor;
    };
    struct Uniforms {
        int shadowViewProjection;
        int skyInverseViewProjection, skyCameraPosition, skyColor, skyHorizon, skyCorners;
    };

    bool Build(std::string& error);
    void BuildShapes();
    void CollectItems(const Camera& camera, const View& view);
    void DrawShadowPass(View& view);
    void DrawSky(const Matrix4& inverseViewProjection, const Vector3& eye, const Color& sky, const Color& horizon);
    // Keeps the enabled spot and point lights whose reach touches the view, nearest the eye first
    // (kMaxShaderLights at most); returns how many there are.
    int FindNearLights(const World& world, const View& view);
    // Marks the items that a lamp of nearLights_ reaches (their bounding spheres meet).
    void MarkLitItems();
    void SetLights(const SurfaceUniforms& uniforms);
    // Uploads `order`'s instances and draws each run of one shape (and, unless `depthOnly`, one
    // texture) with one instanced draw.
    void DrawRuns(const std::vector<const Item*>& order, bool depthOnly, bool cullBackFaces);

    GlContext& context_;
    // The surface programs by variant: kLightsVariant for the spot and point lights.
    static constexpr std::size_t kLightsVariant = 1;
    std::array<GlProgram, 2> surfacePrograms_;
    std::array<SurfaceUniforms, 2> surface_{};
    GlProgram shadowProgram_;
    GlProgram skyProgram_;
    GlVertexArray skyVertexArray_;
    GlBuffer instanceBuffer_;
    Uniforms uniforms_{};
    // The four kinds at full detail by Mesh::Kind, then the coarse cylinder and sphere.
    static constexpr int kCoarseCylinder = 4;
    static constexpr int kCoarseSphere = 5;
    std::array<Shape, 6> shapes_;
    std::unique_ptr<NamedTextures> textures_;
    std::unique_ptr<ShadowMap> shadowMap_;
    int drawCalls_ = 0;
    int drawnRenderers_ = 0;
    bool drawing_ = true;
    std::vector<Item> items_;                      // this frame's, reused
    std::vector<const Item*> order_;               // reused
    std::vector<Instance> instances_;              // reused
    std::vector<const Light*> nearLights_;         // reused
    std::vector<ShadowMap::Caster> shadowCasters_; // reused
    std::vector<std::string> pendingScreenshots_;
};

} // namespace cr
