/*
 * Puts rail physics under an AI train model so that it can roll on the track. Build makes the
 * model, adds the consist and scripts to its root, then walks the cars, giving each a body and
 * handing its two bogies to AttachWheels. Both take their distances along the train from OffsetOf.
 * The root is moved onto the rail piece only after every body and wheel is attached, and the
 * consist is placed last.
 */
#include "content/trains/AiTrainBuilder.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/physics/RailConsist.h"
#include "platform/physics/RailHandling.h"
#include "platform/physics/RailPiece.h"
#include "platform/physics/Rigidbody.h"
#include "traffic/Train_ai.h"
#include "world/TrainWheels.h"

#include <string>
#include <vector>

namespace cr {
namespace {

// Metres behind the train's front of a point of the model, built facing +Z from the root's origin.
float OffsetOf(const GameObject& root, const GameObject& part) {
    // Working in the root's own space keeps the result independent of where the train stands. Cars
    // trail towards -Z, so a point at z = -5 gives an offset of 5.
    return -root.transform().InverseTransformPoint(part.transform().position()).z;
}

// The car's wheelsets under one bogie: a "Wheel<n>" body beside each "WheelModel<n>", attached
// to the consist at its axle and paired with its model for the wheels' turning.
void AttachWheels(const GameObject& root, GameObject& bogie, const RailHandling& handling, RailConsist& consist,
                  TrainWheels& wheels, Train_ai& train) {
    // The models are gathered first because the loop below parents new objects to this same bogie,
    // which would change the child list while it is being walked.
    std::vector<GameObject*> models;
    for (Transform* child : bogie.transform().children()) {
        if (child->gameObject().name().rfind("WheelModel", 0) == 0) {
            models.push_back(&child->gameObject());
        }
    }
    for (GameObject* model : models) {
        // The new body keeps the model's number: "WheelModel1" gets "Wheel1".
        GameObject& wheelObject =
            bogie.scene().CreateObject("Wheel" + model->name().substr(std::string("WheelModel").size()));
        wheelObject.transform().SetParent(&bogie.transform(), false);
        wheelObject.transform().SetLocalPosition(model->transform().localPosition());
        auto& wheel = wheelObject.AddComponent<Rigidbody>();
        wheel.SetMass(handling.wheelMass);
        wheel.SetMaxAngularVelocity(handling.wheelMaxAngularVelocity);
        // The offset is read from the wheel object's place, so its parent and local position must
        // be set before this.
        consist.AttachWheel(wheel, OffsetOf(root, wheelObject), handling.wheelRadius);
        // These two lists are filled in step: a body and its model share an index.
        wheels._WheelColliders.push_back(wheelObject.SelfRef());
        wheels._Wheels.push_back(model->SelfRef());
        train._WheelRigidBodys.push_back(wheel.SelfRefAs<Rigidbody>());
    }
}

} // namespace

Train_ai& AiTrainBuilder::Build(Scene& scene, GameObject* parent, const Order& order, const SceneLook::Kit& look,
                                RailPiece& piece, float alongPiece) {
    const RailHandling handling;
    GameObject& root = VehicleModels::BuildAiTrain(scene, order.look, order.wagons, look, order.seed);
    root.SetName(order.name);
    if (parent) {
        root.transform().SetParent(&parent->transform(), false);
    }
    auto& consist = root.AddComponent<RailConsist>();
    consist.SetAdhesion(handling.adhesion);
    auto& wheels = root.AddComponent<TrainWheels>();
    auto& train = root.AddComponent<Train_ai>();
    train._iConstantForMoveVelocity = order.torque;
    train.SetEnabled(false); // until its zone releases it

    // The cars in order, engine first (the model's children are its cars).
    std::vector<GameObject*> cars;
    for (Transform* child : root.transform().children()) {
        cars.push_back(&child->gameObject());
    }
    for (GameObject* car : cars) {
        Transform* front = car->transform().Find("FrontBogie");
        Transform* rear = car->transform().Find("RearBogie");
        if (!front || !rear) {
            continue; // not a car
        }
        auto& body = car->AddComponent<Rigidbody>();
        // Only the exact name "Engine" selects the engine's mass.
        body.SetMass(car->name() == "Engine" ? handling.engineMass : handling.carriageMass);
        body.SetDrag(handling.bodyDrag);
        consist.AttachCarBody(body, OffsetOf(root, front->gameObject()), OffsetOf(root, rear->gameObject()));
        AttachWheels(root, front->gameObject(), handling, consist, wheels, train);
        AttachWheels(root, rear->gameObject(), handling, consist, wheels, train);
    }

    VehicleModels::NameCarsAfter(root, order.name);
    root.transform().SetPosition(piece.PointAt(alongPiece));
    // The model's +Z is turned along the piece's tangent, so the cars extend back from the front's
    // point.
    root.transform().SetRotation(LookRotation(piece.TangentAt(alongPiece), piece.UpAt(alongPiece)));
    consist.PlaceOnTrack(piece, alongPiece, true);
    return train;
}

} // namespace cr
