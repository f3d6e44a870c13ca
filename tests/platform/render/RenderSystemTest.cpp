#include "platform/render/RenderSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/input/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/GlContext.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderEnvironment.h"
#include "platform/render/SpriteArt.h"
#include "support/OffscreenRenderFixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace cr {
namespace {

constexpr int kWidth = 160;
constexpr int kHeight = 120;

using Rgb = std::array<int, 3>;

class RenderSystemTest : public test::OffscreenRenderFixture {
protected:
    void SetUp() override {
        test::EngineFixture::SetUp();
        StartRenderer(kWidth, kHeight);
    }

    // Builds a scene with `build`, starts it and draws two frames.
    void Show(std::function<void(Scene&)> build) {
        SceneRegistry::Register("RenderScene", 0, std::move(build));
        engine->Start("RenderScene");
        RunFrames(2);
        pixels = context->ReadPixels();
    }
    void Redraw() {
        RunFrames(1);
        pixels = context->ReadPixels();
    }

    // The RGB of pixel (x, y), top row 0, of the frame last read.
    Rgb PixelAt(int x, int y) const {
        std::size_t at = (static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)) * 4;
        return {pixels[at], pixels[at + 1], pixels[at + 2]};
    }
    // The pixel where the world point `point` shows through the main camera, as the camera itself
    // maps it (the mapping taps and scripts use).
    Rgb PixelOf(const Vector3& point) {
        const Camera& camera = *world().Find("MainCamera")->GetComponent<Camera>();
        Screen::SetSize(kWidth, kHeight);
        const Vector3 screen = camera.WorldToScreenPoint(point); // pixels from the bottom-left
        const int x = static_cast<int>(screen.x);
        const int y = kHeight - 1 - static_cast<int>(screen.y);
        EXPECT_TRUE(screen.z > 0 && x >= 0 && x < kWidth && y >= 0 && y < kHeight) << "the point is on screen";
        return PixelAt(std::clamp(x, 0, kWidth - 1), std::clamp(y, 0, kHeight - 1));
    }

    std::vector<std::uint8_t> pixels;
};

int Brightness(const Rgb& rgb) {
    return rgb[0] + rgb[1] + rgb[2];
}

GameObject& AddShape(Scene& scene, const std::string& name, Mesh::Kind kind, const Vector3& position,
                     const Color& color, const Vector3& size = {1, 1, 1}) {
    GameObject& object = scene.CreateObject(name);
    object.transform().SetPosition(position);
    auto mesh = std::make_shared<Mesh>();
    mesh->kind = kind;
    mesh->size = size;
    auto material = std::make_shared<Material>();
    material->color = color;
    object.AddComponent<MeshRenderer>(mesh, material);
    return object;
}

GameObject& AddBox(Scene& scene, const std::string& name, const Vector3& position, const Color& color) {
    return AddShape(scene, name, Mesh::Kind::Box, position, color);
}

// A camera `height` metres above the origin looking straight down (the top of the picture is +z).
void AddCameraAbove(Scene& scene, float height) {
    GameObject& camera = scene.CreateObject("MainCamera");
    camera.AddComponent<Camera>();
    camera.transform().SetPosition({0, height, 0});
    camera.transform().SetEulerAngles({90, 0, 0});
}

// Air without sun or haze, lit by `ambient` alone.
RenderEnvironment& AddEnvironment(Scene& scene, float ambient) {
    RenderEnvironment& air = scene.CreateObject("Air").AddComponent<RenderEnvironment>();
    air.skyColor = air.horizonColor = air.fogColor = {0.05f, 0.05f, 0.1f, 1};
    air.ambientColor = {ambient, ambient, ambient, 1};
    air.fogStart = 500;
    air.fogEnd = 1000;
    return air;
}

