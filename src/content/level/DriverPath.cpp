/*
 * Turns a level's runs and junctions into an ordered list of legs, then measures along that list.
 * Of walks from run to run and closes one leg on each, at the nearest branch taken or at the run's
 * end. DistanceTo and length only add up the lengths of those legs, which hold copies of the run
 * names.
 */
#include "content/level/DriverPath.h"

#include <algorithm>
#include <cmath>

namespace cr {

namespace {

// Positions closer than this are the same point: pieces join within 1 cm.
constexpr float kSamePoint = 0.01f;

// The run that continues where `run` ends without a junction, if any.
const TrackRun* ContinuationOf(const TrackLayout& track, const TrackRun& run) {
    const float end = run.TrackLength();
    for (const TrackRun& candidate : track.runs) {
        const std::optional<TrackPosition>& start = candidate.start.onRun;
        if (start && start->run == run.name && std::fabs(start->distance - end) < kSamePoint) {
            return &candidate;
        }
    }
    return nullptr;
}

} // namespace

DriverPath DriverPath::Of(const LevelDefinition& level) {
    DriverPath path;
    const TrackLayout& track = level.track;
    const TrackRun* run = track.FindRun(level.trainPos.run);
    float from = level.trainPos.distance;
    std::vector<const TrackRun*> visited;
    // No run is walked twice, so runs that form a loop end the path instead of extending it for
    // ever.
    while (run && std::find(visited.begin(), visited.end(), run) == visited.end()) {
        visited.push_back(run);
        // The first junction ahead where the driver takes the branch.
        const JunctionDefinition* turnOff = nullptr;
        float turnOffAt = 0.0f;
        for (const JunctionDefinition& junction : track.junctions) {
            if (junction.through.run != run->name || level.DriverRouteAt(junction.name) != JunctionRoute::Branch) {
                continue;
            }
            // A negative piece index would become a huge one when cast to an unsigned type, hence
            // the clamp to 0.
            const float at = run->DistanceToSegment(static_cast<std::size_t>(std::max(0, junction.through.firstPiece)));
            // Entered at 50, branches at 30, 120 and 80 go like this: 30 is behind, 120 is taken,
            // then 80 replaces it.
            if (at >= from - kSamePoint && (!turnOff || at < turnOffAt)) {
                turnOff = &junction;
                turnOffAt = at;
            }
        }
        if (turnOff) {
            // A junction may lie up to 1 cm before from, so max keeps from ≤ to.
            path.legs_.push_back(Leg{run->name, from, std::max(from, turnOffAt)});
            run = track.FindRun(turnOff->branch.run);
        } else {
            path.legs_.push_back(Leg{run->name, from, std::max(from, run->TrackLength())});
            run = ContinuationOf(track, *run);
        }
        from = 0.0f;
    }
    return path;
}

std::optional<float> DriverPath::DistanceTo(const TrackPosition& position) const {
    float travelled = 0.0f;
    for (const Leg& leg : legs_) {
        if (leg.run == position.run && position.distance >= leg.from - kSamePoint &&
            position.distance <= leg.to + kSamePoint) {
            // After a leg from 50 to 80, distance 10 on a next leg starting at 0 gives 30 + 10 =
            // 40.
            return travelled + (position.distance - leg.from);
        }
        travelled += leg.to - leg.from;
    }
    return std::nullopt;
}

float DriverPath::length() const {
    float total = 0.0f;
    for (const Leg& leg : legs_) {
        total += leg.to - leg.from;
    }
    return total;
}

} // namespace cr
