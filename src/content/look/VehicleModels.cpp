#include "content/look/VehicleModels.h"

#include "content/look/ExtraMaterials.h"
#include "content/look/ModelParts.h"
#include "content/look/RollingStockMaterials.h"
#include "content/look/SceneryRandom.h"
#include "content/look/TrainModels.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "state/TrainTemplate.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace cr {
namespace {

constexpr const char* kObstacleTag = "Obstacle"; // the tag the train's crash rule looks for
constexpr float kClearance = 0.1f;               // m: a road vehicle's collider starts this high

// The livery indices (Palette::liveries) each kind is painted in, most common first.
constexpr int kCarPaints[] = {0, 1, 4, 8, 7, 2};
constexpr int kPickupPaints[] = {8, 0, 1, 3, 9, 2};
constexpr int kBusPaints[] = {3, 0, 1, 8};
constexpr int kLorryCabPaints[] = {0, 1, 2, 9, 8};
constexpr int kLorryBoxPaints[] = {4, 8};
constexpr int kWagonPaints[] = {7, 0, 2, 4, 9};
constexpr int kContainerPaints[] = {0, 1, 2, 3, 9, 6};
constexpr int kEngineLiveries[] = {0, 1, 2, 3, 5, 6, 9}; // train liveries, as an engine's ID picks them

// The materials the vehicles draw with: the palette's own and extras shared with the trains'
// models.
struct VehicleLook {
    const SceneLook::Kit& kit;
    SceneryRandom& random;
    std::shared_ptr<Material> glass{};
    std::shared_ptr<Material> tyre{};
    std::shared_ptr<Material> soot{};
    std::shared_ptr<Material> brightSteel{};
    std::shared_ptr<Material> roof{};
    std::shared_ptr<Material> bufferRed{};
    std::shared_ptr<Material> coal{};

    template <std::size_t N>
    const std::shared_ptr<Material>& Paint(const int (&choices)[N]) const {
        const auto pick = random.Next() % N;
        return kit.palette->liveries()[static_cast<std::size_t>(choices[pick])];
    }

    GameObject& Box(GameObject& parent, const std::string& name, const Vector3& size, const Vector3& at,
                    const std::shared_ptr<Material>& material) const {
        return ModelParts::Add(parent, name, at, kit.meshes->Get(name, Mesh::Kind::Box, size), material);
    }

    // A cylinder lying along the vehicle (+Z): `diameter` across and up, `length` along.
    GameObject& Drum(GameObject& parent, const std::string& name, float width, float height, float length,
                     const Vector3& at, const std::shared_ptr<Material>& material) const {
        GameObject& part = ModelParts::Add(
            parent, name, at, kit.meshes->Get(name, Mesh::Kind::Cylinder, {width, length, height}), material);
        part.transform().SetLocalEulerAngles({90, 0, 0});
        return part;
    }

