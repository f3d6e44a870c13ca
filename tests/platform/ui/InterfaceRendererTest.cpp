#include "platform/ui/InterfaceRenderer.h"
#include "InterfaceFixture.h"
#include "content/look/InterfaceArt.h"
#include "platform/render/GlContext.h"
#include "platform/render/SpriteArt.h"
#include "platform/ui/PanelFocus.h"
#include "platform/ui/draw/InterfaceShader.h"
#include "services/FPSDisplay.h"

#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <cstdlib>

namespace cr::test {
namespace {

constexpr int kWidth = 640; // half the reference screen: one reference pixel is half a pixel
constexpr int kHeight = 360;

// The interface program compiles and links in both dialects in a real context.
TEST(InterfaceRendererShaderTest, CompilesAsCoreAndAsEs) {
    std::string error;
    std::unique_ptr<GlContext> context = GlContext::Create(64, 64, true, error);
    if (!context) {
        GTEST_SKIP() << "no OpenGL context can be made here: " << error;
    }
    for (GlslDialect dialect : {GlslDialect::Core330, GlslDialect::Es300}) {
        error.clear();
        GlProgram program = CompileInterfaceProgram(dialect, error);
        EXPECT_TRUE(program) << error;
        EXPECT_EQ(error, "");
    }
}

struct Rgb {
    int r = 0, g = 0, b = 0;
};

// A real offscreen context and the interface renderer after the interface system, over an
// empty scene on a 640 × 360 screen cleared to black before each frame.
class InterfaceRendererTest : public InterfaceFixture {
protected:
    void SetUp() override {
        SpriteArt::Clear();
        InterfaceFixture::SetUp();
        Screen::SetSize(kWidth, kHeight);
    }
    void TearDown() override {
        InterfaceFixture::TearDown();
        SpriteArt::Clear();
        context_.reset();
    }
    void AddSystems() override {
        InterfaceFixture::AddSystems();
        std::string error;
        context_ = GlContext::Create(kWidth, kHeight, true, error);
        if (!context_) {
            GTEST_SKIP() << "no OpenGL context can be made here: " << error;
        }
        std::unique_ptr<InterfaceRenderer> renderer = MakeInterfaceRenderer(*context_, error);
        ASSERT_TRUE(renderer) << error;
        renderer_ = renderer.get();
        engine->AddSystem(std::move(renderer));
    }
    // Clears the frame, runs one engine frame and reads the picture back.
    void DrawFrame() {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        RunFrames(1);
        pixels_ = context_->ReadPixels();
    }
    // The pixel at (x, y) screen pixels from the bottom-left corner.
    Rgb At(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(kHeight - 1 - y) * kWidth + x) * 4;
        return {pixels_[i], pixels_[i + 1], pixels_[i + 2]};
    }
    // Pixels within `tolerance` of `colour` in the screen rectangle [x0, x1) × [y0, y1).
    int CountNear(int x0, int y0, int x1, int y1, Rgb colour, int tolerance = 24) const {
        int count = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                Rgb p = At(x, y);
                if (std::abs(p.r - colour.r) <= tolerance && std::abs(p.g - colour.g) <= tolerance &&
                    std::abs(p.b - colour.b) <= tolerance) {
                    ++count;
                }
            }
        }
        return count;
    }

    std::unique_ptr<GlContext> context_;
    InterfaceRenderer* renderer_ = nullptr;
    std::vector<std::uint8_t> pixels_;
};

