/*
 * Builds road vehicles and trains in a real desert look scene and measures what was built, rather
 * than looking at any picture. The free helpers turn an object tree into numbers: BoxIn maps one
 * box into the root's space, DrawnBounds joins those boxes over a subtree, and Named gathers parts
 * by the start of their name. The tests compare these numbers with a table of expected sizes,
 * wheel counts and part names. They share the fixture's scene and its kit of meshes and materials,
 * so a vehicle is destroyed and a frame run before the next one is built.
 */
#include "content/look/VehicleModels.h"
#include "content/SceneLookFixture.h"
#include "content/look/ExtraMaterials.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace cr::test {
namespace {

// An axis-aligned box in the vehicle's space.
struct Bounds {
    // The limits start inside out, so the first point added sets both. Add another Bounds only
    // when it holds something: an empty one would add 1e9 and then -1e9 and stretch this box over
    // that whole range.
    Vector3 min{1e9f};
    Vector3 max{-1e9f};
    void Add(const Vector3& point) {
        min = glm::min(min, point);
        max = glm::max(max, point);
    }
    void Add(const Bounds& other) {
        Add(other.min);
        Add(other.max);
    }
    Vector3 size() const { return max - min; }
    // The slack widens this box on all six sides, so `other` may stick out by that much and still
    // count as inside.
    bool Contains(const Bounds& other, float slack) const {
        return glm::all(glm::lessThanEqual(min - Vector3(slack), other.min)) &&
               glm::all(glm::greaterThanEqual(max + Vector3(slack), other.max));
    }
};

// The corners of `size` about `center` in `object`'s space, as seen from `root`'s space.
Bounds BoxIn(const GameObject& root, const Transform& object, const Vector3& size, const Vector3& center) {
    Bounds bounds;
    // The three low bits of `corner` pick the sign on X, Y and Z: with a size of (2, 4, 6) about
    // the origin, corner 5 (binary 101) is (1, -2, 3). All eight are needed because, once the
    // object is turned, any of them can become the outermost.
    for (int corner = 0; corner < 8; ++corner) {
        const Vector3 local = center + 0.5f * Vector3(corner & 1 ? size.x : -size.x, corner & 2 ? size.y : -size.y,
                                                      corner & 4 ? size.z : -size.z);
        bounds.Add(root.transform().InverseTransformPoint(object.TransformPoint(local)));
    }
    return bounds;
}

// What `object` and everything under it draws.
Bounds DrawnBounds(const GameObject& root, GameObject& object) {
    Bounds bounds;
    WalkTree(object.transform(), [&](GameObject& part) {
        if (const MeshRenderer* renderer = part.GetComponent<MeshRenderer>()) {
            // The box comes from the mesh's stated size about the part's own origin, not from its
            // vertices, so a turned part can measure larger than its visible shape. A subtree
            // without renderers leaves the bounds empty.
            bounds.Add(BoxIn(root, part.transform(), renderer->mesh()->size, Vector3(0.0f)));
        }
    });
    return bounds;
}

std::vector<GameObject*> Named(GameObject& root, const std::string& prefix) {
    std::vector<GameObject*> found;
    WalkTree(root.transform(), [&](GameObject& object) {
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // "begins with" test. The root itself is tested too.
        if (object.name().rfind(prefix, 0) == 0) {
            found.push_back(&object);
        }
    });
    return found;
}

class VehicleModelsTest : public SceneLookFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        StartLookScene(LevelTheme::Desert);
    }
    Scene& scene() { return world().scenes().activeScene(); }

    // Every part draws the scene's own shapes and the palette's materials or its extras.
    void ExpectSharedLook(GameObject& root) {
        WalkTree(root.transform(), [&](GameObject& object) {
            const MeshRenderer* renderer = object.GetComponent<MeshRenderer>();
            if (!renderer) {
                return;
            }
            const Mesh& mesh = *renderer->mesh();
            // This compares pointers, not contents: asking the kit for the same name, kind and
            // size must hand back the very mesh the part draws. A private copy that looks
            // identical fails here.
            EXPECT_EQ(renderer->mesh(), kit->meshes->Get(mesh.name, mesh.kind, mesh.size)) << object.name();
            const Material* material = renderer->sharedMaterial().get();
            // A material outside the palette passes only if looking it up by its own name and
            // colour returns the same object.
            EXPECT_TRUE(kit->palette->Holds(material) ||
                        ExtraMaterials::Get(kit->palette, material->name, material->color).get() == material)
                << object.name() << " draws with " << material->name;
        });
    }
};

