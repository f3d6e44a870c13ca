#include "platform/render/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/input/Screen.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace cr {
namespace {

class CameraTest : public test::EngineFixture {
protected:
    void SetUp() override {
        test::EngineFixture::SetUp();
        Screen::SetSize(1280, 720);
        GameObject& object = world().CreateObject("MainCamera");
        object.transform().SetPosition({2, 3, -4});
        object.transform().SetEulerAngles({20, 35, 0}); // looking down and to the right
        camera = &object.AddComponent<Camera>();
    }
    Camera* camera = nullptr;
};

// A point seen at screen (x, y) lies on the ray through (x, y), for both projections, anywhere
// on the screen and at any depth; an orthographic ray runs along the view, a perspective one
// from the eye.
TEST_F(CameraTest, ScreenPointToRayPassesThroughThePointsSeenThere) {
    struct Case {
        bool orthographic;
        Vector3 world;
    };
    const Case cases[] = {{false, {2, 3, 10}}, {false, {-5, 1, 30}}, {false, {9, -2, 6}},
                          {true, {2, 3, 10}},  {true, {-1, 1, 30}},  {true, {5, 0, 6}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.orthographic ? "orthographic " : "perspective ") + std::to_string(c.world.x) + "," +
                     std::to_string(c.world.y) + "," + std::to_string(c.world.z));
        camera->orthographic = c.orthographic;
        camera->orthographicSize = 4;
        const Vector3 screen = camera->WorldToScreenPoint(c.world);
        ASSERT_GT(screen.z, 0);
        const Ray ray = camera->ScreenPointToRay(screen);
        EXPECT_NEAR(glm::length(ray.direction), 1, 1e-5f);
        // The nearest point of the ray to the world point is the world point itself.
        const float along = glm::dot(c.world - ray.origin, ray.direction);
        EXPECT_GT(along, 0) << "the point is ahead along the ray";
        EXPECT_LT(glm::length(ray.GetPoint(along) - c.world), 1e-3f);
        if (c.orthographic) {
            EXPECT_LT(glm::length(ray.direction - camera->transform().forward()), 1e-5f);
        } else {
            EXPECT_LT(glm::length(ray.origin - camera->transform().position()), 1e-5f);
        }
    }
}

// An orthographic view is 2 × orthographicSize metres high whatever the distance: a point that
// far above the view's axis is seen at the top edge, near or far.
TEST_F(CameraTest, OrthographicViewHeightIsTwiceItsSize) {
    camera->orthographic = true;
    camera->orthographicSize = 5;
    camera->transform().SetEulerAngles({0, 0, 0});
    for (float depth : {1.0f, 50.0f}) {
        const Vector3 top = camera->WorldToScreenPoint(camera->transform().position() + Vector3(0, 5, depth));
        EXPECT_NEAR(top.y, 720, 1e-2f);
        EXPECT_NEAR(top.x, 640, 1e-2f);
        const Vector3 side =
            camera->WorldToScreenPoint(camera->transform().position() + Vector3(5 * 1280.0f / 720, 0, depth));
        EXPECT_NEAR(side.x, 1280, 1e-2f);
    }
}

} // namespace
} // namespace cr
