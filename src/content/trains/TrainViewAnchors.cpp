#include "content/trains/TrainViewAnchors.h"

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/World.h"

#include <string>

namespace {

// The cab camera sits this far behind "DriverView" (the rig's cab-view follow distance), metres.
constexpr float kCabCameraBehind = 1;

// Where each engine's driver looks from (the cab camera's eye), from TrainModels' bodies; x across,
// y above the rails, z along the engine as each line says:
// - steam: the cab is at the rear, its roof 3.74 m up and reaching 5 m ahead of the rear coupling.
//   The eye stands over the roof's front edge, 0.9 m left of the centre line, 4.9 m up: the
//   boiler's top (3.3 m) lies well below the line of sight, so the boiler keeps to the bottom of
//   the picture with the track showing over it, and a signal's lamps (3.8 m up and higher, 3 m
//   beside the line) stay over the chimney's top (4.38 m) at every distance;
// - diesel: just ahead of the cab's front face, over the short nose (2.67 m);
// - electric: just ahead of the sloped cab end, over the front panel; on a streamlined electric
//   over the nose (it rises from 2 m at its foot to 3.8 m, 2.8 m back), below the windscreen's top;
// - solar: over the sloped nose, ahead of the windscreen's top.
constexpr cr::Vector3 kSteamEye{-0.9f, 4.9f, 5.0f};   // z ahead of the rear coupling
constexpr cr::Vector3 kDieselEye{0, 3.2f, 1.15f};     // z behind the front coupling
constexpr cr::Vector3 kElectricEye{0, 3.5f, 0.2f};    // z behind the front coupling
constexpr cr::Vector3 kSolarEye{0, 3.2f, 1.2f};       // z behind the front coupling
constexpr cr::Vector3 kStreamlinedEye{0, 3.4f, 1.2f}; // z behind the front coupling

// The free-hand orbit centre on the last car: over its roof, 3 m behind its middle, so the camera
// 10 m behind and 3.5 m above it stands 5.5 m behind the train's tail, the whole train before it.
constexpr cr::Vector3 kFreeHandOnLastCar{0, 3.5f, -3.0f};

// The platform view: on the platform side beyond the platform's back edge (5.75 m out), below
// the canopy (4.2 m), ahead of the engine, looking back at the train's middle at door height.
constexpr float kStationSide = 8;          // m out from the centre line
constexpr float kStationHeight = 3.2f;     // m above the rails
constexpr float kStationAhead = 10;        // m ahead of the front coupling, plus …
constexpr float kStationAheadPerM = 0.05f; // … this share of the train's length
constexpr float kStationAimHeight = 1.6f;

// The full view: ahead, out to the right and above, each growing with the train's length, looking
// at a point a little ahead of the train's middle (the near front would otherwise crowd the frame).
constexpr float kFullSide = 10, kFullSidePerM = 0.15f;
constexpr float kFullHeight = 5, kFullHeightPerM = 0.08f;
constexpr float kFullAhead = 8, kFullAheadPerM = 0.15f;
constexpr float kFullAimShare = 0.45f; // of the train's length behind the front coupling
constexpr float kFullAimHeight = 1.8f;

cr::GameObject& Anchor(cr::World& world, cr::GameObject& car, const char* name, const cr::Vector3& local) {
    cr::GameObject& object = world.CreateObject(name);
    object.transform().SetParent(&car.transform(), false);
    object.transform().SetLocalPosition(local);
    return object;
}

// An anchor the camera sits on in its own rotation: turned to look at `aim` (the car's axes).
void AimedAnchor(cr::World& world, cr::GameObject& car, const char* name, const cr::Vector3& local,
                 const cr::Vector3& aim) {
    Anchor(world, car, name, local).transform().SetLocalRotation(cr::LookRotation(aim - local));
}

// Where "DriverView" goes: 1 m ahead of the eye, as the cab camera sits 1 m behind it looking at it.
cr::Vector3 CabAnchor(const TrainTemplate& train, float halfLength) {
    auto behindFront = [halfLength](const cr::Vector3& eye) {
        return cr::Vector3(eye.x, eye.y, halfLength - eye.z + kCabCameraBehind);
    };
    switch (train.power) {
    case TrainPowerType::Steam:
        return {kSteamEye.x, kSteamEye.y, -halfLength + kSteamEye.z + kCabCameraBehind};
    case TrainPowerType::Diesel:
        return behindFront(kDieselEye);
    case TrainPowerType::Electric:
        return behindFront(train.body == TrainBody::Express ? kStreamlinedEye : kElectricEye);
    case TrainPowerType::Solar:
        return behindFront(kSolarEye);
    }
    return behindFront(kDieselEye);
}

// The whole train's length, front coupling to rear coupling, metres.
float TrainLength(const TrainTemplate& train) {
    return train.handling.carLength * static_cast<float>(train.handling.carriages + 1);
}

} // namespace

void TrainViewAnchors::Add(cr::World& world, cr::GameObject& engine, cr::GameObject& lastCar,
                           const TrainTemplate& train) {
    const float halfLength = train.handling.carLength * 0.5f;
    const float length = TrainLength(train);
    const float front = halfLength; // the front coupling, in the engine's axes

    Anchor(world, engine, "DriverView", CabAnchor(train, halfLength));
    Anchor(world, lastCar, "FreeHandDriverView", kFreeHandOnLastCar);

    const float stationAhead = front + kStationAhead + kStationAheadPerM * length;
    const cr::Vector3 stationAim(0, kStationAimHeight, front - 0.5f * length);
    AimedAnchor(world, engine, "StationViewLeft", {-kStationSide, kStationHeight, stationAhead}, stationAim);
    AimedAnchor(world, engine, "StationViewRight", {kStationSide, kStationHeight, stationAhead}, stationAim);

    const cr::Vector3 full(kFullSide + kFullSidePerM * length, kFullHeight + kFullHeightPerM * length,
                           front + kFullAhead + kFullAheadPerM * length);
    AimedAnchor(world, engine, "TrainFullView", full, {0, kFullAimHeight, front - kFullAimShare * length});
}