struct RoadCase {
    VehicleModels::RoadKind kind;
    // Both the label in failure messages and the exact name the built root must carry.
    const char* name;
    Vector3 least; // the real-world range of the measures: width, height, length (m)
    Vector3 most;
    int wheels;
};

// Both road tests loop over this table, so a new kind is covered by them only once it has a row
// here.
const RoadCase kRoadCases[] = {
    {VehicleModels::RoadKind::Car, "Car", {1.6f, 1.3f, 3.8f}, {2.0f, 1.7f, 4.9f}, 4},
    {VehicleModels::RoadKind::Pickup, "Pickup", {1.8f, 1.6f, 4.9f}, {2.1f, 2.0f, 5.9f}, 4},
    {VehicleModels::RoadKind::Bus, "Bus", {2.4f, 2.9f, 10.5f}, {2.6f, 3.5f, 13.5f}, 4},
    {VehicleModels::RoadKind::Lorry, "Lorry", {2.4f, 3.2f, 8.0f}, {2.6f, 4.1f, 12.0f}, 6},
};

TEST_F(VehicleModelsTest, RoadVehiclesHaveRealSizesAnObstacleColliderOverTheirBodyAndWheelsOnTheRoad) {
    for (const RoadCase& test : kRoadCases) {
        SCOPED_TRACE(test.name);
        const Vector3 size = VehicleModels::SizeOf(test.kind);
        EXPECT_TRUE(glm::all(glm::greaterThanEqual(size, test.least)) && glm::all(glm::lessThanEqual(size, test.most)))
            << size.x << " x " << size.y << " x " << size.z;
        for (std::uint32_t seed : {1u, 77u}) {
            GameObject& root = VehicleModels::BuildRoadVehicle(scene(), test.kind, *kit, seed);
            EXPECT_EQ(root.name(), test.name);
            EXPECT_EQ(root.tag(), "Obstacle");
            // The drawn model fills its stated measures, standing on the road round its middle.
            const Bounds drawn = DrawnBounds(root, root);
            EXPECT_NEAR(drawn.min.y, 0, 1e-3f);
            EXPECT_NEAR(drawn.size().y, size.y, 0.02f);
            EXPECT_NEAR(drawn.size().z, size.z, 0.02f);
            // Tyres, hubs and glass stand a few centimetres proud of the sides.
            EXPECT_GE(drawn.size().x, size.x - 1e-3f);
            EXPECT_LE(drawn.size().x, size.x + 0.08f);
            // The sum of the two ends is twice the offset of the middle, so this lets the model
            // sit at most 1 cm off centre along its length.
            EXPECT_NEAR(drawn.min.z + drawn.max.z, 0, 0.02f);

            // One solid box, on the tagged root, covering every part but the tyres' feet.
            const auto* box = root.GetComponent<BoxCollider>();
            ASSERT_NE(box, nullptr);
            EXPECT_FALSE(box->isTrigger());
            EXPECT_EQ(root.GetComponent<Rigidbody>(), nullptr) << "a fixed obstacle until a mover drives it";
            const Bounds collider = BoxIn(root, root.transform(), box->size(), box->center());
            EXPECT_NEAR(collider.min.y, 0.1f, 1e-4f);
            WalkTree(root.transform(), [&](GameObject& part) {
                if (part.GetComponent<Collider>() && &part != &root) {
                    ADD_FAILURE() << part.name() << " has a collider of its own";
                }
            });
            for (Transform* child : root.transform().children()) {
                // Wheels are left out because they reach down to 0 while the box starts 0.1 m up.
                // A child that draws nothing keeps its inside-out height and length and so passes.
                if (child->gameObject().name().rfind("WheelModel", 0) != 0) {
                    // Side glass, stripes and doors may stand 3 cm proud of the box.
                    Bounds part = DrawnBounds(root, child->gameObject());
                    // The clamp to 0 keeps a thin side part from turning inside out. Glass from x
                    // = 0.80 to 0.92 becomes 0 to 0.89: its outer face moves in by 3 cm and its
                    // inner one is taken to the centre line.
                    part.min.x = std::min(part.min.x + 0.03f, 0.0f);
                    part.max.x = std::max(part.max.x - 0.03f, 0.0f);
                    EXPECT_TRUE(collider.Contains(part, 1e-3f)) << child->gameObject().name();
                }
            }

            // The wheels touch the road, turn about their own X, and pair up across each axle.
            const std::vector<GameObject*> wheels = Named(root, "WheelModel");
            ASSERT_EQ(static_cast<int>(wheels.size()), test.wheels);
            for (GameObject* wheel : wheels) {
                const Bounds tyre = DrawnBounds(root, *wheel);
                EXPECT_NEAR(tyre.min.y, 0, 1e-3f) << wheel->name();
                // The wheel's pivot must be at its middle, or it would wobble when turned: a tyre
                // 0.7 m high needs its pivot at 0.35 m.
                EXPECT_NEAR(wheel->transform().localPosition().y, tyre.size().y * 0.5f, 1e-3f) << wheel->name();
                EXPECT_GT(tyre.size().z, tyre.size().x) << wheel->name() << ": the axle runs across";
            }
            ExpectSharedLook(root);
            world().Destroy(root);
            RunFrames(1);
        }
    }
}