    // An upright cylinder.
    GameObject& Post(GameObject& parent, const std::string& name, float diameter, float height, const Vector3& at,
                     const std::shared_ptr<Material>& material) const {
        return ModelParts::Add(parent, name, at,
                               kit.meshes->Get(name, Mesh::Kind::Cylinder, {diameter, height, diameter}), material);
    }
};

VehicleLook LookOf(const SceneLook::Kit& kit, SceneryRandom& random) {
    const RollingStockMaterials shared = RollingStockMaterials::Of(kit.palette);
    VehicleLook look{kit, random};
    look.glass = shared.glass;
    look.tyre = ExtraMaterials::Get(kit.palette, "Tyre rubber", {0.05f, 0.05f, 0.055f, 1});
    look.soot = shared.soot;
    look.brightSteel = shared.brightSteel;
    look.roof = shared.roof;
    look.bufferRed = shared.bufferRed;
    look.coal = shared.coal;
    return look;
}

// An empty child of `parent` at `at`.
GameObject& Node(GameObject& parent, const std::string& name, const Vector3& at) {
    GameObject& object = parent.scene().CreateObject(name);
    object.transform().SetParent(&parent.transform(), false);
    object.transform().SetLocalPosition(at);
    return object;
}

// The road wheels: a pair on each axle (at the axles' Z), standing on the road, `track` between
// the tyres' middles. Each is a "WheelModel<n>" at its hub with the tyre and hub turned onto the
// axle below it.
void RoadWheels(const VehicleLook& look, GameObject& vehicle, std::initializer_list<float> axles, float track,
                float radius, float width) {
    int index = 0;
    for (const float z : axles) {
        for (const float side : {-1.0f, 1.0f}) {
            GameObject& wheel = Node(vehicle, "WheelModel" + std::to_string(index++), {side * track * 0.5f, radius, z});
            GameObject& tyre = ModelParts::Add(
                wheel, "Tyre", Vector3(0.0f),
                look.kit.meshes->Get("Tyre", Mesh::Kind::Cylinder, {radius * 2, width, radius * 2}), look.tyre);
            tyre.transform().SetLocalEulerAngles({0, 0, 90});
            // The hub cap, and a bar across it that shows the wheel rolling.
            look.Post(tyre, "Hub", radius * 1.1f, width + 0.02f, Vector3(0.0f), look.brightSteel);
            look.Box(tyre, "HubBar", {radius * 0.3f, width + 0.03f, radius * 1.0f}, Vector3(0.0f), look.soot);
        }
    }
}

// Bumpers, head-lamps and tail-lamps at the ends `front` and `back` (Z of the body's faces).
void Ends(const VehicleLook& look, GameObject& vehicle, float width, float front, float back, float bumperY,
          float lampY, float lampSide) {
    for (const float end : {1.0f, -1.0f}) {
        const float face = end > 0 ? front : back;
        look.Box(vehicle, "Bumper", {width, 0.2f, 0.1f}, {0, bumperY, face + end * 0.05f}, look.soot);
        for (const float side : {-1.0f, 1.0f}) {
            look.Box(vehicle, end > 0 ? "VehicleHeadLamp" : "TailLamp", {0.28f, 0.14f, 0.04f},
                     {side * lampSide, lampY, face + end * 0.02f},
                     end > 0 ? look.kit.palette->headLamp : look.kit.palette->lampRed);
        }
    }
}

// The glass round a cabin: a box a little wider and longer than it, so that its sides, windscreen
// and rear window show, with a pillar of the paint between the front and the rear side windows.
void Glasshouse(const VehicleLook& look, GameObject& vehicle, const Vector3& cabin, const Vector3& at,
                const std::shared_ptr<Material>& paint) {
    look.Box(vehicle, "WindowBand", {cabin.x + 0.04f, cabin.y * 0.7f, cabin.z + 0.04f}, at, look.glass);
    look.Box(vehicle, "WindowPillar", {cabin.x + 0.06f, cabin.y * 0.7f, 0.14f}, at, paint);
}

void BuildCar(const VehicleLook& look, GameObject& car) {
    const auto& paint = look.Paint(kCarPaints);
    // The body 4.1 m long between the bumpers, the cabin on it up to 1.5 m.
    look.Box(car, "Body", {1.8f, 0.65f, 4.1f}, {0, 0.575f, 0}, paint);
    const Vector3 cabin(1.6f, 0.6f, 2.3f);
    const Vector3 cabinAt(0, 0.9f + cabin.y * 0.5f, -0.2f);
    look.Box(car, "Cabin", cabin, cabinAt, paint);
    Glasshouse(look, car, cabin, cabinAt, paint);
    Ends(look, car, 1.8f, 2.05f, -2.05f, 0.4f, 0.72f, 0.62f);
    RoadWheels(look, car, {1.32f, -1.32f}, 1.6f, 0.32f, 0.24f);
}

void BuildPickup(const VehicleLook& look, GameObject& pickup) {
    const auto& paint = look.Paint(kPickupPaints);
    look.Box(pickup, "Body", {1.95f, 0.7f, 5.2f}, {0, 0.7f, 0}, paint);
    // The cab over the front half, the open bed behind it.
    const Vector3 cab(1.85f, 0.8f, 2.0f);
    const Vector3 cabAt(0, 1.05f + cab.y * 0.5f, 0.6f);
    look.Box(pickup, "Cab", cab, cabAt, paint);
    Glasshouse(look, pickup, cab, cabAt, paint);
    for (const float side : {-1.0f, 1.0f}) {
        look.Box(pickup, "BedSide", {0.08f, 0.45f, 2.2f}, {side * 0.935f, 1.275f, -1.5f}, paint);
    }
    look.Box(pickup, "Tailgate", {1.95f, 0.45f, 0.08f}, {0, 1.275f, -2.56f}, paint);
    look.Box(pickup, "BedFloor", {1.79f, 0.04f, 2.16f}, {0, 1.07f, -1.5f}, look.soot);
    Ends(look, pickup, 1.95f, 2.6f, -2.6f, 0.5f, 0.85f, 0.7f);
    RoadWheels(look, pickup, {1.75f, -1.55f}, 1.7f, 0.38f, 0.26f);
}

void BuildBus(const VehicleLook& look, GameObject& bus) {
    const auto& paint = look.Paint(kBusPaints);
    look.Box(bus, "Body", {2.5f, 2.8f, 11.8f}, {0, 1.7f, 0}, paint);
    look.Box(bus, "RoofUnit", {1.4f, 0.1f, 3.0f}, {0, 3.15f, -1.0f}, look.roof);
    // The window band along both sides; the windscreen and rear window through the ends.
    look.Box(bus, "WindowBand", {2.54f, 1.0f, 10.6f}, {0, 2.25f, -0.4f}, look.glass);
    look.Box(bus, "Windscreen", {2.2f, 1.3f, 11.84f}, {0, 2.15f, 0}, look.glass);
    for (const float z : {-4.0f, -1.5f, 1.0f, 3.5f}) {
        look.Box(bus, "WindowPillar", {2.56f, 1.0f, 0.15f}, {0, 2.25f, z}, paint);
    }
    look.Box(bus, "Stripe", {2.54f, 0.2f, 11.84f}, {0, 0.95f, 0}, look.kit.palette->boardWhite);
    // Doors on the kerb side (+X): by the driver and behind the middle.
    for (const float z : {5.0f, -0.3f}) {
        look.Box(bus, "BusDoor", {0.06f, 2.3f, 1.1f}, {1.24f, 1.5f, z}, look.glass);
    }
    Ends(look, bus, 2.5f, 5.9f, -5.9f, 0.45f, 0.75f, 0.9f);
    RoadWheels(look, bus, {3.4f, -2.6f}, 2.1f, 0.5f, 0.3f);
}

void BuildLorry(const VehicleLook& look, GameObject& lorry) {
    const auto& cabPaint = look.Paint(kLorryCabPaints);
    const auto& boxPaint = look.Paint(kLorryBoxPaints);
    look.Box(lorry, "Chassis", {1.0f, 0.35f, 9.6f}, {0, 0.75f, 0.05f}, look.soot);
    // The cab at the front, 2.3 m long, over the front axle.
    const Vector3 cab(2.5f, 2.1f, 2.3f);
    const Vector3 cabAt(0, 0.9f + cab.y * 0.5f, 3.75f);
    look.Box(lorry, "Cab", cab, cabAt, cabPaint);
    look.Box(lorry, "Windscreen", {2.3f, 0.8f, cab.z + 0.04f}, {0, 2.4f, cabAt.z}, look.glass);
    look.Box(lorry, "CabSideWindow", {cab.x + 0.04f, 0.6f, 0.9f}, {0, 2.45f, cabAt.z + 0.5f}, look.glass);
    // The box body, 7.3 m long up to 3.8 m.
    look.Box(lorry, "CargoBox", {2.5f, 2.6f, 7.3f}, {0, 2.5f, -1.3f}, boxPaint);
    look.Box(lorry, "CargoBoxStripe", {2.54f, 0.3f, 7.34f}, {0, 1.5f, -1.3f}, cabPaint);
    Ends(look, lorry, 2.5f, 4.9f, -4.9f, 0.6f, 0.85f, 0.95f);
    RoadWheels(look, lorry, {3.6f, -2.2f, -3.5f}, 2.1f, 0.5f, 0.35f);
}

// ---- AI trains -------------------------------------------------------------------------------

constexpr float kRailCarWidth = 3;     // m, as the player's cars
constexpr float kRailCarHeight = 3.6f; // m, the collider from 0.2 m above the rails
constexpr float kWheelsetWidth = 1.6f; // m, across the rails, wheel faces included
constexpr float kHeadLampSize = 0.35f; // m, lens diameter
constexpr float kDoorLeaf[3] = {0.08f, 2.0f, 0.96f};

// The layout of one AI car: the default rail handling with this car's length and bogies.
TrainTemplate CarTemplate(TrainPowerType power, std::int32_t id, float length) {
    TrainTemplate train;
    train.id = id;
    train.power = power;
    train.handling.carLength = length;
    train.handling.bogieSpacing = length * 0.65f;
    return train;
}

GameObject& RailCar(GameObject& root, const std::string& name, float middle, float length) {
    GameObject& car = Node(root, name, {0, 0, -middle});
    car.SetTag(kObstacleTag);
    car.AddComponent<BoxCollider>(Vector3(kRailCarWidth, kRailCarHeight, length - 0.6f),
                                  Vector3(0, 0.2f + kRailCarHeight * 0.5f, 0));
    return car;
}

// Two bogies with their frames and two wheelsets each, drawn as the player's train draws them.
void Bogies(const VehicleLook& look, GameObject& car, const TrainTemplate& train) {
    const RailHandling& handling = train.handling;
    const auto wheelMesh = look.kit.meshes->Get("Wheelset", Mesh::Kind::Cylinder,
                                                {handling.wheelRadius * 2, kWheelsetWidth, handling.wheelRadius * 2});
    int index = 0;
    for (const float end : {0.5f, -0.5f}) {
        GameObject& bogie = Node(car, end > 0 ? "FrontBogie" : "RearBogie", {0, 0, handling.bogieSpacing * end});
        TrainModels::DressBogie(bogie, false, train, look.kit);
        for (const float along : {0.5f, -0.5f}) {
            GameObject& model = Node(bogie, "WheelModel" + std::to_string(index++),
                                     {0, handling.wheelRadius, handling.axleSpacing * along});
            GameObject& wheelset =
                ModelParts::Add(model, "Wheelset", Vector3(0.0f), wheelMesh, look.kit.palette->wheelSteel);
            wheelset.transform().SetLocalEulerAngles({0, 0, 90});
            TrainModels::DressWheelset(wheelset, train, look.kit);
        }
    }
}

// The red buffer beams at both ends with their buffers (the same shapes as the player's train's).
void Buffers(const VehicleLook& look, GameObject& car, float halfBody) {
    for (const float end : {1.0f, -1.0f}) {
        const float face = halfBody * end;
        look.Box(car, "BufferBeam", {2.9f, 0.5f, 0.2f}, {0, 0.95f, face + end * 0.1f}, look.bufferRed);
        for (const float side : {-1.0f, 1.0f}) {
            look.Drum(car, "Buffer", 0.32f, 0.32f, 0.4f, {side * 0.95f, 0.85f, face + end * 0.4f}, look.soot);
        }
    }
}

// A goods wagon `length` long between the couplings, its buffers meeting the neighbours' there.
void DressWagon(const VehicleLook& look, GameObject& wagon, float length) {
    const float body = length - 1.2f;
    const float floor = TrainModels::kFloor;
    look.Box(wagon, "Underframe", {2.4f, 0.35f, body}, {0, 1.0f, 0}, look.soot);
    Buffers(look, wagon, body * 0.5f);
    switch (look.random.Next() % 4) {
    case 0: { // a covered van
        const auto& paint = look.Paint(kWagonPaints);
        look.Box(wagon, "Body", {2.9f, 3.5f - floor, body}, {0, (3.5f + floor) * 0.5f, 0}, paint);
        look.Drum(wagon, "Roof", 2.9f, 0.5f, body, {0, 3.5f, 0}, look.roof);
        look.Box(wagon, "SlidingDoor", {2.94f, 2.0f, 2.2f}, {0, floor + 1.05f, 0}, look.kit.palette->trainTrim);
        break;
    }
    case 1: { // an open wagon loaded with coal
        const auto& paint = look.Paint(kWagonPaints);
        look.Box(wagon, "WagonTub", {2.9f, 1.4f, body}, {0, floor + 0.7f, 0}, paint);
        look.Box(wagon, "Load", {2.7f, 0.1f, body - 0.2f}, {0, floor + 1.3f, 0}, look.coal);
        break;
    }
    case 2: { // a tank wagon on its cradle
        const auto& paint = look.Paint(kWagonPaints);
        look.Box(wagon, "TankCradle", {2.4f, 0.4f, body}, {0, floor, 0}, look.soot);
        look.Drum(wagon, "Tank", 2.4f, 2.4f, body - 1.0f, {0, floor + 1.25f, 0}, paint);
        look.Post(wagon, "TankDome", 0.8f, 0.3f, {0, floor + 2.5f, 0}, paint);
        look.Box(wagon, "Walkway", {2.9f, 0.06f, 1.2f}, {0, floor + 1.2f, 0}, look.brightSteel);
        break;
    }
    default: { // a flat carrying two containers, each its own colour
        look.Box(wagon, "Deck", {2.9f, 0.2f, body}, {0, floor, 0}, look.soot);
        for (const float end : {1.0f, -1.0f}) {
            look.Box(wagon, "Container", {2.44f, 2.4f, body * 0.5f - 0.2f}, {0, floor + 1.3f, end * body * 0.25f},
                     look.Paint(kContainerPaints));
        }
        break;
    }
    }
}

void DressCoach(const VehicleLook& look, GameObject& coach, const TrainTemplate& train) {
    TrainModels::DressCarriage(coach, train, look.kit);
    // The door leaves, shut: the same panels as the player's train's.
    for (const float x : {-kRailCarWidth * 0.5f, kRailCarWidth * 0.5f}) {
        for (const float z : {0.5f, -0.5f}) {
            GameObject& leaf = ModelParts::Add(
                coach, "DoorLeaf", {x, 1.2f, z},
                look.kit.meshes->Get("DoorLeaf", Mesh::Kind::Box, {kDoorLeaf[0], kDoorLeaf[1], kDoorLeaf[2]}),
                look.kit.palette->trainTrim);
            TrainModels::DressDoorLeaf(leaf, look.kit);
        }
    }
}

void HeadLamps(const VehicleLook& look, GameObject& engine, float front) {
    for (const float side : {-1.0f, 1.0f}) {
        GameObject& lamp = ModelParts::Add(engine, "HeadLight", {side, 1.2f, front},
                                           look.kit.meshes->Get("HeadLamp", Mesh::Kind::Sphere, Vector3(kHeadLampSize)),
                                           look.kit.palette->headLamp);
        TrainModels::DressHeadLight(lamp, look.kit);
    }
}

} // namespace