// What is drawn: only enabled renderers on active objects, inside the view, nearer than their
// layer's cull distance and larger than a pixel; the picture shows the lit object against the sky.
TEST_F(RenderSystemTest, DrawsVisibleRenderersAndCullsTheRest) {
    Show([](Scene& scene) {
        Camera& camera = scene.CreateObject("MainCamera").AddComponent<Camera>();
        camera.layerCullDistances[8] = 200;
        GameObject& sun = scene.CreateObject("Sun");
        sun.AddComponent<Light>(Light::Kind::Directional);
        sun.transform().SetEulerAngles({30, 10, 0}); // from behind the camera, down onto the boxes
        const Color red{0.9f, 0.1f, 0.1f, 1};
        AddBox(scene, "InFront", {0, 0, 5}, red);
        AddShape(scene, "FarOnOrdinaryLayer", Mesh::Kind::Box, {10, 0, 300}, red, {4, 4, 4});
        AddBox(scene, "Behind", {0, 0, -5}, red);
        AddBox(scene, "OffToTheSide", {40, 0, 5}, red);
        AddShape(scene, "FarOnCulledLayer", Mesh::Kind::Box, {-10, 0, 300}, red, {4, 4, 4}).SetLayer(8);
        AddShape(scene, "SpeckSmallerThanAPixel", Mesh::Kind::Box, {1, 0, 40}, red, {0.01f, 0.01f, 0.01f});
        AddBox(scene, "Hidden", {0, 0, 8}, red).SetActive(false);
        AddBox(scene, "Disabled", {0, 0, 9}, red).GetComponent<MeshRenderer>()->SetEnabled(false);
    });

    EXPECT_EQ(renderer->drawnRenderers(), 2) << "InFront and FarOnOrdinaryLayer only";
    ASSERT_EQ(pixels.size(), static_cast<std::size_t>(kWidth * kHeight * 4));
    Rgb centre = PixelAt(kWidth / 2, kHeight / 2);
    EXPECT_GT(centre[0], 100) << "the red box fills the centre";
    EXPECT_GT(centre[0], 2 * centre[1]);
    EXPECT_GT(centre[0], 2 * centre[2]);
    const Color sky = Camera().backgroundColor;
    Rgb corner = PixelAt(2, 2);
    EXPECT_NEAR(corner[2], static_cast<int>(sky.b * 255 + 0.5f), 2) << "the sky fills the corner";
    EXPECT_NEAR(corner[0], static_cast<int>(sky.r * 255 + 0.5f), 2);
}

// Renderers of one shape are one draw whatever their colours and sizes, and each still shows in
// its own colour where it stands; another shape is a draw of its own.
TEST_F(RenderSystemTest, RenderersOfOneShapeAreDrawnByOneInstancedCall) {
    const std::vector<Color> colors = {
        {0.9f, 0.1f, 0.1f, 1}, {0.1f, 0.9f, 0.1f, 1}, {0.1f, 0.1f, 0.9f, 1}, {0.9f, 0.9f, 0.1f, 1}};
    const std::vector<Vector3> places = {{-3, 0, 3}, {3, 0, 3}, {-3, 0, -3}, {3, 0, -3}};
    Show([&](Scene& scene) {
        AddCameraAbove(scene, 14);
        AddEnvironment(scene, 1);
        for (std::size_t i = 0; i < colors.size(); ++i) {
            AddShape(scene, "Box" + std::to_string(i), Mesh::Kind::Box, places[i], colors[i],
                     Vector3(2 + static_cast<float>(i) * 0.2f, 1, 2));
        }
    });
    EXPECT_EQ(renderer->drawnRenderers(), 4);
    EXPECT_EQ(renderer->drawCalls(), 1) << "one draw of every box (looking down the eye sees no sky)";
    for (std::size_t i = 0; i < colors.size(); ++i) {
        SCOPED_TRACE("box " + std::to_string(i));
        Rgb seen = PixelOf(places[i] + Vector3(0, 0.5f, 0));
        EXPECT_NEAR(seen[0], colors[i].r * 255, 3);
        EXPECT_NEAR(seen[1], colors[i].g * 255, 3);
        EXPECT_NEAR(seen[2], colors[i].b * 255, 3);
    }

    AddShape(world().scenes().activeScene(), "Ball", Mesh::Kind::Sphere, {0, 0, 0}, colors[0]);
    Redraw();
    EXPECT_EQ(renderer->drawCalls(), 2) << "the boxes and the ball";
}

