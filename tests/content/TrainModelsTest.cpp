/*
 * Builds catalogue trains into a running desert scene and checks what comes out: model parts,
 * shared meshes and materials, colliders, doors, lamps, stripes and chimney smoke. Three of the
 * tests go through one table that pairs a power type with a catalogue entry and the engine parts
 * expected from the pair. In such a loop a train is built at the origin, its object tree is
 * inspected, and it is destroyed with a frame run before the next case. The last test instead
 * follows one steam train through time, so its steps depend on the frames run and the throttle set
 * before them.
 */
#include "content/SceneLookFixture.h"
#include "content/look/ChimneySmoke.h"
#include "content/look/ExtraMaterials.h"
#include "content/look/SceneLook.h"
#include "content/trains/TrainBuilder.h"
#include "content/trains/TrainCatalogue.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneRegistry.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/TweenSystem.h"
#include "play/TrainMovementScript.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace cr::test {
namespace {

// Compares whole names, so "RearPantograph" does not count as "Pantograph" and the two can be
// checked apart on one engine.
int CountNamed(GameObject& root, const std::string& name) {
    int count = 0;
    WalkTree(root.transform(), [&](GameObject& object) { count += object.name() == name ? 1 : 0; });
    return count;
}

// A scene with the desert's look; trains are built into it once it runs.
class TrainModelsTest : public SceneLookFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        StartLookScene(LevelTheme::Desert);
    }

    // The catalogue's train `index` with its engine powered by `power`.
    static TrainTemplate WithPower(int index, TrainPowerType power) {
        TrainTemplate train = TrainCatalogue::At(index);
        train.power = power;
        return train;
    }

    // Stands the train at the origin without rotation (the quaternion's first number is w), so
    // offsets along z run straight along the train.
    GameObject& Build(const TrainTemplate& train) {
        return TrainBuilder::Build(world(), train, {0, 0, 0}, Quaternion(1, 0, 0, 0));
    }
};

// One row of the table below. parts serves twice: the parts named must be on the engine, and a
// part from the foreign list that is not named must be absent.
struct PowerCase {
    const char* what;
    TrainPowerType power;
    int catalogueIndex;
    std::vector<std::string> parts; // on the engine, each at least once
};

// The index picks the catalogue entry and the power is put over it, so one index can appear twice:
// entry 1 is built once as a steam express and once as a diesel.
const std::vector<PowerCase>& PowerCases() {
    static const std::vector<PowerCase> cases = {
        {"steam tank engine",
         TrainPowerType::Steam,
         0,
         {"Boiler", "Chimney", "Smokebox", "SteamDome", "CowCatcher", "CoalBunker", "SideTank"}},
        {"steam express engine",
         TrainPowerType::Steam,
         1,
         {"Boiler", "Chimney", "Smokebox", "SteamDome", "SandDome", "SmokeDeflector", "Splasher"}},
        {"diesel", TrainPowerType::Diesel, 1, {"RadiatorGrille", "ExhaustHousing", "Cab", "Nose"}},
        {"electric", TrainPowerType::Electric, 17, {"Pantograph", "RearPantograph", "PantographArm", "CabEnd"}},
        {"electric, one pantograph", TrainPowerType::Electric, 4, {"Pantograph", "PantographArm", "CabEnd"}},
        {"electric, streamlined", TrainPowerType::Electric, 19, {"Pantograph", "RearPantograph", "Nose", "CabEnd"}},
        {"solar", TrainPowerType::Solar, 5, {"SolarPanel", "SolarPanelFrame", "Nose"}},
    };
    return cases;
}

