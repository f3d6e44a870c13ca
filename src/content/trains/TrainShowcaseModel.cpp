/*
 * Assembles a still engine as a tree of objects: the dressed body, the lamps at its front end,
 * then two bogies carrying their wheelsets. Everything hangs from the returned engine, so moving
 * or turning that one object carries the whole model. Positions and wheel size come from the
 * template's handling, while shapes and materials are drawn from the shared kit.
 */
#include "content/trains/TrainShowcaseModel.h"

#include "content/look/ModelParts.h"
#include "content/look/TrainModels.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

#include <string>

namespace cr {
namespace {

constexpr float kWheelsetWidth = 1.6f; // across the rails, wheel faces included
constexpr float kHeadLampSize = 0.35f; // lens diameter
constexpr float kHeadLampSide = 1.0f;  // m out from the centre line
constexpr float kHeadLampHeight = 1.2f;

// Parented before it is placed, so `local` is measured in the parent's axes; the object joins the
// parent's scene.
GameObject& Child(GameObject& parent, const std::string& name, const Vector3& local) {
    GameObject& object = parent.world().CreateObject(name, parent.scene());
    object.transform().SetParent(&parent.transform(), false);
    object.transform().SetLocalPosition(local);
    return object;
}

} // namespace

GameObject& TrainShowcaseModel::Build(GameObject& parent, const TrainTemplate& train, const SceneLook::Kit& look) {
    const RailHandling& handling = train.handling;
    GameObject& engine = Child(parent, "Engine", {0, 0, 0});
    TrainModels::DressEngine(engine, train, look);
    const float front = handling.carLength * 0.5f;
    for (const float side : {-kHeadLampSide, kHeadLampSide}) {
        GameObject& lamp = Child(engine, side < 0 ? "HeadLightLeft" : "HeadLightRight", {side, kHeadLampHeight, front});
        ModelParts::Attach(lamp, look.meshes->Get("HeadLamp", Mesh::Kind::Sphere, Vector3(kHeadLampSize)),
                           look.palette->headLamp);
        TrainModels::DressHeadLight(lamp, look);
    }
    // The cylinder stands along Y, so the width across the rails is its height and the wheel
    // diameter fills X and Z.
    const auto wheelMesh = look.meshes->Get(
        "Wheelset", Mesh::Kind::Cylinder, Vector3(handling.wheelRadius * 2, kWheelsetWidth, handling.wheelRadius * 2));
    const bool steam = train.power == TrainPowerType::Steam;
    for (int bogie = 0; bogie < 2; ++bogie) {
        // The bogies sit half the spacing either side of the middle: a spacing of 10 m puts them
        // at z = +5 and -5.
        GameObject& frame = Child(engine, bogie == 0 ? "FrontBogie" : "RearBogie",
                                  {0, 0, handling.bogieSpacing * (bogie == 0 ? 0.5f : -0.5f)});
        TrainModels::DressBogie(frame, steam, train, look);
        // Half the car's wheel count goes to each bogie, and the offsets below give places for two
        // axles.
        for (int axle = 0; axle < handling.wheelsPerCar / 2; ++axle) {
            const float along = handling.axleSpacing * (axle == 0 ? 0.5f : -0.5f);
            GameObject& wheelset =
                ModelParts::Add(frame, "Wheelset" + std::to_string(axle), {0, handling.wheelRadius, along}, wheelMesh,
                                look.palette->wheelSteel);
            wheelset.transform().SetLocalEulerAngles({0, 0, 90}); // the cylinder onto the axle
            TrainModels::DressWheelset(wheelset, train, look);
        }
    }
    return engine;
}

} // namespace cr
