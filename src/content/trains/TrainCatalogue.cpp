#include "content/trains/TrainCatalogue.h"

#include "platform/core/Log.h"

#include <string>

namespace {

// A light two-car shunter: gentle pull, modest top speed.
cr::RailHandling ShunterHandling() {
    cr::RailHandling handling;
    handling.engineMass = 16000;
    handling.torqueConstant = 2500000;
    handling.topSpeedFigure = 60;
    handling.carriages = 1;
    handling.bodyDrag = 0.03f;
    return handling;
}

// The everyday passenger train: the reference handling.
cr::RailHandling PassengerHandling() { return cr::RailHandling{}; }

// A heavy long train: a weighty engine keeps enough mass on the driven wheels to pull three
// carriages; slower to its top speed.
cr::RailHandling HeavyHandling() {
    cr::RailHandling handling;
    handling.engineMass = 30000;
    handling.wheelMass = 1200;
    handling.torqueConstant = 5000000;
    handling.topSpeedFigure = 70;
    handling.carriages = 3;
    return handling;
}

// An express: strong drive, better grip, the highest top speed (the wheels' spin limit caps the
// speed at figure 101).
cr::RailHandling ExpressHandling() {
    cr::RailHandling handling;
    handling.torqueConstant = 6000000;
    handling.topSpeedFigure = 95;
    handling.adhesion = 0.4f;
    handling.bodyDrag = 0.015f;
    return handling;
}

TrainTemplate Make(std::int32_t id, TrainPowerType power, const cr::RailHandling& handling) {
    TrainTemplate train;
    train.id = id;
    train.name = std::string("Train") + (id < 10 ? "0" : "") + std::to_string(id);
    train.power = power;
    train.handling = handling;
    return train;
}

std::vector<TrainTemplate> MakeCatalogue() {
    // Trains 1 … 4 each have their own handling; the rest reuse these until their own models come.
    const cr::RailHandling handlings[4] = {ShunterHandling(), PassengerHandling(), HeavyHandling(),
                                           ExpressHandling()};
    // The engines' power by train, so that each handling comes with more than one body style.
    using P = TrainPowerType;
    const TrainPowerType powers[TrainCatalogue::kTrainCount] = {
        P::Steam, P::Diesel, P::Diesel,   P::Electric, P::Steam, P::Solar, P::Diesel, P::Solar,   P::Steam, P::Diesel,
        P::Steam, P::Electric, P::Diesel, P::Solar,    P::Diesel, P::Electric, P::Steam, P::Diesel, P::Electric, P::Solar,
    };
    std::vector<TrainTemplate> trains;
    trains.reserve(TrainCatalogue::kTrainCount);
    for (std::int32_t index = 0; index < TrainCatalogue::kTrainCount; ++index) {
        trains.push_back(Make(index + 1, powers[index], handlings[index % 4]));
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