// The world is left-handed: a box to the camera's right (+X, looking along +Z with +Y up) is
// drawn on the right half of the picture, one to its left on the left, and one above it high up.
TEST_F(RenderSystemTest, WhatLiesToTheCamerasRightIsDrawnOnTheRight) {
    const Color red{0.9f, 0.1f, 0.1f, 1};
    const Color blue{0.1f, 0.1f, 0.9f, 1};
    const Color green{0.1f, 0.9f, 0.1f, 1};
    Show([&](Scene& scene) {
        scene.CreateObject("MainCamera").AddComponent<Camera>();
        AddEnvironment(scene, 1);
        AddBox(scene, "Right", {2, 0, 8}, red);
        AddBox(scene, "Left", {-2, 0, 8}, blue);
        AddBox(scene, "Up", {0, 2, 8}, green);
    });
    const Rgb right = PixelAt(kWidth / 2 + kWidth / 8, kHeight / 2);
    const Rgb left = PixelAt(kWidth / 2 - kWidth / 8, kHeight / 2);
    const Rgb up = PixelAt(kWidth / 2, kHeight / 2 - kHeight / 5);
    EXPECT_GT(right[0], 2 * right[2]) << "red on the right";
    EXPECT_GT(left[2], 2 * left[0]) << "blue on the left";
    EXPECT_GT(up[1], 2 * up[0]) << "green above";
    const Rgb mapped = PixelOf({2, 0, 7.5f});
    EXPECT_GT(mapped[0], 2 * mapped[2]) << "where the camera maps the right box's face, it is drawn";
}

// An orthographic camera draws without perspective: a far box is as large as a near one, each is
// drawn where the camera maps it, and a box just outside the view's half height is not drawn.
TEST_F(RenderSystemTest, AnOrthographicCameraDrawsFarThingsAsLargeAsNearOnes) {
    const Color red{0.9f, 0.1f, 0.1f, 1};
    const Color blue{0.1f, 0.1f, 0.9f, 1};
    Show([&](Scene& scene) {
        Camera& camera = scene.CreateObject("MainCamera").AddComponent<Camera>();
        camera.orthographic = true;
        camera.orthographicSize = 3; // the view is 6 m high and 8 m wide
        AddEnvironment(scene, 1);
        AddBox(scene, "Near", {-2, 0, 5}, red);
        AddBox(scene, "Far", {2, 0, 200}, blue);
        AddBox(scene, "AboveTheView", {0, 4.0f, 5}, red); // its bounding sphere too
    });
    EXPECT_EQ(renderer->drawnRenderers(), 2) << "the box above the view is culled";
    // Each box's 1 m spans a sixth of the picture's height (20 px), near or far.
    auto heightOf = [this](int x, int channel) {
        int rows = 0;
        for (int y = 0; y < kHeight; ++y) {
            const Rgb pixel = PixelAt(x, y);
            rows += pixel[channel] > 2 * pixel[channel == 0 ? 2 : 0] ? 1 : 0;
        }
        return rows;
    };
    EXPECT_NEAR(heightOf(kWidth / 2 - 40, 0), kHeight / 6, 2) << "the near red box";
    EXPECT_NEAR(heightOf(kWidth / 2 + 40, 2), kHeight / 6, 2) << "the far blue box, as tall";
    const Rgb far = PixelOf({2.3f, 0.3f, 199.5f});
    EXPECT_GT(far[2], 2 * far[0]) << "drawn where the camera maps it";
}