// A painted sprite fills its rectangle (reference (100…300, 150…250), screen (50…150, 75…125))
// in its own colour times the image's tint and nothing outside; a filled image shows only its
// fraction (from the left, or clockwise from the top); an image without a sprite is a plain shape in its colour.
TEST_F(InterfaceRendererTest, PaintedSpritesShowInTheirRectanglesTintedAndFilled) {
    SpriteArt::Register("TestGreen", [](PixelCanvas& canvas) {
        canvas.FillPolygon({{0, 0},
                            {static_cast<float>(canvas.width()), 0},
                            {static_cast<float>(canvas.width()), static_cast<float>(canvas.height())},
                            {0, static_cast<float>(canvas.height())}},
                           Color{0, 1, 0, 1});
    });
    GameObject& layer = AddCanvas("Layer");
    Image& solid = AddImage(layer, "Solid", {200, 200}, {200, 100});
    solid.SetSprite(std::make_shared<const Sprite>(Sprite{"TestGreen"}));
    Image& half = AddImage(layer, "Half", {200, 500}, {200, 100});
    half.SetSprite(std::make_shared<const Sprite>(Sprite{"TestGreen"}));
    half.SetType(Image::Type::Filled);
    half.SetFillMethod(Image::FillMethod::Horizontal);
    half.SetFillAmount(0.5f);
    Image& ring = AddImage(layer, "Ring", {640, 500}, {200, 200}); // screen 270…370 × 200…300
    ring.SetSprite(std::make_shared<const Sprite>(Sprite{"TestGreen"}));
    ring.SetType(Image::Type::Filled);
    ring.SetFillMethod(Image::FillMethod::Radial360);
    ring.SetFillAmount(0.25f);
    Image& plain = AddImage(layer, "Plain", {900, 200}, {200, 200});
    plain.SetColor({1, 0, 0, 1});
    Image& nobody = AddImage(layer, "Unpainted", {900, 500}, {200, 200});
    nobody.SetSprite(std::make_shared<const Sprite>(Sprite{"NoPainterHasThis"}));

    DrawFrame();
    const Rgb green{0, 255, 0};
    EXPECT_GE(CountNear(52, 77, 148, 123, green), 96 * 46) << "the sprite covers its rectangle";
    EXPECT_EQ(CountNear(0, 0, 48, kHeight, green), 0) << "nothing left of it";
    EXPECT_EQ(CountNear(152, 0, 300, 140, green), 0) << "nothing right of it";
    // Filled half way from the left: screen x 50…100 of rows 225…275.
    EXPECT_GE(CountNear(52, 227, 98, 273, green), 46 * 46);
    EXPECT_EQ(CountNear(102, 227, 150, 273, green, 60), 0) << "the unfilled half stays clear";
    // A quarter turn clockwise from straight up: the top-right quarter only.
    EXPECT_GE(CountNear(322, 252, 368, 298, green), 46 * 46);
    EXPECT_EQ(CountNear(270, 200, 318, 300, green, 60), 0) << "the left half stays clear";
    EXPECT_EQ(CountNear(322, 200, 370, 248, green, 60), 0) << "the bottom-right quarter stays clear";
    // The plain image: a red shape over most of its square (rounded corners aside).
    EXPECT_GE(CountNear(400, 50, 500, 150, {255, 0, 0}), 100 * 100 * 9 / 10);
    // A sprite that nobody paints is transparent.
    EXPECT_EQ(CountNear(400, 200, 500, 300, {0, 0, 0}, 2), 100 * 100);
    // The opacity fades the picture over what lies below.
    solid.SetColor({1, 1, 1, 0.5f});
    DrawFrame();
    EXPECT_GE(CountNear(52, 77, 148, 123, {0, 128, 0}, 8), 96 * 46);
}

// A picture that brings its own pixels (a downloaded one: red on the left, blue on the right)
// is stretched over its rectangle, screen (50…150, 75…125), not looked up by its name.
TEST_F(InterfaceRendererTest, PicturesWithTheirOwnPixelsShowThosePixelsStretchedOverTheirRectangle) {
    SpriteArt::Register("Downloaded", [](PixelCanvas& canvas) {
        canvas.FillPolygon({{0, 0},
                            {static_cast<float>(canvas.width()), 0},
                            {static_cast<float>(canvas.width()), static_cast<float>(canvas.height())},
                            {0, static_cast<float>(canvas.height())}},
                           Color{0, 1, 0, 1});
    });
    auto picture = std::make_shared<Sprite>();
    picture->name = "Downloaded";
    picture->width = 2;
    picture->height = 1;
    picture->rgba = {255, 0, 0, 255, 0, 0, 255, 255};
    GameObject& layer = AddCanvas("Layer");
    AddImage(layer, "Promo", {200, 200}, {200, 100}).SetSprite(picture);

    DrawFrame();
    // Filtering blends the two between their centres (screen x 75 and 125).
    EXPECT_GE(CountNear(52, 77, 72, 123, {255, 0, 0}, 40), 20 * 46) << "the left pixel on the left";
    EXPECT_GE(CountNear(128, 77, 148, 123, {0, 0, 255}, 40), 20 * 46) << "the right pixel on the right";
    EXPECT_EQ(CountNear(50, 75, 150, 125, {0, 255, 0}, 60), 0) << "the art of the same name is not used";
}

