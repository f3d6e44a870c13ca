#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RailConsist.h"
#include "platform/physics/RailHandling.h"
#include "platform/physics/RailPiece.h"
#include "platform/physics/RailRunBuilder.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "support/EngineFixture.h"

#include <functional>
#include <string>
#include <vector>

namespace cr::test {

// Writes "Enter:Other", "Exit:Other" and "Collision:Other" for the physics callbacks it receives.
class ContactRecorder : public Component {
public:
    void OnTriggerEnter(Collider& other) override {
        log.push_back("Enter:" + other.gameObject().name());
        if (onEnter) {
            onEnter(other);
        }
    }
    void OnTriggerExit(Collider& other) override { log.push_back("Exit:" + other.gameObject().name()); }
    void OnCollisionEnter(const Collision& collision) override {
        log.push_back("Collision:" + collision.gameObject().name());
        collisions.push_back(collision);
        if (onCollision) {
            onCollision(collision);
        }
    }
    std::vector<std::string> log;
    std::vector<Collision> collisions; // pointers inside are valid only in the frame they came
    std::function<void(Collider&)> onEnter;
    std::function<void(const Collision&)> onCollision;
};

// A fresh engine with the physics system, in an empty running scene.
class PhysicsFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine->AddSystem(MakePhysicsSystem());
        SceneRegistry::Register("Physics", 0, [](Scene&) {});
        ASSERT_TRUE(engine->Start("Physics"));
    }

    PhysicsWorld& physics() { return PhysicsWorld::Current(); }
    void RunSeconds(double seconds) { RunFrames(static_cast<int>(seconds * 60 + 0.5)); }

    GameObject& MakeObject(const std::string& name, const Vector3& position, GameObject* parent = nullptr) {
        GameObject& object = world().CreateObject(name);
        if (parent) {
            object.transform().SetParent(&parent->transform(), false);
        }
        object.transform().SetPosition(position);
        return object;
    }

    // A run of track from `start` heading +Z (turned by `headingDegrees` about +Y).
    std::vector<GameObject*> MakeTrack(const std::string& name, const Vector3& start,
                                       const std::vector<RailSegment>& segments, bool colliders = true,
                                       float headingDegrees = 0) {
        GameObject& root = MakeObject(name, start);
        root.transform().SetEulerAngles({0, headingDegrees, 0});
        RailRunBuilder::Options options;
        options.colliders = colliders;
        options.namePrefix = name + "Piece";
        return RailRunBuilder::Build(root, segments, options);
    }

    // A train of one engine and `carriages` cars laid out as the handling values say: a root with
    // the consist, a car body per car (a box collider from 0.2 m to 3.8 m above the rail, unless
    // `carColliders` is false) and four wheels under each car. The engine's wheels come first.
    struct Train {
        GameObject* root = nullptr;
        RailConsist* consist = nullptr;
        std::vector<Rigidbody*> cars;
        std::vector<Rigidbody*> wheels;
        std::vector<Rigidbody*> drivenWheels;
        float totalMass = 0;
        float drivenMass = 0;
    };
    Train MakeTrain(const RailHandling& handling, int carriages, bool carColliders = true) {
        Train train;
        train.root = &MakeObject("Train", {0, 0, 0});
        train.consist = &train.root->AddComponent<RailConsist>();
        train.consist->SetAdhesion(handling.adhesion);
        for (int car = 0; car <= carriages; ++car) {
            GameObject& body = MakeObject(car == 0 ? "Engine" : "Car" + std::to_string(car), {0, 0, 0}, train.root);
            Rigidbody& carBody = body.AddComponent<Rigidbody>();
            float carMass = car == 0 ? handling.engineMass : handling.carriageMass;
            carBody.SetMass(carMass);
            carBody.SetDrag(handling.bodyDrag);
            if (carColliders) {
                body.AddComponent<BoxCollider>(Vector3(3, 3.6f, handling.carLength - 0.6f), Vector3(0, 2, 0));
            }
            float middle = handling.carLength * (static_cast<float>(car) + 0.5f);
            float front = middle - handling.bogieSpacing * 0.5f;
            float rear = middle + handling.bogieSpacing * 0.5f;
            train.consist->AttachCarBody(carBody, front, rear);
            train.cars.push_back(&carBody);
            train.totalMass += carMass;
            if (car == 0) {
                train.drivenMass += carMass;
            }
            float axles[4] = {front - handling.axleSpacing * 0.5f, front + handling.axleSpacing * 0.5f,
                              rear - handling.axleSpacing * 0.5f, rear + handling.axleSpacing * 0.5f};
            for (int w = 0; w < handling.wheelsPerCar; ++w) {
                GameObject& wheelObject = MakeObject(body.name() + "Wheel" + std::to_string(w), {0, 0, 0}, &body);
                Rigidbody& wheel = wheelObject.AddComponent<Rigidbody>();
                wheel.SetMass(handling.wheelMass);
                wheel.SetMaxAngularVelocity(handling.wheelMaxAngularVelocity);
                train.consist->AttachWheel(wheel, axles[w % 4], handling.wheelRadius);
                train.wheels.push_back(&wheel);
                train.totalMass += handling.wheelMass;
                if (car == 0) {
                    train.drivenWheels.push_back(&wheel);
                    train.drivenMass += handling.wheelMass;
                }
            }
        }
        return train;
    }
};

// The game's speed figure: the squared speed of a velocity, truncated, divided by 5.
inline int SpeedFigure(const Vector3& velocity) {
    return static_cast<int>(glm::dot(velocity, velocity)) / 5;
}

} // namespace cr::test