// The sun's shadow: the ground under a box (where the sun's rays through the box meet it) is
// darker than open ground beside it, which is lit fully; a material that casts no shadow leaves
// the ground lit.
TEST_F(RenderSystemTest, ABoxInTheSunCastsItsShadowOnTheGroundUnlessItsMaterialCastsNone) {
    Show([](Scene& scene) {
        AddCameraAbove(scene, 12);
        AddEnvironment(scene, 0.2f);
        GameObject& sun = scene.CreateObject("Sun");
        sun.AddComponent<Light>(Light::Kind::Directional);
        sun.transform().SetEulerAngles({45, 0, 0}); // down and towards +z: the shadow falls 2 m to +z
        AddShape(scene, "Ground", Mesh::Kind::Plane, {0, 0, 0}, {0.8f, 0.8f, 0.8f, 1}, {40, 1, 40});
        AddShape(scene, "Box", Mesh::Kind::Box, {0, 2, 0}, {0.8f, 0.2f, 0.2f, 1});
        AddShape(scene, "Other", Mesh::Kind::Box, {-4, 2, -4}, {0.2f, 0.2f, 0.8f, 1});
    });
    const int shaded = Brightness(PixelOf({0, 0, 2}));
    const int otherShade = Brightness(PixelOf({-4, 0, -2}));
    const int open = Brightness(PixelOf({3, 0, 2}));
    const int openElsewhere = Brightness(PixelOf({2, 0, -3}));
    EXPECT_LT(shaded * 2, open) << "shade " << shaded << ", sun " << open;
    EXPECT_NEAR(open, openElsewhere, 6) << "open ground is lit alike everywhere: no speckles of self-shadow";
    EXPECT_LT(otherShade * 2, open) << "the other box's shadow";

    world().Find("Box")->GetComponent<MeshRenderer>()->sharedMaterial()->castsShadows = false;
    Redraw();
    EXPECT_NEAR(Brightness(PixelOf({0, 0, 2})), open, 6) << "no shadow from a material that casts none";

    // The shadow map is kept while nothing moves: a caster that moves takes its shadow along.
    world().Find("Box")->GetComponent<MeshRenderer>()->sharedMaterial()->castsShadows = true;
    Redraw();
    EXPECT_EQ(Brightness(PixelOf({0, 0, 2})), shaded) << "the shadow is back where it was";
    world().Find("Box")->transform().SetPosition({3, 2, 0});
    Redraw();
    EXPECT_NEAR(Brightness(PixelOf({0, 0, 2})), open, 6) << "no shadow left behind";
    EXPECT_LT(Brightness(PixelOf({3, 0, 2})) * 2, open) << "the shadow moved with the box";
    EXPECT_EQ(Brightness(PixelOf({-4, 0, -2})), otherShade) << "the shadow of a box that stood still stays";
}

// Head-lights at night: an enabled spot light brightens the ground in its cone, not outside it,
// and nothing once it is switched off.
TEST_F(RenderSystemTest, ASpotLightBrightensTheGroundInItsConeAtNight) {
    Show([](Scene& scene) {
        AddCameraAbove(scene, 12);
        AddEnvironment(scene, 0.03f);
        AddShape(scene, "Ground", Mesh::Kind::Plane, {0, 0, 0}, {0.8f, 0.8f, 0.8f, 1}, {40, 1, 40});
        GameObject& lamp = scene.CreateObject("HeadLightLeft");
        lamp.transform().SetPosition({0, 4, 0});
        lamp.transform().SetEulerAngles({90, 0, 0}); // straight down
        Light& light = lamp.AddComponent<Light>(Light::Kind::Spot);
        light.range = 12;
        light.spotAngle = 40; // a cone about 1.5 m across at the ground
        light.intensity = 2;
    });
    const int litCentre = Brightness(PixelOf({0, 0, 0}));
    const int litOutside = Brightness(PixelOf({4, 0, 0}));
    world().Find("HeadLightLeft")->GetComponent<Light>()->SetEnabled(false);
    Redraw();
    const int darkCentre = Brightness(PixelOf({0, 0, 0}));
    const int darkOutside = Brightness(PixelOf({4, 0, 0}));
    EXPECT_GT(litCentre, darkCentre + 150) << "the cone lights the ground";
    EXPECT_NEAR(litOutside, darkOutside, 3) << "outside the cone the night stays dark";
    EXPECT_LT(darkCentre, 40);
}

