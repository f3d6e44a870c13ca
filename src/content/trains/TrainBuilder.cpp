#include "content/trains/TrainBuilder.h"

#include "content/trains/TrainViewAnchors.h"

#include "content/look/ChimneySmoke.h"
#include "content/look/ModelParts.h"
#include "content/look/SceneLook.h"
#include "content/look/TrainModels.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RailConsist.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "play/TrainCollisionHandler.h"
#include "play/TrainMovementScript.h"
#include "world/TrainWheels.h"
#include "world/TrainWheelsScript.h"

#include <string>

namespace {

constexpr float kCarWidth = 3;         // m
constexpr float kCarHeight = 3.6f;     // m, body collider from 0.2 m above the rail
constexpr float kDoorHeight = 1.2f;    // m above the car's origin
constexpr float kDoorPointSide = 2.2f; // m out from the car's centre line, on the platform

// The models' sizes, metres (the bodies are TrainModels'; the door leaves stand just proud of them).
constexpr float kDoorLeaf[3] = {0.08f, 2.0f, 0.96f};
constexpr float kWheelsetWidth = 1.6f; // across the rails, wheel faces included
constexpr float kHeadLampSize = 0.35f; // lens diameter

// The head-lights: a warm cone ahead of the engine, for night driving.
constexpr float kHeadLightRange = 80; // m
constexpr float kHeadLightAngle = 40; // degrees, the full cone
constexpr float kHeadLightIntensity = 2.5f;
// At night the lamps are the driver's eyes: a longer, brighter beam, dipped so that its core
// falls on the rails some twenty metres ahead rather than passing over them.
constexpr float kNightHeadLightRange = 150; // m
constexpr float kNightHeadLightAngle = 34;  // degrees, the full cone
constexpr float kNightHeadLightIntensity = 6.5f;
constexpr float kNightHeadLightDip = 3.5f; // degrees below level

cr::GameObject& Child(cr::World& world, cr::GameObject& parent, const std::string& name, const cr::Vector3& local) {
    cr::GameObject& object = world.CreateObject(name);
    object.transform().SetParent(&parent.transform(), false);
    object.transform().SetLocalPosition(local);
    return object;
}

// What the train's models are made of: the scene's kit when the train is built in a gameplay
// scene, so its materials and shapes are the scene's own; a kit of its own elsewhere.
cr::SceneLook::Kit LookFor(cr::World& world) {
    if (const cr::SceneLook::Kit* kit = cr::SceneLook::Find(world.scenes().activeScene())) {
        return *kit;
    }
    return cr::SceneLook::Fresh(cr::LevelTheme::Desert);
}

// A head-light: a glowing lens and a spot light shining ahead (+Z). The game switches the whole
// object on and off.
cr::GameObject& HeadLight(cr::World& world, cr::GameObject& engine, const std::string& name, const cr::Vector3& local,
                          const cr::SceneLook::Kit& look) {
    cr::GameObject& object = Child(world, engine, name, local);
    cr::ModelParts::Attach(object, look.meshes->Get("HeadLamp", cr::Mesh::Kind::Sphere, cr::Vector3(kHeadLampSize)),
                           look.palette->headLamp);
    cr::TrainModels::DressHeadLight(object, look);
    auto& light = object.AddComponent<cr::Light>(cr::Light::Kind::Spot);
    light.color = look.palette->headLamp->color;
    light.intensity = kHeadLightIntensity;
    light.range = kHeadLightRange;
    light.spotAngle = kHeadLightAngle;
    if (look.palette->theme() == cr::LevelTheme::NightIsland) {
        light.intensity = kNightHeadLightIntensity;
        light.range = kNightHeadLightRange;
        light.spotAngle = kNightHeadLightAngle;
        object.transform().SetLocalEulerAngles({kNightHeadLightDip, 0, 0});
    }
    return object;
}

// The engine's head-lights, in its own coordinates (front +Z).
void AddHeadLights(cr::World& world, cr::GameObject& engine, float halfLength, TrainMovementScript& movement,
                   const cr::SceneLook::Kit& look) {
    movement._TrainLights.push_back(HeadLight(world, engine, "HeadLightLeft", {-1, 1.2f, halfLength}, look).SelfRef());
    movement._TrainLights.push_back(HeadLight(world, engine, "HeadLightRight", {1, 1.2f, halfLength}, look).SelfRef());
}

// The four door leaves, each drawing a thin panel on itself, so that the leaves the train slides
// open carry their picture with them.
void AddDoors(cr::World& world, cr::GameObject& car, TrainMovementScript& movement, const cr::SceneLook::Kit& look) {
    const float side = kCarWidth * 0.5f;
    auto leaf = [&](const char* name, float x, float z) {
        cr::GameObject& object = Child(world, car, name, {x, kDoorHeight, z});
        cr::ModelParts::Attach(
            object,
            look.meshes->Get("DoorLeaf", cr::Mesh::Kind::Box, cr::Vector3(kDoorLeaf[0], kDoorLeaf[1], kDoorLeaf[2])),
            look.palette->trainTrim);
        cr::TrainModels::DressDoorLeaf(object, look);
        return object.SelfRef();
    };
    Doors doors;
    doors._DoorLF = leaf("DoorLF", -side, 0.5f);
    doors._DoorLB = leaf("DoorLB", -side, -0.5f);
    doors._DoorRF = leaf("DoorRF", side, 0.5f);
    doors._DoorRB = leaf("DoorRB", side, -0.5f);
    movement._CompartmentDoors.push_back(doors);
    movement._LeftSideDoorPoints.push_back(Child(world, car, "LeftDoorPoint", {-kDoorPointSide, 0, 0}).SelfRef());
    movement._RightSideDoorPoints.push_back(Child(world, car, "RightDoorPoint", {kDoorPointSide, 0, 0}).SelfRef());
}

} // namespace

