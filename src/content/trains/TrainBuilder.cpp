#include "content/trains/TrainBuilder.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RailConsist.h"
#include "platform/physics/Rigidbody.h"
#include "play/TrainCollisionHandler.h"
#include "play/TrainMovementScript.h"
#include "world/TrainWheelsScript.h"

#include <string>

namespace {

constexpr float kCarWidth = 3;          // m
constexpr float kCarHeight = 3.6f;      // m, body collider from 0.2 m above the rail
constexpr float kDoorHeight = 1.2f;     // m above the car's origin
constexpr float kDoorPointSide = 2.2f;  // m out from the car's centre line, on the platform

cr::GameObject& Child(cr::World& world, cr::GameObject& parent, const std::string& name, const cr::Vector3& local) {
    cr::GameObject& object = world.CreateObject(name);
    object.transform().SetParent(&parent.transform(), false);
    object.transform().SetLocalPosition(local);
    return object;
}

// The engine's views and lights, in its own coordinates (front +Z).
void AddEngineAnchors(cr::World& world, cr::GameObject& engine, float halfLength, TrainMovementScript& movement) {
    movement._TrainLights.push_back(Child(world, engine, "HeadLightLeft", {-1, 1.2f, halfLength}).SelfRef());
    movement._TrainLights.push_back(Child(world, engine, "HeadLightRight", {1, 1.2f, halfLength}).SelfRef());
    Child(world, engine, "DriverView", {0, 2.6f, halfLength - 1.5f});
    Child(world, engine, "FreeHandDriverView", {0, 2.8f, halfLength - 2});
    Child(world, engine, "TrainFullView", {12, 8, halfLength + 10});
    Child(world, engine, "StationViewLeft", {-8, 3, 0});
    Child(world, engine, "StationViewRight", {8, 3, 0});
}

void AddDoors(cr::World& world, cr::GameObject& car, TrainMovementScript& movement) {
    const float side = kCarWidth * 0.5f;
    Doors doors;
    doors._DoorLF = Child(world, car, "DoorLF", {-side, kDoorHeight, 0.5f}).SelfRef();
    doors._DoorLB = Child(world, car, "DoorLB", {-side, kDoorHeight, -0.5f}).SelfRef();
    doors._DoorRF = Child(world, car, "DoorRF", {side, kDoorHeight, 0.5f}).SelfRef();
    doors._DoorRB = Child(world, car, "DoorRB", {side, kDoorHeight, -0.5f}).SelfRef();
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
    movement._iConstantForMoveVelocity = handling.torqueConstant;
    movement._fMaxSpeedOfTrain = handling.topSpeedFigure;
    movement._fDoorOpenXVal = train.doorOpenX;
    movement._fDoorOpenZVal = train.doorOpenZ;

    const float halfLength = handling.carLength * 0.5f;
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
        if (isEngine) {
            movement._EngineRigidBody = body.SelfRefAs<cr::Rigidbody>();
            movement._scrEngineColliderScript = handler.SelfRef();
            AddEngineAnchors(world, carObject, halfLength, movement);
        }
        AddDoors(world, carObject, movement);

        for (int bogie = 0; bogie < 2; ++bogie) {
            const float local = handling.bogieSpacing * (bogie == 0 ? 0.5f : -0.5f);
            cr::GameObject& bogieObject =
                Child(world, carObject, bogie == 0 ? "FrontBogie" : "RearBogie", {0, 0, local});
            for (int axle = 0; axle < handling.wheelsPerCar / 2; ++axle) {
                const float along = handling.axleSpacing * (axle == 0 ? -0.5f : 0.5f);
                cr::GameObject& wheelObject =
                    Child(world, bogieObject, "Wheel" + std::to_string(axle), {0, handling.wheelRadius, -along});
                auto& wheel = wheelObject.AddComponent<cr::Rigidbody>();
                wheel.SetMass(handling.wheelMass);
                wheel.SetMaxAngularVelocity(handling.wheelMaxAngularVelocity);
                wheelObject.AddComponent<TrainWheelsScript>();
                consist.AttachWheel(wheel, bogieOffsets[bogie] + along, handling.wheelRadius);
                if (isEngine) {
                    movement._WheelRigidBodys.push_back(wheel.SelfRefAs<cr::Rigidbody>());
                }
            }
        }
    }
    consist.PlaceOnNearestTrack(position, rotation * cr::Vector3(0, 0, 1));
    return root;
}
