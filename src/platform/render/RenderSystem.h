#pragma once
#include "platform/app/EngineSystem.h"
#include "platform/render/GlContext.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace cr {

// Draws the scene each frame (the engine's Render phase): every MeshRenderer enabled on an
// active object, with its mesh kind scaled to the mesh's size, its material's colour (plus its glow
// when emissive), lit by the first enabled directional Light (the sun) with an ambient term and
// faded into distance fog, seen from the Camera on "MainCamera". Objects outside the camera's
// view or beyond their layer's cull distance are not drawn. With no camera the frame is cleared
// to the default sky.
class RenderSystem : public EngineSystem {
public:
    // Draws into `context`, which must stay current and outlive the system. Returns null and sets
    // `error` when the shaders do not build.
    static std::unique_ptr<RenderSystem> Create(GlContext& context, std::string& error);
    ~RenderSystem() override;

    void Render() override;

    // Draw calls of the last frame drawn.
    int drawCalls() const { return drawCalls_; }

    // Saves the next finished frame (FinishFrame) as a PNG at `path`.
    void RequestScreenshot(std::string path);
    // Ends the frame: writes the requested screenshots, then shows the frame. Returns false and
    // sets `error` naming the file when a screenshot cannot be written.
    bool FinishFrame(std::string& error);

private:
    explicit RenderSystem(GlContext& context) : context_(context) {}
    struct Shape {
        unsigned vertexArray = 0;
        unsigned buffer = 0;
        int vertexCount = 0;
    };
    void BuildShapes();
    int UniformOf(const char* name) const;

    GlContext& context_;
    unsigned program_ = 0;
    std::array<Shape, 4> shapes_{}; // by Mesh::Kind
    int drawCalls_ = 0;
    std::vector<std::string> pendingScreenshots_;
};

} // namespace cr