cr::GameObject& TrainBuilder::Build(cr::World& world, const TrainTemplate& train, const cr::Vector3& position,
                                    const cr::Quaternion& rotation) {
    const cr::RailHandling& handling = train.handling;
    cr::GameObject& root = world.CreateObject(train.name);
    root.transform().SetPosition(position);
    root.transform().SetRotation(rotation);
    auto& consist = root.AddComponent<cr::RailConsist>();
    consist.SetAdhesion(handling.adhesion);
    auto& movement = root.AddComponent<TrainMovementScript>();
    auto& wheels = root.AddComponent<TrainWheels>();
    const cr::SceneLook::Kit look = LookFor(world);
    const auto wheelMesh =
        look.meshes->Get("Wheelset", cr::Mesh::Kind::Cylinder,
                         cr::Vector3(handling.wheelRadius * 2, kWheelsetWidth, handling.wheelRadius * 2));
    movement._iConstantForMoveVelocity = handling.torqueConstant;
    movement._fMaxSpeedOfTrain = handling.topSpeedFigure;
    movement._fDoorOpenXVal = train.doorOpenX;
    movement._fDoorOpenZVal = train.doorOpenZ;

    const float halfLength = handling.carLength * 0.5f;
    cr::GameObject* engine = nullptr;
    cr::GameObject* lastCar = nullptr;
    for (int car = 0; car <= handling.carriages; ++car) {
        const bool isEngine = car == 0;
        // Offsets are metres behind the train's front, measured along the track.
        const float middle = handling.carLength * (static_cast<float>(car) + 0.5f);
        const float bogieOffsets[2] = {middle - handling.bogieSpacing * 0.5f, middle + handling.bogieSpacing * 0.5f};

        cr::GameObject& carObject =
            Child(world, root, isEngine ? "Engine" : "Carriage" + std::to_string(car), {0, 0, -middle});
        auto& body = carObject.AddComponent<cr::Rigidbody>();
        body.SetMass(isEngine ? handling.engineMass : handling.carriageMass);
        body.SetDrag(handling.bodyDrag);
        carObject.AddComponent<cr::BoxCollider>(cr::Vector3(kCarWidth, kCarHeight, handling.carLength - 0.6f),
                                                cr::Vector3(0, 0.2f + kCarHeight * 0.5f, 0));
        // Every car fails the level when it hits an obstacle; only the engine reads the zones.
        auto& handler = carObject.AddComponent<TrainCollisionHandler>();
        handler.IsEngine = isEngine;
        consist.AttachCarBody(body, bogieOffsets[0], bogieOffsets[1]);
        movement._rigidBodiesToRemoveConsrtrain.push_back(body.SelfRefAs<cr::Rigidbody>());
        lastCar = &carObject;
        if (isEngine) {
            engine = &carObject;
            movement._EngineRigidBody = body.SelfRefAs<cr::Rigidbody>();
            movement._scrEngineColliderScript = handler.SelfRef();
            AddHeadLights(world, carObject, halfLength, movement, look);
            if (cr::GameObject* chimneyTop = cr::TrainModels::DressEngine(carObject, train, look)) {
                chimneyTop->AddComponent<cr::ChimneySmoke>(look, movement.SelfRefAs<TrainMovementScript>());
            }
        } else {
            cr::TrainModels::DressCarriage(carObject, train, look);
        }
        AddDoors(world, carObject, movement, look);

        for (int bogie = 0; bogie < 2; ++bogie) {
            const float local = handling.bogieSpacing * (bogie == 0 ? 0.5f : -0.5f);
            cr::GameObject& bogieObject =
                Child(world, carObject, bogie == 0 ? "FrontBogie" : "RearBogie", {0, 0, local});
            cr::TrainModels::DressBogie(bogieObject, isEngine && train.power == TrainPowerType::Steam, train, look);
            for (int axle = 0; axle < handling.wheelsPerCar / 2; ++axle) {
                const float along = handling.axleSpacing * (axle == 0 ? -0.5f : 0.5f);
                cr::GameObject& wheelObject =
                    Child(world, bogieObject, "Wheel" + std::to_string(axle), {0, handling.wheelRadius, -along});
                auto& wheel = wheelObject.AddComponent<cr::Rigidbody>();
                wheel.SetMass(handling.wheelMass);
                wheel.SetMaxAngularVelocity(handling.wheelMaxAngularVelocity);
                wheelObject.AddComponent<TrainWheelsScript>();
                consist.AttachWheel(wheel, bogieOffsets[bogie] + along, handling.wheelRadius);
                // The visible wheelset beside it. TrainWheels rolls "WheelModel" about its X axis
                // and keeps its own Y and Z angles, which stay 0 so that no Euler flip can turn
                // it; the cylinder drawn lies on its child, turned onto the axle (Z 90°).
                cr::GameObject& model = Child(world, bogieObject, "WheelModel" + std::to_string(axle),
                                              wheelObject.transform().localPosition());
                cr::GameObject& wheelset =
                    cr::ModelParts::Add(model, "Wheelset", cr::Vector3(0.0f), wheelMesh, look.palette->wheelSteel);
                wheelset.transform().SetLocalEulerAngles({0, 0, 90});
                cr::TrainModels::DressWheelset(wheelset, train, look);
                wheels._WheelColliders.push_back(wheelObject.SelfRef());
                wheels._Wheels.push_back(model.SelfRef());
                if (isEngine) {
                    movement._WheelRigidBodys.push_back(wheel.SelfRefAs<cr::Rigidbody>());
                }
            }
        }
    }
    TrainViewAnchors::Add(world, *engine, *lastCar, train);
    consist.PlaceOnNearestTrack(position, rotation * cr::Vector3(0, 0, 1));
    return root;
}
