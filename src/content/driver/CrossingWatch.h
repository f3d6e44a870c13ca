#pragma once
#include "content/driver/RoutePlan.h"
#include "content/scenes/LevelMeasures.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

#include <cstdint>
#include <vector>

namespace cr {

class Collider;
class GameObject;

// The built-in driver's look at the level crossings on its route: whether a vehicle is on a
// crossing's road where the train would meet it, or is heading there, as a player sees it from
// the cab. A vehicle is any active object tagged "Obstacle" that is not part of the player's
// train, seen through its own solid colliders.
//
// A crossing is occupied while such a collider's box comes within its danger area, measured in
// the crossing's own frame (the crossing object stands on the road point, turned to the track):
// across the track, up to kDangerHalfWidth either side of the track's centre line; along it, the
// road's width (half of it either side of the road's centre line, which meets the track at the
// crossing's angle). A vehicle also counts when, at the speed it moved since the last frame, its
// box would reach that area within kLookAheadSeconds.
//
// Find looks the crossings and the vehicles up once (per train: vehicles that appear later are
// not seen); Occupied then costs a few transforms per vehicle collider, and the driver asks it
// only for crossings within braking reach.
class CrossingWatch {
public:
    // Metres beyond the ballast's edge that a vehicle may come before it is in the train's way:
    // the train's body reaches about as far out as the ballast, and the gates stand 4.5 m out, so
    // a vehicle waiting at them is clear.
    static constexpr float kSideMargin = 2.0f;
    static constexpr float kDangerHalfWidth = measures::kBallastWidth * 0.5f + kSideMargin;
    static constexpr float kRoadHalfWidth = measures::kRoadWidth * 0.5f;
    // Seconds ahead in which a vehicle heading for a crossing counts as on it: about what a train
    // starting from its standing point takes to reach the road.
    static constexpr float kLookAheadSeconds = 5.0f;

    // Looks up the objects of `crossings` by name (in their order; a crossing the scene lacks is
    // never occupied) and every vehicle outside `playerTrain`'s hierarchy.
    void Find(const std::vector<RoutePlan::CrossingHold>& crossings, const GameObject& playerTrain);
    bool found() const { return found_; }
    void Forget();

    // Whether a vehicle is on, or about to be on, crossing `index` of those found.
    bool Occupied(std::size_t index);

private:
    struct Crossing {
        Ref<GameObject> object;
        Vector3 acrossRoad{0, 0, 1}; // unit, level, in the crossing's frame: across the road
    };
    struct Body {
        Ref<Collider> collider;
        Vector3 centre{0, 0, 0};   // world, at the last sample
        Vector3 velocity{0, 0, 0}; // world, metres per second of game time
        double sampledAt = 0;      // game time of the last sample
        std::int64_t frame = -1;   // frame of the last sample
    };

    // Updates each body's velocity from its move since the previous frame, once per frame.
    void Sample();

    std::vector<Crossing> crossings_;
    std::vector<Body> bodies_;
    std::int64_t sampledFrame_ = -1;
    bool found_ = false;
};

} // namespace cr
