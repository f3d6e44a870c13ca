/*
 * Builds a small scene of boxes, spheres and a parented body, then casts rays through it and
 * checks which object is hit, how far off, at which point and with what normal. One table of cases
 * shares the scene, so a row varies just the ray, the distance limit, the layer mask or the
 * trigger handling. The test runs no frame between building and casting, so colliders must be
 * found as soon as they are added.
 */
#include "PhysicsFixture.h"

namespace cr {
namespace {

using test::PhysicsFixture;

class RaycastTest : public PhysicsFixture {};

TEST_F(RaycastTest, ARayHitsTheNearestColliderItMaySee) {
    // The box is 2 deep around z = 10, so its front face is at 9. In the same way Zone's sphere
    // begins at 5 - 1 = 4 and Far's box at 20 - 1 = 19.
    GameObject& near = MakeObject("Near", {0, 0, 10});
    near.SetLayer(8);
    near.AddComponent<BoxCollider>(Vector3(2, 2, 2));
    GameObject& zone = MakeObject("Zone", {0, 0, 5});
    zone.AddComponent<SphereCollider>(1.0f).SetIsTrigger(true);
    GameObject& far = MakeObject("Far", {0, 0, 20});
    far.AddComponent<BoxCollider>(Vector3(2, 2, 2));
    GameObject& body = MakeObject("Body", {0, 0, 30});
    body.AddComponent<Rigidbody>().SetIsKinematic(true);
    GameObject& part = MakeObject("Part", {0, 0, 30}, &body);
    part.AddComponent<SphereCollider>(0.5f);
    // Placed after the colliders joined, in the same frame: the cast still finds it there.
    GameObject& late = MakeObject("Late", {0, 0, 0});
    late.AddComponent<BoxCollider>(Vector3(2, 2, 2));
    late.transform().SetPosition({5, 0, 0});

    // The direction has length 2, yet Zone is expected at 4 and not 2: distances count world
    // units, not multiples of the direction.
    Ray alongZ{{0, 0, 0}, {0, 0, 2}};
    struct Case {
        const char* what;
        Ray ray;
        float maxDistance;
        std::uint32_t mask;
        QueryTriggers triggers;
        const char* expected; // null: no hit
        float distance;
    };
    Case cases[] = {
        {"triggers are seen by default", alongZ, kUnlimitedDistance, kAllLayers, QueryTriggers::Hit, "Zone", 4},
        {"the nearest solid", alongZ, kUnlimitedDistance, kAllLayers, QueryTriggers::Ignore, "Near", 9},
        {"a layer left out of the mask", alongZ, kUnlimitedDistance, ~(1u << 8), QueryTriggers::Ignore, "Far", 19},
        {"not far enough", alongZ, 8.5f, kAllLayers, QueryTriggers::Ignore, nullptr, 0},
        {"a body's collider in a child object",
         {{0, 0, 40}, {0, 0, -1}},
         kUnlimitedDistance,
         kAllLayers,
         QueryTriggers::Hit,
         "Part",
         9.5f},
        {"a collider moved this frame", {{0, 0, 0}, {1, 0, 0}}, 50, kAllLayers, QueryTriggers::Hit, "Late", 4},
        {"nothing that way", {{0, 0, 0}, {0, 1, 0}}, kUnlimitedDistance, kAllLayers, QueryTriggers::Hit, nullptr, 0},
    };
    for (const Case& c : cases) {
        std::optional<RaycastHit> hit = physics().Raycast(c.ray, c.maxDistance, c.mask, c.triggers);
        if (!c.expected) {
            EXPECT_FALSE(hit) << c.what;
            continue;
        }
        ASSERT_TRUE(hit) << c.what;
        EXPECT_EQ(hit->gameObject().name(), c.expected) << c.what;
        EXPECT_NEAR(hit->distance, c.distance, 1e-3f) << c.what;
        EXPECT_NEAR(glm::length(hit->point - c.ray.GetPoint(c.distance)), 0, 1e-3f) << c.what;
        // A dot product of -1 means the normal points straight back along the ray, which holds
        // because these rays meet their surfaces head on.
        EXPECT_NEAR(glm::dot(hit->normal, glm::normalize(c.ray.direction)), -1, 1e-3f) << c.what;
    }
    // The sphere belongs to the child, but the hit must name the body on its parent.
    std::optional<RaycastHit> onBody = physics().Raycast({{0, 0, 40}, {0, 0, -1}});
    ASSERT_TRUE(onBody);
    EXPECT_EQ(onBody->rigidbody, body.GetComponent<Rigidbody>());
}

} // namespace
} // namespace cr