TEST_F(TrainModelsTest, EachPowerShowsItsPartsAllDrawnFromSharedMeshesAndMaterialsWithoutColliders) {
    for (const PowerCase& test : PowerCases()) {
        SCOPED_TRACE(test.what);
        const TrainTemplate train = WithPower(test.catalogueIndex, test.power);
        GameObject& root = Build(train);
        GameObject& engineCar = root.transform().Find("Engine")->gameObject();
        for (const std::string& part : test.parts) {
            EXPECT_GE(CountNamed(engineCar, part), 1) << part;
        }
        // Exactly one rear pantograph, and only on an electric engine with a top speed figure of
        // 90 or more. Entries 17 and 19 also list the part, so both need a figure of at least 90
        // for the two checks to agree.
        EXPECT_EQ(CountNamed(engineCar, "RearPantograph"),
                  test.power == TrainPowerType::Electric && train.handling.topSpeedFigure >= 90 ? 1 : 0);
        // Parts of other power types and bodies stay off this engine.
        for (const char* foreign :
             {"Boiler", "Pantograph", "SolarPanel", "RadiatorGrille", "SideTank", "SmokeDeflector", "Nose"}) {
            // For the steam tank engine, Boiler and SideTank are its own and are passed over,
            // while the other five names must count zero.
            const bool own = std::find(test.parts.begin(), test.parts.end(), foreign) != test.parts.end();
            if (!own) {
                EXPECT_EQ(CountNamed(engineCar, foreign), 0) << foreign;
            }
        }
        // Every carriage has its body, windows, roof and gangways.
        for (int car = 1; car <= train.handling.carriages; ++car) {
            GameObject& carriage = root.transform().Find("Carriage" + std::to_string(car))->gameObject();
            for (const char* part : {"Body", "WindowBand", "Roof", "Gangway", "Stripe", "DoorWell"}) {
                EXPECT_GE(CountNamed(carriage, part), 1) << "Carriage" << car << " " << part;
            }
        }

        int renderers = 0;
        // A failed ASSERT inside this lambda leaves the lambda alone: the rest of that object is
        // skipped, but the walk goes on to the next and the test continues.
        WalkTree(root.transform(), [&](GameObject& object) {
            if (Collider* collider = object.GetComponent<Collider>()) {
                // Only the car bodies collide: no model part does.
                EXPECT_NE(object.GetComponent<Rigidbody>(), nullptr) << object.name() << " collides";
                EXPECT_TRUE(object.name() == "Engine" || object.name().rfind("Carriage", 0) == 0) << object.name();
                EXPECT_FALSE(collider->isTrigger()) << object.name();
            }
            MeshRenderer* renderer = object.GetComponent<MeshRenderer>();
            if (!renderer) {
                return;
            }
            ++renderers;
            ASSERT_NE(renderer->mesh(), nullptr) << object.name();
            ASSERT_NE(renderer->sharedMaterial(), nullptr) << object.name();
            const Mesh& mesh = *renderer->mesh();
            // Asking the mesh store for the same name, kind and size must give back the same
            // pointer. A part that made a mesh of its own would look alike but fail here.
            EXPECT_EQ(renderer->mesh(), kit->meshes->Get(mesh.name, mesh.kind, mesh.size))
                << object.name() << ": its shape is the scene's own";
            const Material* material = renderer->sharedMaterial().get();
            const bool shared = kit->palette->Holds(material) ||
                                ExtraMaterials::Get(kit->palette, material->name, material->color).get() == material;
            EXPECT_TRUE(shared) << object.name() << " draws with " << material->name;
        });
        // Enough parts to read as a finished model, few enough to stay cheap to draw.
        const int cars = train.handling.carriages + 1;
        // With three carriages there are four cars, so between 100 and 180 renderers are allowed.
        // The 40 is added once per train, whatever its length.
        EXPECT_GE(renderers, cars * 25);
        EXPECT_LE(renderers, 40 + cars * 35);
        world().Destroy(root);
        RunFrames(1);
    }
}