Vector3 VehicleModels::SizeOf(RoadKind kind) {
    switch (kind) {
    case RoadKind::Car:
        return {1.8f, 1.5f, 4.3f};
    case RoadKind::Pickup:
        return {1.95f, 1.85f, 5.4f};
    case RoadKind::Bus:
        return {2.5f, 3.2f, 12.0f};
    case RoadKind::Lorry:
        return {2.5f, 3.8f, 10.0f};
    }
    return {};
}

GameObject& VehicleModels::BuildRoadVehicle(Scene& scene, RoadKind kind, const SceneLook::Kit& kit,
                                            std::uint32_t seed) {
    static const char* const kNames[] = {"Car", "Pickup", "Bus", "Lorry"};
    GameObject& root = scene.CreateObject(kNames[static_cast<int>(kind)]);
    root.SetTag(kObstacleTag);
    const Vector3 size = SizeOf(kind);
    root.AddComponent<BoxCollider>(Vector3(size.x, size.y - kClearance, size.z),
                                   Vector3(0, (size.y + kClearance) * 0.5f, 0));
    SceneryRandom random(seed);
    const VehicleLook look = LookOf(kit, random);
    switch (kind) {
    case RoadKind::Car:
        BuildCar(look, root);
        break;
    case RoadKind::Pickup:
        BuildPickup(look, root);
        break;
    case RoadKind::Bus:
        BuildBus(look, root);
        break;
    case RoadKind::Lorry:
        BuildLorry(look, root);
        break;
    }
    return root;
}