TEST_F(VehicleModelsTest, TheSeedPicksTheColourTheSameWayEveryTimeAndVariantsShareEveryShape) {
    // Returns the material's address only as an identity to compare. The vehicle is already
    // destroyed by then, and the callers never look inside the material.
    auto paintOf = [&](VehicleModels::RoadKind kind, std::uint32_t seed) {
        GameObject& root = VehicleModels::BuildRoadVehicle(scene(), kind, *kit, seed);
        // The painted part has a different name on the lorry. If it isn't found, the check fails
        // and the null below avoids a crash.
        Transform* body = root.transform().Find(kind == VehicleModels::RoadKind::Lorry ? "Cab" : "Body");
        EXPECT_NE(body, nullptr);
        const Material* paint =
            body ? body->gameObject().GetComponent<MeshRenderer>()->sharedMaterial().get() : nullptr;
        world().Destroy(root);
        RunFrames(1);
        return paint;
    };
    for (const RoadCase& test : kRoadCases) {
        SCOPED_TRACE(test.name);
        std::set<const Material*> paints;
        for (std::uint32_t seed = 0; seed < 12; ++seed) {
            const Material* paint = paintOf(test.kind, seed);
            // The vehicle is built a second time from the same seed. Equal addresses are a fair
            // demand because materials are shared, not made per vehicle.
            EXPECT_EQ(paintOf(test.kind, seed), paint) << seed;
            paints.insert(paint);
        }
        EXPECT_GE(paints.size(), 3u);
        // Once one vehicle of a kind is built, its colour variants need no new shape: the
        // renderer can draw them all as instanced batches.
        const std::size_t shapes = kit->meshes->size();
        for (std::uint32_t seed = 100; seed < 104; ++seed) {
            paintOf(test.kind, seed);
        }
        EXPECT_EQ(kit->meshes->size(), shapes);
    }
}

struct TrainCase {
    VehicleModels::TrainKind kind;
    const char* name;
    const char* engineMark;          // a part only the engine of this kind has
    // These are matched as beginnings of part names, anywhere under the car.
    std::vector<std::string> bodies; // each car shows one of these
};