TEST_F(TrainModelsTest, CarCollidersDoorsAndHeadLightsKeepTheirPlacesWhateverTheBody) {
    for (const PowerCase& test : PowerCases()) {
        SCOPED_TRACE(test.what);
        const TrainTemplate train = WithPower(test.catalogueIndex, test.power);
        const RailHandling& handling = train.handling;
        GameObject& root = Build(train);
        for (int car = 0; car <= handling.carriages; ++car) {
            const std::string name = car == 0 ? "Engine" : "Carriage" + std::to_string(car);
            Transform* carObject = root.transform().Find(name);
            ASSERT_NE(carObject, nullptr) << name;
            // The root lies at the front end of the train and cars run back along negative z. With
            // a car length of 20, the engine's centre is at -10, Carriage1's at -30 and
            // Carriage2's at -50.
            EXPECT_EQ(carObject->localPosition(), Vector3(0, 0, -handling.carLength * (car + 0.5f))) << name;
            BoxCollider* box = carObject->gameObject().GetComponent<BoxCollider>();
            ASSERT_NE(box, nullptr) << name;
            // The box is 0.6 shorter than the car, so colliders of neighbouring cars in a straight
            // line stay 0.6 apart. Height 3.6 around a centre of 2.0 spans 0.2 to 3.8 above the
            // car's origin.
            EXPECT_EQ(box->size(), Vector3(3, 3.6f, handling.carLength - 0.6f)) << name;
            EXPECT_EQ(box->center(), Vector3(0, 2.0f, 0)) << name;
            const std::pair<const char*, Vector3> doors[] = {
                {"DoorLF", {-1.5f, 1.2f, 0.5f}},
                {"DoorLB", {-1.5f, 1.2f, -0.5f}},
                {"DoorRF", {1.5f, 1.2f, 0.5f}},
                {"DoorRB", {1.5f, 1.2f, -0.5f}},
            };
            for (const auto& [door, at] : doors) {
                Transform* leaf = carObject->Find(door);
                ASSERT_NE(leaf, nullptr) << name << "/" << door;
                EXPECT_EQ(leaf->localPosition(), at) << name << "/" << door;
                EXPECT_NE(leaf->gameObject().GetComponent<MeshRenderer>(), nullptr) << name << "/" << door;
            }
        }
        // Lamps are placed relative to the engine's centre. The centre is half a car behind the
        // root, so half a car forward brings the lamps level with the train's front end.
        const float front = handling.carLength * 0.5f;
        const std::pair<const char*, Vector3> lamps[] = {{"HeadLightLeft", {-1, 1.2f, front}},
                                                         {"HeadLightRight", {1, 1.2f, front}}};
        for (const auto& [lamp, at] : lamps) {
            Transform* light = root.transform().Find(std::string("Engine/") + lamp);
            ASSERT_NE(light, nullptr) << lamp;
            EXPECT_EQ(light->localPosition(), at) << lamp;
            ASSERT_NE(light->gameObject().GetComponent<Light>(), nullptr) << lamp;
            EXPECT_EQ(light->gameObject().GetComponent<Light>()->kind, Light::Kind::Spot) << lamp;
            MeshRenderer* lens = light->gameObject().GetComponent<MeshRenderer>();
            ASSERT_NE(lens, nullptr) << lamp;
            EXPECT_TRUE(lens->sharedMaterial()->emissive) << lamp;
        }
        world().Destroy(root);
        RunFrames(1);
    }
}

// Trains 1 and 11 get the same livery from the palette; their stripes tell them apart. A train
// without an accent of its own (the AI's) wears a light tint of its livery.
TEST_F(TrainModelsTest, TwoTrainsOfOneLiveryDifferByTheirStripes) {
    auto materialOf = [&](GameObject& root, const std::string& path) {
        Transform* part = root.transform().Find(path);
        EXPECT_NE(part, nullptr) << path;
        return part ? part->gameObject().GetComponent<MeshRenderer>()->sharedMaterial() : nullptr;
    };
    GameObject& first = Build(TrainCatalogue::At(0));
    GameObject& eleventh = Build(TrainCatalogue::At(10));
    EXPECT_EQ(materialOf(first, "Carriage1/Body"), materialOf(eleventh, "Carriage1/Body"));
    const auto firstStripe = materialOf(first, "Carriage1/Stripe");
    const auto eleventhStripe = materialOf(eleventh, "Carriage1/Stripe");
    ASSERT_NE(firstStripe, nullptr);
    ASSERT_NE(eleventhStripe, nullptr);
    EXPECT_EQ(firstStripe->name, TrainCatalogue::At(0).livery.accentName);
    EXPECT_EQ(eleventhStripe->name, TrainCatalogue::At(10).livery.accentName);
    EXPECT_NE(firstStripe->color, eleventhStripe->color);
    EXPECT_EQ(materialOf(first, "Engine/Stripe"), firstStripe) << "the engine wears its carriages' stripe";

    TrainTemplate plain = TrainCatalogue::At(0);
    // Clears the livery in the copy alone, which leaves the train without an accent. The builder
    // must then name the stripe after the body's material, with " stripe" added.
    plain.livery = {};
    GameObject& untinted = Build(plain);
    const auto tint = materialOf(untinted, "Carriage1/Stripe");
    ASSERT_NE(tint, nullptr);
    EXPECT_EQ(tint->name, materialOf(untinted, "Carriage1/Body")->name + " stripe");
}

TEST_F(TrainModelsTest, OnlySteamEnginesSmoke) {
    for (const PowerCase& test : PowerCases()) {
        SCOPED_TRACE(test.what);
        GameObject& root = Build(WithPower(test.catalogueIndex, test.power));
        int smokes = 0;
        WalkTree(root.transform(), [&](GameObject& object) { smokes += object.GetComponent<ChimneySmoke>() ? 1 : 0; });
        EXPECT_EQ(smokes, test.power == TrainPowerType::Steam ? 1 : 0);
        world().Destroy(root);
        RunFrames(1);
    }
}