// Higher layers draw over lower ones whatever their creation order, children over their
// parents, a canvas inside another's tree in its own turn; a disabled graphic or an inactive
// object is not drawn.
TEST_F(InterfaceRendererTest, LayersChildrenAndNestedCanvasesDrawInOrder) {
    GameObject& top = AddCanvas("Top", 5);
    AddImage(top, "Red", {200, 200}, {100, 100}).SetColor({1, 0, 0, 1}); // screen 75…125 × 75…125
    GameObject& bottom = AddCanvas("Bottom", 0);
    AddImage(bottom, "Green", {200, 200}, {100, 100}).SetColor({0, 1, 0, 1});
    Image& parent = AddImage(bottom, "Blue", {600, 200}, {100, 100}); // screen 275…325
    parent.SetColor({0, 0, 1, 1});
    Image& child = AddImage(parent.gameObject(), "Yellow", {50, 50}, {100, 100});
    child.SetColor({1, 1, 0, 1});
    GameObject& nested = AddElement(bottom, "Nested", {1000, 200}, {100, 100}).gameObject(); // screen 475…525
    nested.AddComponent<Canvas>().SetSortOrder(10);
    AddImage(nested, "Magenta", {50, 50}, {100, 100}).SetColor({1, 0, 1, 1});
    AddImage(top, "Cyan", {1000, 200}, {100, 100}).SetColor({0, 1, 1, 1});

    DrawFrame();
    EXPECT_GE(CountNear(85, 85, 115, 115, {255, 0, 0}), 900) << "the higher layer is on top";
    EXPECT_GE(CountNear(285, 85, 315, 115, {255, 255, 0}), 900) << "the child over its parent";
    EXPECT_GE(CountNear(485, 85, 515, 115, {255, 0, 255}), 900) << "the nested canvas in its own turn";

    child.SetEnabled(false);
    nested.SetActive(false);
    DrawFrame();
    EXPECT_GE(CountNear(285, 85, 315, 115, {0, 0, 255}), 900);
    EXPECT_GE(CountNear(485, 85, 515, 115, {0, 255, 255}), 900);
}

// A picture is painted at the element's own size, so a panel growing in on its scale tween is
// not painted again each frame; a new size of its own (beyond a few pixels) paints it again.
TEST_F(InterfaceRendererTest, ScaleTweensReuseThePictureAndResizingRepaintsIt) {
    int painted = 0;
    SpriteArt::Register("Counted", [&painted](PixelCanvas& canvas) {
        ++painted;
        canvas.FillCircle({canvas.width() * 0.5f, canvas.height() * 0.5f}, canvas.width() * 0.5f, Color{1, 1, 0, 1});
    });
    GameObject& layer = AddCanvas("Layer");
    Image& image = AddImage(layer, "Panel", {640, 360}, {400, 400});
    image.SetSprite(std::make_shared<const Sprite>(Sprite{"Counted"}));
    for (float scale : {0.5f, 0.7f, 0.9f, 1.0f}) {
        image.gameObject().transform().SetLocalScale({scale, scale, 1});
        DrawFrame();
    }
    EXPECT_EQ(painted, 1);
    // Grown in from half its size: at full scale the circle's centre and its edge are yellow.
    EXPECT_GE(CountNear(310, 170, 330, 190, {255, 255, 0}), 400);
    image.gameObject().GetComponent<RectTransform>()->SetSizeDelta({402, 402}); // one screen pixel: kept
    DrawFrame();
    EXPECT_EQ(painted, 1);
    image.gameObject().GetComponent<RectTransform>()->SetSizeDelta({300, 300});
    DrawFrame();
    EXPECT_EQ(painted, 2);
}

