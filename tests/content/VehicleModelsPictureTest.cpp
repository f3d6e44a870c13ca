#include "content/look/SceneLook.h"
#include "content/look/VehicleModels.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneRegistry.h"
#include "platform/core/World.h"
#include "platform/input/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "support/OffscreenRenderFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>

namespace cr::test {
namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 360;

// The vehicles drawn offscreen in the desert's light, as a gameplay scene would draw them.
class VehicleModelsPictureTest : public OffscreenRenderFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        StartRenderer(kWidth, kHeight);
    }

    // Stands `vehicle` at `at`, its front turned towards +X so that the camera sees its side.
    static void Place(GameObject& vehicle, const Vector3& at) {
        vehicle.transform().SetPosition(at);
        vehicle.transform().SetEulerAngles({0, 90, 0});
    }

    // The RGB where the world point `point` shows in the frame last read.

    std::array<int, 3> PixelOf(const Vector3& point) {
        const Camera& camera = *world().Find("MainCamera")->GetComponent<Camera>();
        Screen::SetSize(kWidth, kHeight);
        const Vector3 screen = camera.WorldToScreenPoint(point);
        const int x = static_cast<int>(screen.x);
        const int y = kHeight - 1 - static_cast<int>(screen.y);
        EXPECT_TRUE(screen.z > 0 && x >= 0 && x < kWidth && y >= 0 && y < kHeight) << "the point is on screen";
        const std::size_t at = (static_cast<std::size_t>(std::clamp(y, 0, kHeight - 1)) * kWidth +
                                static_cast<std::size_t>(std::clamp(x, 0, kWidth - 1))) *
                               4;
        return {pixels[at], pixels[at + 1], pixels[at + 2]};
    }

    std::vector<std::uint8_t> pixels;
};

TEST_F(VehicleModelsPictureTest, VehiclesShowTheirPaintAndMoreOfAKindCostNoMoreDraws) {
    SceneRegistry::Register("Vehicles", 0, [](Scene& scene) {
        SceneLook::MakeSun(scene, LevelTheme::Desert);
        const SceneLook::Kit& kit = *SceneLook::Find(scene);
        GameObject& ground = scene.CreateObject("Ground");
        ground.AddComponent<MeshRenderer>(kit.meshes->Get("Ground", Mesh::Kind::Box, {200, 0.2f, 200}),
                                          kit.palette->ground);
        ground.transform().SetPosition({0, -0.1f, 0});
        GameObject& camera = scene.CreateObject("MainCamera");
        camera.AddComponent<Camera>();
        camera.transform().SetPosition({-4, 9, -22});
        camera.transform().LookAt(Vector3(2, 1.5f, 12));
        Place(VehicleModels::BuildRoadVehicle(scene, VehicleModels::RoadKind::Car, kit, 1), {-10, 0, 0});
        Place(VehicleModels::BuildRoadVehicle(scene, VehicleModels::RoadKind::Pickup, kit, 2), {-3, 0, 0});
        Place(VehicleModels::BuildRoadVehicle(scene, VehicleModels::RoadKind::Bus, kit, 3), {6, 0, 0});
        Place(VehicleModels::BuildRoadVehicle(scene, VehicleModels::RoadKind::Lorry, kit, 4), {-6, 0, 7});
        Place(VehicleModels::BuildAiTrain(scene, VehicleModels::TrainKind::Goods, 3, kit, 5), {20, 0, 15});
        Place(VehicleModels::BuildAiTrain(scene, VehicleModels::TrainKind::Passenger, 2, kit, 6), {25, 0, 24});
    });
    ASSERT_TRUE(engine->Start("Vehicles"));
    RunFrames(2);
    pixels = context->ReadPixels();
    // The bus's near side (its +X, turned towards the camera) is lit and in its paint's hue.
    GameObject& bus = *world().Find("Bus");
    const Color paint =
        bus.transform().Find("Body")->gameObject().GetComponent<MeshRenderer>()->sharedMaterial()->color;
    const auto side = PixelOf(bus.transform().TransformPoint({1.25f, 1.2f, -2.0f}));
    const int strongest = paint.r >= paint.g && paint.r >= paint.b ? 0 : (paint.g >= paint.b ? 1 : 2);
    for (int channel = 0; channel < 3; ++channel) {
        EXPECT_LE(side[static_cast<std::size_t>(channel)], side[static_cast<std::size_t>(strongest)] + 2) << channel;
    }
    EXPECT_GT(side[0] + side[1] + side[2], 90);

    // Four more cars, coloured by their seeds: no more draws than before, the renderer batches them.
    // Compared with a frame in which something moved, so that both redraw the sun's shadow map.
    Place(bus, bus.transform().position() + Vector3(0, 0, 0.5f));
    RunFrames(1);
    const int draws = renderer->drawCalls();
    const int drawn = renderer->drawnRenderers();
    Scene& scene = world().scenes().activeScene();
    const SceneLook::Kit& kit = *SceneLook::Find(scene);
    for (int i = 0; i < 4; ++i) {
        Place(VehicleModels::BuildRoadVehicle(scene, VehicleModels::RoadKind::Car, kit, 10 + static_cast<unsigned>(i)),
              {-14.0f + 6.0f * static_cast<float>(i), 0, -6});
    }
    RunFrames(1);
    EXPECT_GT(renderer->drawnRenderers(), drawn + 4 * 20);
    EXPECT_EQ(renderer->drawCalls(), draws);
}

} // namespace
} // namespace cr::test