TEST_F(TrainModelsTest, SmokePuffsRiseGrowAndFadeFasterWithThrottleAndStandStillWhilePaused) {
    GameObject& root = Build(WithPower(0, TrainPowerType::Steam));
    ChimneySmoke* smoke = root.transform().Find("Engine/ChimneyCap")->gameObject().GetComponent<ChimneySmoke>();
    ASSERT_NE(smoke, nullptr);
    auto* movement = root.GetComponent<TrainMovementScript>();
    RunFrames(1);
    ASSERT_NE(smoke->puff(0), nullptr);
    // After the first frame the slots all hold an object, in the air or not, so puff(i) can be
    // dereferenced over the full range.
    for (int i = 0; i < ChimneySmoke::kPuffCount; ++i) {
        EXPECT_EQ(smoke->puff(i)->GetComponent<Collider>(), nullptr);
    }

    // The first puff leaves at once from the chimney's top, then rises, swells and fades.
    ASSERT_TRUE(smoke->inAir(0));
    GameObject& puff = *smoke->puff(0);
    const Vector3 top = smoke->transform().position();
    float lastY = puff.transform().position().y;
    float lastSize = puff.transform().localScale().x;
    float lastAlpha = puff.GetComponent<MeshRenderer>()->sharedMaterial()->color.a;
    EXPECT_NEAR(glm::length(puff.transform().position() - top), 0.15f, 0.1f);
    bool faded = false;
    for (int step = 0; step < 4; ++step) {
        RunFrames(30);
        ASSERT_TRUE(smoke->inAir(0)) << step;
        const float y = puff.transform().position().y;
        const float size = puff.transform().localScale().x;
        const float alpha = puff.GetComponent<MeshRenderer>()->sharedMaterial()->color.a;
        EXPECT_GT(y, lastY) << step;
        EXPECT_GT(size, lastSize) << step;
        // Alpha may stand still during a step, so equality is allowed here; faded then makes sure
        // it fell at least once over the four steps.
        EXPECT_LE(alpha, lastAlpha) << step;
        faded = faded || alpha < lastAlpha;
        lastY = y;
        lastSize = size;
        lastAlpha = alpha;
    }
    EXPECT_TRUE(faded);
    // The puff was still in the air after 121 frames, counting the first one, and must be gone at
    // 181, with its slot not yet used again.
    RunFrames(60);
    EXPECT_FALSE(smoke->inAir(0)) << "a puff vanishes at the end of its life";

    // More puffs in the air at full throttle than with the throttle shut.
    EXPECT_NEAR(smoke->effort(), 0, 1e-6f);
    const int idle = smoke->puffsInAir();
    // Effort must read 1 once the current top speed equals the train's full one, and must show the
    // change at once, before a frame has run.
    movement->currentMaxSpeed = movement->_fMaxSpeedOfTrain;
    EXPECT_NEAR(smoke->effort(), 1, 1e-6f);
    // 180 frames let the faster puffs build up before counting; a count taken at once would still
    // be the idle one.
    RunFrames(60 * 3);
    const int busy = smoke->puffsInAir();
    EXPECT_GE(busy, idle + 5) << "idle " << idle << ", busy " << busy;
    EXPECT_LT(smoke->interval(), ChimneySmoke::kIdleInterval);

    // Paused: nothing moves, ages or leaves.
    std::vector<Vector3> positions;
    std::vector<float> ages;
    for (int i = 0; i < ChimneySmoke::kPuffCount; ++i) {
        positions.push_back(smoke->puff(i)->transform().position());
        ages.push_back(smoke->age(i));
    }
    // Ninety frames still run at scale 0, so smoke that counted frames instead of scaled time
    // would move here.
    Time::SetTimeScale(0);
    RunFrames(90);
    EXPECT_EQ(smoke->puffsInAir(), busy);
    for (int i = 0; i < ChimneySmoke::kPuffCount; ++i) {
        EXPECT_EQ(smoke->puff(i)->transform().position(), positions[static_cast<std::size_t>(i)]) << i;
        EXPECT_EQ(smoke->age(i), ages[static_cast<std::size_t>(i)]) << i;
    }
    // The scale is global to Time and must be set back, or the puffs below would not rise.
    Time::SetTimeScale(1);
    RunFrames(2);
    EXPECT_GT(smoke->puff(0)->transform().position().y + smoke->puff(1)->transform().position().y,
              positions[0].y + positions[1].y);

    // The puffs go with the train.
    std::vector<Ref<GameObject>> puffs;
    // Refs are taken while the puffs still exist and turn false once they are destroyed; plain
    // pointers would dangle and could not be tested.
    for (int i = 0; i < ChimneySmoke::kPuffCount; ++i) {
        puffs.push_back(smoke->puff(i)->SelfRef());
    }
    world().Destroy(root);
    RunFrames(2);
    for (const Ref<GameObject>& gone : puffs) {
        EXPECT_FALSE(gone);
    }
}

} // namespace
} // namespace cr::test