// A material's named picture (painted through SpriteArt) shows on the shape, and its "_MainTex"
// offset scrolls it: half a picture to the side swaps black and white stripes.
TEST_F(RenderSystemTest, TextureOffsetScrollsTheMaterialsPicture) {
    SpriteArt::Register("RenderTestStripes", [](PixelCanvas& canvas) {
        for (int y = 0; y < canvas.height(); ++y) {
            for (int x = 0; x < canvas.width(); ++x) {
                const bool white = x >= canvas.width() / 2;
                canvas.Blend(x, y, white ? Color{1, 1, 1, 1} : Color{0, 0, 0, 1});
            }
        }
    });
    Show([](Scene& scene) {
        AddCameraAbove(scene, 12);
        AddEnvironment(scene, 1);
        GameObject& ground = AddShape(scene, "Ground", Mesh::Kind::Plane, {0, 0, 0}, {1, 1, 1, 1}, {8, 1, 8});
        ground.GetComponent<MeshRenderer>()->sharedMaterial()->mainTexture = "RenderTestStripes";
    });
    // The plane's u runs along +x: x = -2 m is a quarter of the picture across, x = +2 m three.
    const int quarterBefore = Brightness(PixelOf({-2, 0, 0}));
    const int threeQuartersBefore = Brightness(PixelOf({2, 0, 0}));
    world().Find("Ground")->GetComponent<MeshRenderer>()->material().SetTextureOffset(Material::kMainTexture,
                                                                                      {0.5f, 0});
    Redraw();
    const int quarterAfter = Brightness(PixelOf({-2, 0, 0}));
    const int threeQuartersAfter = Brightness(PixelOf({2, 0, 0}));
    EXPECT_LT(quarterBefore, 30);
    EXPECT_GT(threeQuartersBefore, 700);
    EXPECT_GT(quarterAfter, 700) << "the white half scrolled under x = -2";
    EXPECT_LT(threeQuartersAfter, 30);
}

// The scene's environment colours the sky: its sky colour is the clear colour and the top of the
// sky, its horizon colour the sky just above the horizon.
TEST_F(RenderSystemTest, TheEnvironmentsSkyColourIsTheClearColourAndTheTopOfTheSky) {
    const Color sky{0.1f, 0.2f, 0.7f, 1};
    const Color horizon{0.9f, 0.6f, 0.3f, 1};
    Show([&](Scene& scene) {
        AddCameraAbove(scene, 2);
        RenderEnvironment& air = scene.CreateObject("Air").AddComponent<RenderEnvironment>();
        air.skyColor = sky;
        air.horizonColor = horizon;
    });
    auto expectColor = [](const Rgb& seen, const Color& expected, const char* what) {
        EXPECT_NEAR(seen[0], expected.r * 255, 2) << what;
        EXPECT_NEAR(seen[1], expected.g * 255, 2) << what;
        EXPECT_NEAR(seen[2], expected.b * 255, 2) << what;
    };
    Transform& eye = world().Find("MainCamera")->transform();
    eye.SetEulerAngles({-90, 0, 0}); // straight up
    Redraw();
    expectColor(PixelAt(kWidth / 2, kHeight / 2), sky, "the top of the sky");
    eye.SetEulerAngles({0, 0, 0});
    Redraw();
    expectColor(PixelAt(kWidth / 2, kHeight / 2 - 1), horizon, "just above the horizon");
    expectColor(PixelAt(kWidth / 2, 0), sky, "the sky's colour 30 degrees up, at the top edge");
    expectColor(PixelAt(kWidth / 2, kHeight - 1), horizon, "below the horizon");
    eye.SetEulerAngles({90, 0, 0}); // straight down, nothing below
    Redraw();
    expectColor(PixelAt(kWidth / 2, kHeight / 2), horizon, "below the horizon, looking down");
    world().Find("MainCamera")->GetComponent<Camera>()->SetEnabled(false);
    Redraw();
    expectColor(PixelAt(2, 2), sky, "the clear colour with no camera drawing");
}

} // namespace
} // namespace cr