// A text is drawn in its colour inside its rectangle, as aligned; a frame-rate display's label
// appears at the top-left corner through the overlay.
TEST_F(InterfaceRendererTest, TextsAndTheOverlayLabelAreDrawnInTheirColours) {
    GameObject& layer = AddCanvas("Layer");
    RectTransform& box = AddElement(layer, "Box", {640, 360}, {600, 200});
    Text& text = box.gameObject().AddComponent<Text>();
    text.SetText("03:55 ×2!");
    text.SetFontSize(60);
    text.SetColor({1, 1, 0, 1});
    text.SetAlignment(TextAlignment::MiddleLeft);
    DrawFrame();
    // Box: screen x 170…470, y 130…230. The left half holds the text, the right stays empty.
    const Rgb yellow{255, 255, 0};
    EXPECT_GE(CountNear(170, 130, 320, 230, yellow, 40), 400);
    EXPECT_EQ(CountNear(0, 0, 165, kHeight, yellow, 80), 0);
    EXPECT_EQ(CountNear(170, 195, 470, 230, yellow, 80), 0) << "a middle-aligned line leaves the top clear";
    text.SetAlignment(TextAlignment::LowerRight);
    DrawFrame();
    EXPECT_LT(CountNear(170, 130, 250, 230, yellow, 80), 10) << "now the left end is empty";
    EXPECT_GE(CountNear(320, 130, 470, 180, yellow, 40), 400);
    text.SetColor({1, 1, 0, 0});
    DrawFrame();
    EXPECT_EQ(CountNear(0, 0, kWidth, kHeight, yellow, 80), 0) << "a fully transparent text is not seen";
    EXPECT_EQ(renderer_->drawCalls(), 0);

    GameObject& counter = world().CreateObject("FPS");
    counter.AddComponent<FPSDisplay>();
    DrawFrame();
    // The label: dark blue "… ms (… fps)" along the top edge.
    EXPECT_GE(CountNear(0, kHeight - 20, 200, kHeight, {0, 0, 128}, 40), 30);
    EXPECT_GE(renderer_->drawCalls(), 1);
}

// The keyboard focus's ring is drawn around the focused control and over the panel, at one
// more draw call even where it lands between two buttons of one picture; it goes with the focus.
TEST_F(InterfaceRendererTest, TheFocusRingIsDrawnAroundTheFocusedControlAtOneMoreDrawCall) {
    InterfaceArt::RegisterAll();
    SpriteArt::Register("TestBlue", [](PixelCanvas& canvas) {
        canvas.FillRoundedRect({0, 0}, {static_cast<float>(canvas.width()), static_cast<float>(canvas.height())}, 0,
                               Color{0, 0, 1, 1});
    });
    GameObject& panel = AddCanvas("Panel", 10);
    // Screen 170…270 × 160…200 and 370…470 × 160…200.
    for (auto [name, x] : {std::pair{"Left", 440.0f}, std::pair{"Right", 840.0f}}) {
        AddButton(panel, name, {x, 360}, {200, 80})
            .gameObject()
            .GetComponent<Image>()
            ->SetSprite(std::make_shared<const Sprite>(Sprite{"TestBlue"}));
    }
    DrawFrame();
    const int unfocused = renderer_->drawCalls();
    EXPECT_EQ(unfocused, 1) << "two buttons of one picture in a row: one draw";

    PanelFocus focus({[](const Canvas&) { return true; }, {"Left"}, "FocusRing", 8});
    focus.Track();
    focus.Move(PanelFocus::Direction::Up);
    DrawFrame();
    EXPECT_EQ(renderer_->drawCalls(), unfocused + 1);
    // The ring's yellow band lies a few pixels outside the focused button (8 reference pixels,
    // 4 screen pixels), on all four sides, and not around the other one.
    const Rgb yellow{255, 224, 82};
    EXPECT_GE(CountNear(166, 200, 274, 205, yellow, 50), 100) << "above";
    EXPECT_GE(CountNear(166, 155, 274, 160, yellow, 50), 100) << "below";
    EXPECT_GE(CountNear(165, 160, 170, 200, yellow, 50), 40) << "left";
    EXPECT_GE(CountNear(270, 160, 275, 200, yellow, 50), 40) << "right";
    EXPECT_EQ(CountNear(175, 165, 265, 195, {0, 0, 255}), 90 * 30) << "the button shows through";
    EXPECT_EQ(CountNear(360, 150, 480, 210, yellow, 50), 0);

    focus.Clear();
    DrawFrame();
    EXPECT_EQ(renderer_->drawCalls(), unfocused);
    EXPECT_EQ(CountNear(0, 0, kWidth, kHeight, yellow, 50), 0);
}

} // namespace
} // namespace cr::test
