#include "content/trains/TrainCatalogue.h"

#include "platform/core/Log.h"
#include "state/GlobalVariables.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// One train's looks and layout; its handling follows from its place in the price list.
struct Entry {
    TrainPowerType power;
    TrainBody body;
    int carriages;
    float carLength;        // m between couplings; no train is longer than 60 m, as the platforms
    const char* accentName; // the stripe's colour
    cr::Color accent;
};

using P = TrainPowerType;
using B = TrainBody;

// By train ID: the power as the selection screen lists it (its coal-fired engines are steam
// engines too: 1 and 3 are the small tank engines), the body within that power, the cars, and a
// stripe colour of each train's own that stands out from the livery its ID deals it.
constexpr Entry kEntries[TrainCatalogue::kTrainCount] = {
    {P::Steam, B::Standard, 1, 15.0f, "Accent Brass", {0.86f, 0.70f, 0.30f, 1}},
    {P::Steam, B::Express, 2, 15.0f, "Accent Ivory", {0.95f, 0.92f, 0.80f, 1}},
    {P::Steam, B::Standard, 2, 14.0f, "Accent Lime", {0.62f, 0.82f, 0.22f, 1}},
    {P::Steam, B::Express, 2, 15.5f, "Accent Chocolate", {0.35f, 0.18f, 0.08f, 1}},
    {P::Electric, B::Standard, 2, 14.5f, "Accent Royal Blue", {0.10f, 0.30f, 0.80f, 1}},
    {P::Solar, B::Standard, 1, 16.0f, "Accent Sky", {0.55f, 0.80f, 0.98f, 1}},
    {P::Electric, B::Standard, 2, 15.0f, "Accent Scarlet", {0.86f, 0.12f, 0.10f, 1}},
    {P::Solar, B::Standard, 2, 15.0f, "Accent Mint", {0.55f, 0.92f, 0.70f, 1}},
    {P::Electric, B::Standard, 3, 14.0f, "Accent Maroon", {0.50f, 0.08f, 0.12f, 1}},
    {P::Steam, B::Express, 3, 15.0f, "Accent Black", {0.08f, 0.08f, 0.09f, 1}},
    {P::Electric, B::Standard, 2, 16.0f, "Accent Navy", {0.10f, 0.14f, 0.36f, 1}},
    {P::Electric, B::Standard, 3, 14.5f, "Accent Orange", {0.98f, 0.55f, 0.10f, 1}},
    {P::Electric, B::Standard, 2, 15.5f, "Accent Rose", {0.92f, 0.50f, 0.62f, 1}},
    {P::Electric, B::Standard, 3, 15.0f, "Accent Deep Blue", {0.05f, 0.15f, 0.45f, 1}},
    {P::Electric, B::Express, 2, 15.0f, "Accent Red", {0.80f, 0.06f, 0.08f, 1}},
    {P::Electric, B::Standard, 2, 16.0f, "Accent Lilac", {0.80f, 0.65f, 0.90f, 1}},
    {P::Electric, B::Express, 3, 14.5f, "Accent Sand", {0.95f, 0.85f, 0.60f, 1}},
    {P::Electric, B::Standard, 3, 15.0f, "Accent Violet", {0.52f, 0.30f, 0.78f, 1}},
    {P::Electric, B::Express, 2, 16.0f, "Accent Emerald", {0.05f, 0.55f, 0.30f, 1}},
    {P::Electric, B::Express, 3, 15.0f, "Accent Champagne", {0.90f, 0.80f, 0.58f, 1}},
};

// The free train: a light shunter with one carriage, a gentle pull and a modest top speed. The
// rest of the catalogue starts from it.
cr::RailHandling FreeTrainHandling() {
    cr::RailHandling handling;
    handling.engineMass = 16000;
    handling.torqueConstant = 2500000;
    handling.topSpeedFigure = 60;
    handling.carriages = 1;
    handling.bodyDrag = 0.03f;
    return handling;
}

