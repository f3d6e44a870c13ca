/*
 * Builds a level's runs in an order that respects which run starts on which, and keeps each run's
 * objects and rail pieces by name. Later questions walk those pieces: PoseAt asks SpotAt for the
 * piece and the distance along it, then reads the geometry from that piece. Build uses the same
 * path to find where a dependent run begins, so a run can be queried as soon as it is stored in
 * runs_. Before Build, lookups find nothing.
 */
#include "content/scenes/TrackPlacer.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/RailPiece.h"
#include "platform/physics/RailRunBuilder.h"
#include "platform/physics/RailSegment.h"

#include <algorithm>
#include <cmath>

namespace cr {

Vector3 TrackPlacer::Pose::right() const {
    // The order of the factors decides the side: up +Y and forward +Z give +X. Swapped, the result
    // would point left.
    return glm::normalize(glm::cross(up, forward));
}

RailSegment TrackPlacer::ToRailSegment(const TrackSegment& segment) {
    // Per cent becomes rise per metre. A straight of 100 m at 3 % is 100 / sqrt(1.0009), about
    // 99.96 m on the flat; an arc's radius and angle pass through unchanged, with left turns made
    // negative.
    const float slope = segment.gradient / 100.0f;
    if (segment.kind == SegmentKind::Straight) {
        return RailSegment::Straight(segment.length / std::sqrt(1.0f + slope * slope), slope);
    }
    const float turn = segment.turn == TurnDirection::Right ? segment.angle : -segment.angle;
    return RailSegment::Arc(segment.radius, turn, slope);
}

bool TrackPlacer::Build(GameObject& parent, const TrackLayout& track) {
    std::vector<const TrackRun*> pending;
    for (const TrackRun& run : track.runs) {
        pending.push_back(&run);
    }
    // Runs that start on another run wait for it; each pass builds every run whose start is known.
    bool progress = true;
    while (!pending.empty() && progress) {
        // If a pass places nothing, the runs left start on a missing run or on each other, and the
        // loop ends. With B starting on A but listed first, pass one skips B and builds A, and
        // pass two builds B.
        progress = false;
        for (auto it = pending.begin(); it != pending.end();) {
            const TrackRun& run = **it;
            Vector3 start = run.start.position;
            float heading = run.start.heading;
            if (run.start.onRun) {
                std::optional<Pose> from = PoseAt(*run.start.onRun);
                if (!from) {
                    ++it;
                    continue;
                }
                start = from->position;
                // Heading is measured from +Z towards +X, so forward (1, 0, 0) gives 90 degrees.
                // Only the horizontal direction carries over; the slope at the joining point does
                // not tilt the new run.
                heading = glm::degrees(std::atan2(from->forward.x, from->forward.z));
            }
            GameObject& runObject = parent.world().CreateObject(run.name, parent.scene());
            runObject.transform().SetParent(&parent.transform(), false);
            runObject.transform().SetPosition(start);
            runObject.transform().SetRotation(glm::angleAxis(glm::radians(heading), kVectorUp));

            std::vector<RailSegment> segments;
            for (const TrackSegment& segment : run.segments) {
                segments.push_back(ToRailSegment(segment));
            }
            BuiltRun built;
            built.objects = RailRunBuilder::Build(runObject, segments);
            for (std::size_t i = 0; i < built.objects.size(); ++i) {
                GameObject& piece = *built.objects[i];
                built.pieces.push_back(piece.GetComponent<RailPiece>());
                // The index is used as the segment's number, so the builder must return one object
                // per segment in order. Only the collider is switched off, so poses on a branch
                // can still be asked for.
                if (!track.PieceLiveAtStart(run.name, static_cast<std::int32_t>(i))) {
                    if (MeshCollider* bed = piece.GetComponent<MeshCollider>()) {
                        bed->SetEnabled(false);
                    }
                }
            }
            runs_[run.name] = std::move(built);
            it = pending.erase(it);
            progress = true;
        }
    }
    for (const TrackRun* run : pending) {
        Log::Warning("content", "track run \"" + run->name + "\" starts on a run that cannot be placed");
    }
    return pending.empty();
}

std::optional<TrackPlacer::Spot> TrackPlacer::SpotAt(const TrackPosition& position) const {
    auto found = runs_.find(position.run);
    if (found == runs_.end() || found->second.pieces.empty()) {
        return std::nullopt;
    }
    const std::vector<RailPiece*>& pieces = found->second.pieces;
    float remaining = std::max(position.distance, 0.0f);
    // The end of the last piece is the answer when the distance runs past the run. With pieces of
    // 10 and 20 m, 15 gives the second piece at 5, 40 gives it at 20, and exactly 10 stays at the
    // end of the first.
    Spot spot{pieces.back(), pieces.back()->length()};
    for (RailPiece* candidate : pieces) {
        if (remaining <= candidate->length()) {
            spot = {candidate, remaining};
            break;
        }
        remaining -= candidate->length();
    }
    return spot;
}

std::optional<TrackPlacer::Pose> TrackPlacer::PoseAt(const TrackPosition& position) const {
    const std::optional<Spot> spot = SpotAt(position);
    if (!spot) {
        return std::nullopt;
    }
    const RailPiece* piece = spot->piece;
    const float along = spot->along;
    Pose pose;
    pose.position = piece->PointAt(along);
    pose.forward = piece->TangentAt(along);
    pose.up = piece->UpAt(along);
    pose.rotation = LookRotation(pose.forward, pose.up);
    return pose;
}

std::vector<GameObject*> TrackPlacer::PiecesOf(const std::string& run) const {
    auto found = runs_.find(run);
    return found == runs_.end() ? std::vector<GameObject*>{} : found->second.objects;
}

} // namespace cr