GameObject& VehicleModels::BuildAiTrain(Scene& scene, TrainKind kind, int cars, const SceneLook::Kit& kit,
                                        std::uint32_t seed) {
    const bool goods = kind == TrainKind::Goods;
    GameObject& root = scene.CreateObject(goods ? "AiGoodsTrain" : "AiPassengerTrain");
    root.SetTag(kObstacleTag);
    SceneryRandom random(seed);
    const VehicleLook look = LookOf(kit, random);
    // The train's livery is the one the palette deals to the engine's ID.
    const auto id = static_cast<std::int32_t>(
        1 + kEngineLiveries[random.Next() % (sizeof(kEngineLiveries) / sizeof(kEngineLiveries[0]))]);

    const float engineLength = CarLengthOf(kind, true);
    const TrainTemplate engineTrain =
        CarTemplate(goods ? TrainPowerType::Diesel : TrainPowerType::Electric, id, engineLength);
    GameObject& engine = RailCar(root, "Engine", engineLength * 0.5f, engineLength);
    TrainModels::DressEngine(engine, engineTrain, kit);
    HeadLamps(look, engine, engineLength * 0.5f);
    Bogies(look, engine, engineTrain);

    const float carLength = CarLengthOf(kind, false);
    const TrainTemplate carTrain = CarTemplate(TrainPowerType::Diesel, id, carLength);
    for (int index = 1; index <= cars; ++index) {
        const float middle = engineLength + carLength * (static_cast<float>(index) - 0.5f);
        GameObject& car = RailCar(root, "Car" + std::to_string(index), middle, carLength);
        if (goods) {
            DressWagon(look, car, carLength);
        } else {
            DressCoach(look, car, carTrain);
        }
        Bogies(look, car, carTrain);
    }
    return root;
}

void VehicleModels::NameCarsAfter(GameObject& root, const std::string& train) {
    for (Transform* car : root.transform().children()) {
        car->gameObject().SetName(train + car->gameObject().name());
    }
}

} // namespace cr