// Where a train stands in the catalogue, 0 (the free train) … 1 (the dearest): half its place in
// the list, half its price against the dearest, so that the steps follow the prices (a big jump
// between 60,000 and 100,000 coins) without the cheap trains bunching up.
float Standing(std::int32_t index) {
    const float place = static_cast<float>(index) / static_cast<float>(TrainCatalogue::kTrainCount - 1);
    const float price = static_cast<float>(GlobalVariables::kTrainCosts[static_cast<std::size_t>(index)]) /
                        static_cast<float>(GlobalVariables::iTrain20Cost);
    return 0.5f * (place + price);
}

// The handling a train of this standing and layout gets. Top speed climbs from figure 60 to 96
// (below the wheels' cap of 101). The pull climbs with it, whatever the number of carriages: the
// drive's torque grows with the train's mass and its standing, so it reaches the rails' grip as
// soon after starting on a long train as on a short one, and sooner on a dearer one; the grip is
// set so that the acceleration it then allows (μ × g × the mass on the driven wheels ÷ the
// train's mass) climbs from 2.0 to 2.6 m/s² (μ 0.35 … 0.55). Lighter modern carriages and less
// drag come with the dearer trains.
cr::RailHandling HandlingOf(float standing, const Entry& entry) {
    constexpr float kGravity = 9.81f;
    constexpr float kReferenceMass = 56000; // kg, a 20 t engine and two carriages on their wheels
    cr::RailHandling handling;
    handling.topSpeedFigure = std::round(60.0f + 36.0f * standing);
    // A weightier engine for more carriages keeps the mass on its driven wheels up with the load.
    handling.engineMass = 12000 + 6000 * static_cast<float>(entry.carriages) + 6000 * standing;
    handling.carriageMass = 12000 - 2000 * standing;
    handling.bodyDrag = 0.025f - 0.01f * standing;
    handling.carriages = entry.carriages;
    handling.carLength = entry.carLength;
    handling.bogieSpacing = entry.carLength * (2.0f / 3.0f);
    const float wheels = static_cast<float>(handling.wheelsPerCar);
    const float driven = handling.engineMass + wheels * handling.wheelMass;
    const float whole =
        driven + static_cast<float>(entry.carriages) * (handling.carriageMass + wheels * handling.wheelMass);
    handling.torqueConstant =
        static_cast<std::int32_t>(std::lround(whole / kReferenceMass * (5400000.0f + 5000000.0f * standing)));
    const float acceleration = 2.0f + 0.6f * standing;
    handling.adhesion = std::clamp(acceleration * whole / (kGravity * driven), 0.3f, 0.7f);
    return handling;
}

std::vector<TrainTemplate> MakeCatalogue() {
    std::vector<TrainTemplate> trains;
    trains.reserve(TrainCatalogue::kTrainCount);
    for (std::int32_t index = 0; index < TrainCatalogue::kTrainCount; ++index) {
        const Entry& entry = kEntries[index];
        TrainTemplate train;
        train.id = index + 1;
        train.name = std::string("Train") + (train.id < 10 ? "0" : "") + std::to_string(train.id);
        train.power = entry.power;
        train.body = entry.body;
        train.livery = {entry.accentName, entry.accent};
        train.handling = index == 0 ? FreeTrainHandling() : HandlingOf(Standing(index), entry);
        trains.push_back(train);
    }
    return trains;
}

} // namespace

const std::vector<TrainTemplate>& TrainCatalogue::All() {
    static const std::vector<TrainTemplate> trains = MakeCatalogue();
    return trains;
}

const TrainTemplate& TrainCatalogue::At(std::int32_t index) {
    if (index < 0 || index >= kTrainCount) {
        cr::Log::Warning("trains", "no train at index " + std::to_string(index) + "; using the first train");
        return All().front();
    }
    return All()[static_cast<std::size_t>(index)];
}
