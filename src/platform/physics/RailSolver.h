#pragma once
#include "platform/physics/RailConsist.h"

#include <cstddef>
#include <vector>

class btCollisionObject;
struct btDbvtAabbMm;
struct btDbvtProxy;

namespace cr {
class RailNetwork;
} // namespace cr

namespace cr::physics {

class ContactTracker;
class PhysicsScene;
struct BodyRecord;
struct ColliderRecord;

// The rail solver's step of one consist in the physics world: its speed (RailConsist's own
// rules), its way along the track (route choice, buffer stops), the static and kinematic solids
// in that way (it stops against the first it would push into, found by halving the step), the
// contacts it rests against (reported to the contact tracker), and its bodies' places in Bullet.
class RailSolver {
public:
    explicit RailSolver(PhysicsScene& scene);
    ~RailSolver();
    RailSolver(const RailSolver&) = delete;
    RailSolver& operator=(const RailSolver&) = delete;

    void Step(RailConsist& consist, const RailNetwork& network, float seconds, ContactTracker& contacts);

private:
    struct Probe;
    struct ConsistStep;
    struct DepthProbe;

    bool IsObstacleFor(const RailConsist& consist, const ColliderRecord& record) const;
    void GatherObstacles(ConsistStep& step, double travel);
    // Overlap depth (metres, 0 when apart) of a probed body posed `at` with one of its obstacles.
    float DepthAt(Probe& probe, std::size_t obstacle, const RailConsist::Placement& at, DepthProbe* details = nullptr);
    bool BlocksAt(ConsistStep& step, double front);
    void ReportTouching(ConsistStep& step, double front, float askedSpeed, ContactTracker& contacts);

    PhysicsScene& scene_;
    // The broadphase's answers for one consist while obstacles are gathered, and its bodies'
    // boxes; kept between steps so that every step does not allocate them anew.
    std::vector<const btDbvtProxy*> nearby_;
    std::vector<btDbvtAabbMm> bodyBoxes_;
    // The room of a consist step's placement lists, between steps.
    std::vector<RailConsist::Placement> spareStart_;
    std::vector<RailConsist::Placement> sparePlacements_;
    std::vector<RailConsist::Placement> spareScratch_;
};

} // namespace cr::physics
