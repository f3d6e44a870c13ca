/*
 * Draws the interface over the finished picture: Interface() walks the shown canvases and
 * EndOfFrame() adds the overlay labels. Both open a batch with BeginDrawing, turn images and texts
 * into textured quads in screen pixels, and close it with FinishDrawing, which uploads new glyphs
 * before the batch is drawn. Glyph atlases are kept per face and pixel size and dropped when long
 * unused or when the canvas scale changes. Only Interface() advances the frame count and zeroes
 * the draw calls, so EndOfFrame() adds to the same frame's total.
 */
#include "platform/ui/InterfaceRenderer.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/core/Transform.h"
#include "platform/input/Screen.h"
#include "platform/render/GlContext.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/OverlayText.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/draw/InterfaceShader.h"
#include "platform/ui/draw/TextLayout.h"
#include "platform/ui/draw/Texture.h"

#include "platform/render/Gl.h"

#include <algorithm>
#include <cmath>

namespace cr {
namespace {

// Glyph atlases of sizes no text used for this many frames are let go.
constexpr long long kAtlasFramesKept = 600;

QuadBatcher::Vertex MakeVertex(Vector2 position, float u, float v, const Color& premultiplied) {
    return {position.x, position.y, u, v, premultiplied.r, premultiplied.g, premultiplied.b, premultiplied.a};
}

// Matches the GL_ONE, GL_ONE_MINUS_SRC_ALPHA blending set in BeginDrawing: the colour must already
// carry its opacity. (1, 0.5, 0) at opacity 0.5 becomes (0.5, 0.25, 0, 0.5).
Color Premultiplied(const Color& color) {
    const float a = std::clamp(color.a, 0.0f, 1.0f);
    return {color.r * a, color.g * a, color.b * a, a};
}

// The point of the unit square's edge straight out from its centre at `degrees` clockwise from
// straight up.
Vector2 SquareEdgePoint(float degrees) {
    // At 45° both direction parts are about 0.707, so the reach is 0.707 and the point is the
    // corner (1, 1); at 90° the reach is 0.5 and the point is (1, 0.5).
    const float radians = glm::radians(degrees);
    const Vector2 direction{std::sin(radians), std::cos(radians)};
    const float reach = 0.5f / std::max(std::fabs(direction.x), std::fabs(direction.y));
    return Vector2{0.5f, 0.5f} + direction * reach;
}

} // namespace

// Returns null with `error` set when the regular face or the shader program fails. A bold face
// that fails only costs a warning, and its error is kept apart from the caller's.
std::unique_ptr<InterfaceRenderer> InterfaceRenderer::Create(GlContext& context, const InterfaceFontFiles& fonts,
                                                             std::string& error, bool* damagedFont) {
    std::unique_ptr<InterfaceRenderer> renderer(new InterfaceRenderer(context));
    renderer->regular_ = FontFace::Load(fonts.regular, error, damagedFont);
    if (!renderer->regular_) {
        return nullptr;
    }
    if (!fonts.bold.empty()) {
        std::string boldError;
        renderer->bold_ = FontFace::Load(fonts.bold, boldError);
        if (!renderer->bold_) {
            Log::Warning("ui", boldError + "; headings use the regular face");
        }
    }
    renderer->program_ = CompileInterfaceProgram(kBuildDialect, error);
    if (!renderer->program_) {
        return nullptr;
    }
    const unsigned program = renderer->program_.name();
    renderer->screenSizeUniform_ = glGetUniformLocation(program, "uScreenSize");
    // glUniform1i writes to the program in use, so it is bound just for setting the sampler to
    // texture unit 0.
    glUseProgram(program);
    glUniform1i(glGetUniformLocation(program, "uTexture"), 0);
    glUseProgram(0);
    renderer->batcher_ = std::make_unique<QuadBatcher>();
    OverlayText::SetCollecting(true);
    Log::Info("ui", "interface font: " + fonts.regular + (renderer->bold_ ? ", bold " + fonts.bold : ""));
    return renderer;
}

InterfaceRenderer::~InterfaceRenderer() {
    OverlayText::SetCollecting(false);
    ForgetAtlases();
    sprites_.Clear();
    batcher_.reset();
}

void InterfaceRenderer::ForgetAtlases() {
    atlases_.clear();
}

InterfaceRenderer::Atlas& InterfaceRenderer::AtlasFor(int pixels, bool bold) {
    // Without a bold face a bold request shares the regular atlas of that size instead of baking a
    // second copy.
    const bool useBold = bold && bold_;
    Atlas& atlas = atlases_[{useBold, pixels}];
    if (!atlas.glyphs) {
        atlas.glyphs = std::make_unique<GlyphAtlas>(useBold ? *bold_ : *regular_, pixels);
    }
    // BeginFrame runs once per atlas and frame, at its first use, however many texts share it.
    if (atlas.lastUsed != frame_) {
        atlas.glyphs->BeginFrame();
        atlas.lastUsed = frame_;
    }
    return atlas;
}

void InterfaceRenderer::BeginDrawing() {
    // FinishDrawing puts back these three switches only; the framebuffer, viewport and blend
    // function stay as set here.
    savedDepthTest_ = glIsEnabled(GL_DEPTH_TEST) == GL_TRUE;
    savedBlend_ = glIsEnabled(GL_BLEND) == GL_TRUE;
    savedCullFace_ = glIsEnabled(GL_CULL_FACE) == GL_TRUE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, context_.width(), context_.height());
    // Without a depth test, what is added later lies on top, so the order of the tree walk decides
    // what covers what.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program_.name());
    glUniform2f(screenSizeUniform_, static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    batcher_->Begin();
}

int InterfaceRenderer::FinishDrawing() {
    // Glyphs baked while laying the frame out reach their textures before anything is drawn.
    for (auto& [key, atlas] : atlases_) {
        GlyphAtlas& glyphs = *atlas.glyphs;
        // Atlases that baked nothing new keep their texture untouched; for the others only the
        // changed rows are passed on as dirty.
        if (!glyphs.dirty()) {
            continue;
        }
        if (!atlas.texture) {
            atlas.texture = MakeCoverageTexture(glyphs.size(), glyphs.size(), glyphs.coverage());
        } else {
            UpdateCoverageTexture(atlas.texture, glyphs.size(), glyphs.dirtyTop(), glyphs.dirtyBottom(),
                                  glyphs.coverage());
        }
        glyphs.MarkUploaded();
    }
    const int calls = batcher_->End();
    glUseProgram(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    savedDepthTest_ ? glEnable(GL_DEPTH_TEST) : glDisable(GL_DEPTH_TEST);
    savedBlend_ ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
    savedCullFace_ ? glEnable(GL_CULL_FACE) : glDisable(GL_CULL_FACE);
    return calls;
}

void InterfaceRenderer::Interface() {
    // Counted even while hidden, so atlas ages go on growing; the early return below also skips
    // the clean-up.
    ++frame_;
    drawCalls_ = 0;
    if (!visible_) {
        return;
    }
    if (drawing_) {
        DrawLayers();
    }
    sprites_.EndFrame();
    // Runs after drawing, when this frame's texts have already renewed their atlases. One last
    // used in frame 100 survives frame 700 and goes in frame 701.
    for (auto it = atlases_.begin(); it != atlases_.end();) {
        if (frame_ - it->second.lastUsed > kAtlasFramesKept) {
            it = atlases_.erase(it);
        } else {
            ++it;
        }
    }
}

void InterfaceRenderer::DrawLayers() {
    const float scale = Canvas::scaleFactor();
    // Checked before the batch opens, so no quad already added can refer to a texture dropped
    // here. A font size of 20 needs 30-pixel glyphs at scale 1.5 and 40-pixel ones at scale 2.
    if (scale != scale_) {
        // Texts are baked at their size in screen pixels: a new scale needs new atlases.
        ForgetAtlases();
        sprites_.Clear();
        scale_ = scale;
    }
    Canvas::CollectShown(layers_);
    if (!layers_.empty()) {
        BeginDrawing();
        for (Canvas* layer : layers_) {
            DrawTree(layer->gameObject().transform(), *layer, true);
        }
        drawCalls_ += FinishDrawing();
    }
}

void InterfaceRenderer::EndOfFrame() {
    // Taken before the test below, so labels are collected from OverlayText even on frames that
    // draw none.
    std::vector<OverlayText::Label> labels = OverlayText::Take();
    if (!visible_ || !drawing_ || labels.empty()) {
        return;
    }
    BeginDrawing();
    for (const OverlayText::Label& label : labels) {
        // Label rectangles and font sizes are used as screen pixels: unlike canvas elements they
        // are not multiplied by `scale_`.
        Frame frame;
        frame.origin = label.rect.min;
        frame.size = label.rect.size();
        frame.across = {frame.size.x, 0};
        frame.up = {0, frame.size.y};
        DrawText(label.text, label.fontPixels, false, TextAlignment::UpperLeft, label.color, frame);
    }
    drawCalls_ += FinishDrawing();
}

// Draws a parent before its children, and the children in order, so later ones cover earlier ones.
// An inactive object ends its whole branch, while a disabled or fully transparent graphic skips
// only itself.
void InterfaceRenderer::DrawTree(Transform& transform, const Canvas& layer, bool root) {
    GameObject& object = transform.gameObject();
    if (!object.activeInHierarchy()) {
        return;
    }
    if (!root) {
        // A canvas further down is a layer of its own, drawn in its turn; an object without a
        // rectangle is not part of the interface.
        if (const Canvas* inner = object.GetComponent<Canvas>(); inner && inner != &layer) {
            return;
        }
    }
    RectTransform* rect = object.GetComponent<RectTransform>();
    // The layer's own object may lack a rectangle: it draws nothing then, but its children are
    // still visited.
    if (!rect && !root) {
        return;
    }
    if (rect) {
        Graphic* graphic = rect->graphic();
        if (graphic && graphic->enabled() && graphic->color().a > 0) {
            Vector3 corners[4];
            rect->GetWorldCorners(corners);
            Frame frame;
            // Corner 0 is the frame's origin, corner 3 ends its bottom edge and corner 1 its left
            // edge. `across` and `up` carry the element's rotation and world scale, while `size`
            // is its own unrotated size; DrawText lays out in `size` and then maps onto the edges.
            frame.origin = Vector2(corners[0]) * scale_;
            frame.across = (Vector2(corners[3]) - Vector2(corners[0])) * scale_;
            frame.up = (Vector2(corners[1]) - Vector2(corners[0])) * scale_;
            frame.size = rect->size() * scale_;
            if (const auto* image = dynamic_cast<const Image*>(graphic)) {
                DrawImage(*image, frame);
            } else if (const auto* text = dynamic_cast<const Text*>(graphic)) {
                if (!text->text().empty()) {
                    // Rounded to whole pixels because atlases are kept per pixel size, and never
                    // below 1. The bold choice compares the unscaled font size, so the weight
                    // doesn't change with the screen.
                    const int pixels = std::max(1, static_cast<int>(std::lround(text->fontSize() * scale_)));
                    DrawText(text->text(), pixels, text->fontSize() >= kBoldFromSize, text->alignment(), text->color(),
                             frame);
                }
            }
        }
    }
    for (Transform* child : transform.children()) {
        DrawTree(*child, layer, false);
    }
}

void InterfaceRenderer::DrawImage(const Image& image, const Frame& frame) {
    const int width = static_cast<int>(std::lround(frame.size.x));
    const int height = static_cast<int>(std::lround(frame.size.y));
    // A side that rounds to 0 pixels leaves nothing to make a texture for.
    if (width < 1 || height < 1) {
        return;
    }
    const Sprite* sprite = image.sprite().get();
    // The sprite's own pixels are used only when they fill width × height × 4 bytes exactly: a 2 ×
    // 3 picture needs 24. Otherwise the texture is looked up by name at the size on screen, with
    // the plain rounded rectangle when there is no sprite.
    const bool ownPixels = sprite && sprite->width > 0 && sprite->height > 0 &&
                           sprite->rgba.size() == static_cast<std::size_t>(sprite->width) * sprite->height * 4;
    const unsigned texture =
        ownPixels ? sprites_.GetPicture(*sprite)
                  : sprites_.Get(sprite ? sprite->name : SpriteTextures::kPlainRoundedRect, width, height);
    const Color color = Premultiplied(image.color());
    // (u, v) over the rectangle from its bottom-left corner; the picture's rows run top first.
    auto corner = [&](float u, float v) { return MakeVertex(frame.At(u, v), u, 1 - v, color); };
    // A simple image ignores its fill amount.
    float fill = image.type() == Image::Type::Filled ? image.fillAmount() : 1.0f;
    if (fill <= 0) {
        return;
    }
    // A full ring goes on to the plain quad below, which covers the same area.
    if (image.type() == Image::Type::Filled && image.fillMethod() == Image::FillMethod::Radial360 && fill < 1) {
        // A fan around the centre, clockwise from straight up, broken at the square's corners so
        // its edges stay straight.
        const float end = fill * 360.0f;
        // A fill of 0.5 ends at 180°, giving angles 0, 45, 135, 180 and so three triangles. The
        // strict comparison keeps a fill of 0.125, which ends exactly at 45°, from adding an empty
        // one.
        std::vector<float> angles = {0};
        for (float cornerAngle : {45.0f, 135.0f, 225.0f, 315.0f}) {
            if (cornerAngle < end) {
                angles.push_back(cornerAngle);
            }
        }
        angles.push_back(end);
        const QuadBatcher::Vertex centre = corner(0.5f, 0.5f);
        for (std::size_t i = 0; i + 1 < angles.size(); ++i) {
            const Vector2 a = SquareEdgePoint(angles[i]);
            const Vector2 b = SquareEdgePoint(angles[i + 1]);
            batcher_->AddTriangle(texture, centre, corner(a.x, a.y), corner(b.x, b.y));
        }
        return;
    }
    float uMax = 1;
    float vMax = 1;
    // `corner` uses the same fractions for position and texture, so a partial fill crops the
    // picture instead of squeezing it: 0.25 of a 200-pixel bar shows its left quarter over 50
    // pixels.
    if (image.type() == Image::Type::Filled && image.fillMethod() == Image::FillMethod::Horizontal) {
        uMax = fill;
    } else if (image.type() == Image::Type::Filled && image.fillMethod() == Image::FillMethod::Vertical) {
        vMax = fill;
    }
    const QuadBatcher::Vertex quad[4] = {corner(0, 0), corner(0, vMax), corner(uMax, vMax), corner(uMax, 0)};
    batcher_->AddQuad(texture, quad);
}

void InterfaceRenderer::DrawText(const std::string& text, int pixels, bool bold, TextAlignment alignment,
                                 const Color& color, const Frame& frame) {
    // The glyph placement below divides by both sizes, so they must be above zero.
    if (frame.size.x <= 0 || frame.size.y <= 0) {
        return;
    }
    Atlas& atlas = AtlasFor(pixels, bold);
    const TextBlock block = LayoutText(*atlas.glyphs, text, frame.size, alignment);
    if (block.glyphs.empty()) {
        return;
    }
    // The texture is made once the frame's glyphs are baked (FinishDrawing); its name is
    // reserved now so the quads can refer to it.
    if (!atlas.texture) {
        // Marked as uploaded because the texture starts with the atlas's present coverage; glyphs
        // that later texts bake this frame make it dirty again, and FinishDrawing sends them.
        atlas.texture = MakeCoverageTexture(atlas.glyphs->size(), atlas.glyphs->size(), atlas.glyphs->coverage());
        atlas.glyphs->MarkUploaded();
    }
    Frame placed = frame;
    // The edges must match the laid-out size to within 0.01 pixel. Rounding the origin of turned
    // or scaled text would only shift it, as its glyphs miss the pixel grid anyway.
    const bool upright = std::fabs(frame.across.x - frame.size.x) < 0.01f && std::fabs(frame.across.y) < 0.01f &&
                         std::fabs(frame.up.y - frame.size.y) < 0.01f && std::fabs(frame.up.x) < 0.01f;
    if (upright) {
        // Unscaled and unrotated: glyphs on whole pixels stay sharp.
        placed.origin = {std::round(frame.origin.x), std::round(frame.origin.y)};
    }
    const Color tint = Premultiplied(color);
    const float atlasSize = static_cast<float>(atlas.glyphs->size());
    for (const PlacedGlyph& glyph : block.glyphs) {
        // Atlas rows run top first, so a glyph's top edge has the smaller v. Column 64 of a
        // 512-pixel atlas gives u = 0.125.
        const float u0 = static_cast<float>(glyph.atlasX) / atlasSize;
        const float u1 = static_cast<float>(glyph.atlasX + glyph.width) / atlasSize;
        const float vTop = static_cast<float>(glyph.atlasY) / atlasSize;
        const float vBottom = static_cast<float>(glyph.atlasY + glyph.height) / atlasSize;
        // Turns a glyph's pixel position in the block into a fraction of the frame, so rotation
        // and scale apply. In a 200-pixel block shown 100 wide, x = 50 is fraction 0.25 and lands
        // 25 pixels along.
        auto at = [&](float x, float y) { return placed.At(x / frame.size.x, y / frame.size.y); };
        const QuadBatcher::Vertex quad[4] = {
            MakeVertex(at(glyph.min.x, glyph.min.y), u0, vBottom, tint),
            MakeVertex(at(glyph.min.x, glyph.max.y), u0, vTop, tint),
            MakeVertex(at(glyph.max.x, glyph.max.y), u1, vTop, tint),
            MakeVertex(at(glyph.max.x, glyph.min.y), u1, vBottom, tint),
        };
        batcher_->AddQuad(atlas.texture.name(), quad);
    }
}

// Builds the renderer from the settings: null with `error` set when no font is located or Create
// fails. The interface is visible unless the settings turn it off.
std::unique_ptr<InterfaceRenderer> MakeInterfaceRenderer(GlContext& context, std::string& error, bool* damagedFont) {
    const Settings& settings = Settings::Current();
    InterfaceFontFiles fonts;
    if (!LocateInterfaceFont(settings.GetString("interface.font", ""), fonts, error)) {
        return nullptr;
    }
    std::unique_ptr<InterfaceRenderer> renderer = InterfaceRenderer::Create(context, fonts, error, damagedFont);
    if (renderer) {
        renderer->SetVisible(settings.GetBool("interface.visible", true));
    }
    return renderer;
}

} // namespace cr