TEST_F(VehicleModelsTest, AiTrainsLeadWithTheirEngineEveryCarTaggedAndSolidWithWheelsOnTheRails) {
    const TrainCase cases[] = {
        {VehicleModels::TrainKind::Goods, "AiGoodsTrain", "RadiatorGrille", {"Body", "WagonTub", "Tank", "Container"}},
        {VehicleModels::TrainKind::Passenger, "AiPassengerTrain", "Pantograph", {"WindowBand"}},
    };
    for (const TrainCase& test : cases) {
        SCOPED_TRACE(test.name);
        // The engine is not counted in this number, hence the `kCars + 1` children below.
        constexpr int kCars = 4;
        GameObject& root = VehicleModels::BuildAiTrain(scene(), test.kind, kCars, *kit, 5);
        EXPECT_EQ(root.name(), test.name);
        EXPECT_EQ(root.tag(), "Obstacle");
        const float engineLength = VehicleModels::CarLengthOf(test.kind, true);
        const float carLength = VehicleModels::CarLengthOf(test.kind, false);
        EXPECT_GE(engineLength, 13);
        EXPECT_LE(engineLength, 23);
        EXPECT_GE(carLength, test.kind == VehicleModels::TrainKind::Goods ? 9.0f : 18.0f);
        EXPECT_LE(carLength, 27);
        ASSERT_EQ(root.transform().children().size(), static_cast<std::size_t>(kCars + 1));

        // Distance from the head of the train to the front of the next vehicle; the train trails
        // along -Z with each node at its vehicle's middle. With a 16 m engine and 12 m cars, the
        // engine sits at -8 and Car1 at -(16 + 6) = -22.
        float front = 0;
        for (int index = 0; index <= kCars; ++index) {
            const std::string name = index == 0 ? "Engine" : "Car" + std::to_string(index);
            Transform* node = root.transform().Find(name);
            ASSERT_NE(node, nullptr) << name;
            GameObject& car = node->gameObject();
            const float length = index == 0 ? engineLength : carLength;
            EXPECT_NEAR(node->localPosition().z, -(front + length * 0.5f), 1e-4f) << name;
            front += length;
            // The crash rule reads the tag on the object whose collider the train touches.
            EXPECT_EQ(car.tag(), "Obstacle") << name;
            const auto* box = car.GetComponent<BoxCollider>();
            ASSERT_NE(box, nullptr) << name;
            EXPECT_FALSE(box->isTrigger()) << name;
            // The box is 0.6 m shorter than the vehicle's share of the train. Exact equality holds
            // only while the builder works from the same length as CarLengthOf returns.
            EXPECT_EQ(box->size(), Vector3(3, 3.6f, length - 0.6f)) << name;
            const Bounds collider = BoxIn(root, *node, box->size(), box->center());
            const Bounds drawn = DrawnBounds(root, car);
            EXPECT_NEAR(drawn.min.y, 0, 1e-3f) << name;
            // Buffers meet the neighbours' at the couplings; only the engine's front ones stand out.
            EXPECT_GE(drawn.size().z, length - 0.6f) << name;
            EXPECT_LE(drawn.size().z, length + (index == 0 ? 0.3f : 0.0f) + 1e-3f) << name;
            EXPECT_GE(drawn.max.y, 3.4f) << name;
            // Only an upper limit: a vehicle whose drawn top is lower than its box passes this
            // check.
            EXPECT_LE(drawn.max.y - collider.max.y, 1.1f) << name << ": only roof gear rises above";
            if (index == 0) {
                EXPECT_FALSE(Named(car, test.engineMark).empty()) << name;
                EXPECT_EQ(Named(car, "HeadLight").size(), 2u);
            } else {
                const bool dressed = std::any_of(test.bodies.begin(), test.bodies.end(),
                                                 [&](const std::string& part) { return !Named(car, part).empty(); });
                EXPECT_TRUE(dressed) << name;
            }
            const std::vector<GameObject*> wheels = Named(car, "WheelModel");
            ASSERT_EQ(wheels.size(), 4u) << name;
            for (GameObject* wheel : wheels) {
                EXPECT_NEAR(DrawnBounds(root, *wheel).min.y, 0, 1e-3f) << name << "/" << wheel->name();
            }
        }
        ExpectSharedLook(root);
        world().Destroy(root);
        RunFrames(1);
    }
}

TEST_F(VehicleModelsTest, GoodsTrainsMixTheirWagonsBySeed) {
    std::set<std::string> kinds;
    for (std::uint32_t seed = 0; seed < 6; ++seed) {
        GameObject& root = VehicleModels::BuildAiTrain(scene(), VehicleModels::TrainKind::Goods, 5, *kit, seed);
        // One train can add several kinds, and the set ignores repeats.
        for (const char* body : {"SlidingDoor", "WagonTub", "Tank", "Container"}) {
            if (!Named(root, body).empty()) {
                kinds.insert(body);
            }
        }
        world().Destroy(root);
        RunFrames(1);
    }
    // Six trains of five cars give thirty wagons, among which each of the four bodies must turn up
    // at least once.
    EXPECT_EQ(kinds.size(), 4u);
}

} // namespace
} // namespace cr::test
