#pragma once
#include "platform/core/Color.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/Math.h"
#include "platform/render/GlObject.h"
#include "platform/ui/Text.h"
#include "platform/ui/draw/FontFace.h"
#include "platform/ui/draw/GlyphAtlas.h"
#include "platform/ui/draw/QuadBatcher.h"
#include "platform/ui/draw/SpriteTextures.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace cr {

class Canvas;
class GlContext;
class Image;
class Transform;

// Draws the shown interface layers over the 3D frame in the Interface phase, once the frame's
// layout is done, and at the end of the frame the overlay labels that OnGUI asked for
// (OverlayText); the run then finishes the frame (screenshots, present).
//
// Layers are drawn bottom first (Canvas::CollectShown); within a layer parents before children
// and siblings in order. Each enabled graphic on an active object is drawn over its element's
// world rectangle, as the element's corners lie (scale and rotation included), with
// premultiplied alpha blending over the frame and no depth test:
// - an Image shows its sprite's picture (SpriteArt, painted at the element's size in screen
//   pixels, transparent when no painter has the name), or a plain rounded rectangle when it
//   has no sprite, tinted by its colour; a filled one only its fillAmount of it;
// - a Text is laid out in its element's rectangle (alignment, wrapping at its width) at its font
//   size × Canvas::scaleFactor() pixels, in its colour; texts of 36 reference pixels and more
//   are set in the bold face when there is one.
// Quads of one texture in a row are drawn with one draw call.
class InterfaceRenderer : public EngineSystem {
public:
    // Texts from this size (reference pixels) up are headings and read-outs, set in bold.
    static constexpr int kBoldFromSize = 36;

    // Draws into `context`, which must stay current and outlive the renderer. Returns null and
    // sets `error` when a font cannot be read or the program does not build; `damagedFont`,
    // when given, is set when the regular face is there but damaged. A damaged bold face is
    // logged and left out.
    static std::unique_ptr<InterfaceRenderer> Create(GlContext& context, const InterfaceFontFiles& fonts,
                                                     std::string& error, bool* damagedFont = nullptr);
    ~InterfaceRenderer() override;

    void Interface() override;
    void EndOfFrame() override;

    // Draw calls of the last frame: the layers' and the overlay labels'.
    int drawCalls() const { return drawCalls_; }
    // With false nothing is drawn (pictures of the world alone).
    void SetVisible(bool visible) { visible_ = visible; }
    // With false, nothing is drawn until it is set again (offscreen runs that draw one frame in
    // several); unlike an invisible interface, glyph atlases and sprite pictures still age by
    // frames, so they are let go when they would be in a run that draws every frame.
    void SetDrawing(bool drawing) { drawing_ = drawing; }
    const SpriteTextures& spriteTextures() const { return sprites_; }

private:
    struct Atlas {
        std::unique_ptr<GlyphAtlas> glyphs;
        GlTexture texture;
        long long lastUsed = 0;
    };
    // Where an element's rectangle lies on the screen: its bottom-left corner and the steps
    // across its width and up its height, screen pixels; `size` is its own unscaled size.
    struct Frame {
        Vector2 origin{0, 0};
        Vector2 across{0, 0}; // bottom-left to bottom-right
        Vector2 up{0, 0};     // bottom-left to top-left
        Vector2 size{0, 0};
        Vector2 At(float u, float v) const { return origin + across * u + up * v; }
    };

    explicit InterfaceRenderer(GlContext& context) : context_(context) {}

    // The shown canvases, layer by layer, at the current scale.
    void DrawLayers();
    void BeginDrawing();
    int FinishDrawing();
    void DrawTree(Transform& transform, const Canvas& layer, bool root);
    void DrawImage(const Image& image, const Frame& frame);
    // `box` is the text's box in pixels; glyphs are placed at frame.At(x / box.x, y / box.y).
    void DrawText(const std::string& text, int pixels, bool bold, TextAlignment alignment, const Color& color,
                  const Frame& frame);
    Atlas& AtlasFor(int pixels, bool bold);
    void ForgetAtlases();

    GlContext& context_;
    std::unique_ptr<FontFace> regular_;
    std::unique_ptr<FontFace> bold_;
    GlProgram program_;
    int screenSizeUniform_ = -1;
    std::unique_ptr<QuadBatcher> batcher_;
    SpriteTextures sprites_;
    std::map<std::pair<bool, int>, Atlas> atlases_; // by (bold, pixels)
    std::vector<Canvas*> layers_;                   // reused
    float scale_ = 0;                               // Canvas::scaleFactor() the atlases were baked for
    long long frame_ = 0;
    int drawCalls_ = 0;
    bool visible_ = true;
    bool drawing_ = true;
    bool savedDepthTest_ = false;
    bool savedBlend_ = false;
    bool savedCullFace_ = false;
};

// Finds the interface font (the setting interface.font, or DejaVu Sans in the usual folders)
// and makes the renderer; the setting interface.visible = false makes one that draws nothing.
// Returns null and sets `error` (naming the font file missing or damaged and the package that
// brings a sound one, or what else failed) when the interface cannot be drawn; `damagedFont` as
// for InterfaceRenderer::Create.
std::unique_ptr<InterfaceRenderer> MakeInterfaceRenderer(GlContext& context, std::string& error,
                                                         bool* damagedFont = nullptr);

} // namespace cr
