#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/GlContext.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

namespace cr {
namespace {

constexpr int kWidth = 160;
constexpr int kHeight = 120;

class RenderSystemTest : public test::EngineFixture {
protected:
    void SetUp() override {
        test::EngineFixture::SetUp();
        std::string error;
        context = GlContext::Create(kWidth, kHeight, true, error);
        if (!context) {
            GTEST_SKIP() << "no OpenGL context can be made here: " << error;
        }
        std::unique_ptr<RenderSystem> system = RenderSystem::Create(*context, error);
        ASSERT_TRUE(system) << error;
        renderer = static_cast<RenderSystem*>(&engine->AddSystem(std::move(system)));
    }
    void TearDown() override {
        engine.reset(); // the render system frees its GL objects while the context lives
        test::EngineFixture::TearDown();
    }

    // The RGB of pixel (x, y), top row 0, of the frame just drawn.
    std::array<int, 3> PixelAt(const std::vector<std::uint8_t>& pixels, int x, int y) const {
        std::size_t at = (static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)) * 4;
        return {pixels[at], pixels[at + 1], pixels[at + 2]};
    }

    std::unique_ptr<GlContext> context;
    RenderSystem* renderer = nullptr;
};

GameObject& AddBox(Scene& scene, const std::string& name, const Vector3& position, const Color& color) {
    GameObject& object = scene.CreateObject(name);
    object.transform().SetPosition(position);
    auto mesh = std::make_shared<Mesh>();
    mesh->kind = Mesh::Kind::Box;
    auto material = std::make_shared<Material>();
    material->color = color;
    object.AddComponent<MeshRenderer>(mesh, material);
    return object;
}

// What is drawn: only enabled renderers on active objects, inside the view and nearer than their
// layer's cull distance; the picture shows the lit object against the sky.
TEST_F(RenderSystemTest, DrawsVisibleRenderersAndCullsTheRest) {
    SceneRegistry::Register("RenderScene", 0, [](Scene& scene) {
        Camera& camera = scene.CreateObject("MainCamera").AddComponent<Camera>();
        camera.layerCullDistances[8] = 200;
        GameObject& sun = scene.CreateObject("Sun");
        sun.AddComponent<Light>(Light::Kind::Directional);
        sun.transform().SetEulerAngles({150, 0, 0}); // shining down and back towards the camera
        const Color red{0.9f, 0.1f, 0.1f, 1};
        AddBox(scene, "InFront", {0, 0, 5}, red);
        AddBox(scene, "FarOnOrdinaryLayer", {10, 0, 300}, red);
        AddBox(scene, "Behind", {0, 0, -5}, red);
        AddBox(scene, "OffToTheSide", {40, 0, 5}, red);
        AddBox(scene, "FarOnCulledLayer", {-10, 0, 300}, red).SetLayer(8);
        AddBox(scene, "Hidden", {0, 0, 8}, red).SetActive(false);
        AddBox(scene, "Disabled", {0, 0, 9}, red).GetComponent<MeshRenderer>()->SetEnabled(false);
    });
    engine->Start("RenderScene");
    RunFrames(2);

    EXPECT_EQ(renderer->drawCalls(), 2) << "InFront and FarOnOrdinaryLayer only";
    std::vector<std::uint8_t> pixels = context->ReadPixels();
    ASSERT_EQ(pixels.size(), static_cast<std::size_t>(kWidth * kHeight * 4));
    std::array<int, 3> centre = PixelAt(pixels, kWidth / 2, kHeight / 2);
    EXPECT_GT(centre[0], 100) << "the red box fills the centre";
    EXPECT_GT(centre[0], 2 * centre[1]);
    EXPECT_GT(centre[0], 2 * centre[2]);
    const Color sky = Camera().backgroundColor;
    std::array<int, 3> corner = PixelAt(pixels, 2, 2);
    EXPECT_NEAR(corner[2], static_cast<int>(sky.b * 255 + 0.5f), 2) << "the sky fills the corner";
    EXPECT_NEAR(corner[0], static_cast<int>(sky.r * 255 + 0.5f), 2);
}

} // namespace
} // namespace cr
