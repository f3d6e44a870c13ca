#include "platform/physics/RailSolver.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/PhysicsBridge.h"
#include "platform/physics/PhysicsScene.h"
#include "platform/physics/RailConsist.h"
#include "platform/physics/Rigidbody.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace cr::physics {
namespace {

// A consist is stopped by an obstacle it would push more than this far into (metres); less is
// numerical noise of shapes that already touch, such as wheels on the ground.
constexpr float kBlockSlop = 0.005f;
// How far ahead a consist feels for the obstacles it rests against (metres).
constexpr float kContactReach = 0.02f;
constexpr float kDeeperTolerance = 1e-4f; // metres: an overlap this much deeper counts as moving in
constexpr int kBlockSearchSteps = 14;     // halvings of the step when it is blocked

// Whether an oriented box (centre, axes as columns, half extents) and a world-aligned box are
// apart, by the six face axes (never "apart" when they touch; may say "touching" when apart).
bool Apart(const Vector3& centre, const glm::mat3& axes, const Vector3& half, const Vector3& min, const Vector3& max) {
    Vector3 otherHalf = (max - min) * 0.5f;
    Vector3 d = (min + max) * 0.5f - centre;
    for (int i = 0; i < 3; ++i) {
        Vector3 axis = axes[i];
        float reach = half[i] + glm::dot(otherHalf, glm::abs(axis));
        if (std::fabs(glm::dot(d, axis)) > reach) {
            return true;
        }
    }
    for (int j = 0; j < 3; ++j) {
        float reach = otherHalf[j] + half.x * std::fabs(axes[0][j]) + half.y * std::fabs(axes[1][j]) +
                      half.z * std::fabs(axes[2][j]);
        if (std::fabs(d[j]) > reach) {
            return true;
        }
    }
    return false;
}

} // namespace

// Deepest overlap of two objects and where it is.
struct RailSolver::DepthProbe : btCollisionWorld::ContactResultCallback {
    explicit DepthProbe(const btCollisionObject* self) : self_(self) {}

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int, int index0,
                             const btCollisionObjectWrapper*, int, int index1) override {
        bool selfFirst = wrap0->getCollisionObject() == self_;
        float depth = -point.getDistance();
        // The normal points from object 1 toward object 0; turn it to point at self.
        Vector3 normal = FromBt(point.m_normalWorldOnB) * (selfFirst ? 1.0f : -1.0f);
        Vector3 at = (FromBt(point.m_positionWorldOnA) + FromBt(point.m_positionWorldOnB)) * 0.5f;
        contacts.push_back({at, normal, point.getDistance()});
        if (depth > deepest) {
            deepest = depth;
            selfIndex = selfFirst ? index0 : index1;
            otherIndex = selfFirst ? index1 : index0;
        }
        return 0;
    }

    const btCollisionObject* self_;
    float deepest = 0;
    int selfIndex = -1;
    int otherIndex = -1;
    std::vector<RawContact> contacts;
};

// A body of a consist and the obstacles near it this step.
struct RailSolver::Probe {
    BodyRecord* body = nullptr;
    std::size_t placement = 0;
    std::vector<btCollisionObject*> obstacles;
    std::vector<float> startDepth; // overlap with each obstacle where the step began; −1: not measured
};

// One consist's step: its placements and the obstacles near each of its bodies.
struct RailSolver::ConsistStep {
    explicit ConsistStep(RailConsist& c) : consist(c) {}
    RailConsist& consist;
    double startDistance = 0;
    std::vector<RailConsist::Placement> start;      // where the step began, once needed
    std::vector<RailConsist::Placement> placements; // where it goes (then where it ended)
    std::vector<RailConsist::Placement> scratch;
    std::vector<Probe> probes;
    ColliderRecord* blocker = nullptr; // what stopped it in the last blocking test
    std::size_t blockerPlacement = 0;  // and which of its bodies ran into it
};

RailSolver::RailSolver(PhysicsScene& scene) : scene_(scene) {
}

RailSolver::~RailSolver() = default;

bool RailSolver::IsObstacleFor(const RailConsist& consist, const ColliderRecord& record) const {
    if (record.trigger || record.rail || record.inert || !record.shape) {
        return false;
    }
    if (!record.body) {
        return true;
    }
    return record.body->kinematic && ConsistOf(record.body) != &consist;
}

void RailSolver::GatherObstacles(ConsistStep& step, double travel) {
    // The broadphase is asked once for the whole consist (a box round all its bodies); each body
    // then keeps the answers whose broadphase volumes meet its own box, which is exactly what
    // asking for that body alone would have found, in the same order (the tree is walked the
    // same way, only less of it is left out).
    struct Collect : btBroadphaseAabbCallback {
        explicit Collect(std::vector<const btDbvtProxy*>& into) : found(into) {}
        bool process(const btBroadphaseProxy* proxy) override {
            // Trigger volumes (the only objects without contact response) never stop a train:
            // most of what lies along a track is zones, so they go before any closer look.
            if (!static_cast<const btCollisionObject*>(proxy->m_clientObject)->hasContactResponse()) {
                return true;
            }
            found.push_back(static_cast<const btDbvtProxy*>(proxy));
            return true;
        }
        std::vector<const btDbvtProxy*>& found;
    } collect(nearby_);
    // Where a body was when the step began lies within twice the travel of where it goes (its
    // ends swing no further than that on a curve), plus the reach that feels for contacts.
    float pad = static_cast<float>(2 * travel) + 2 * kContactReach;
    btVector3 grow(pad, pad, pad);
    const std::vector<RailConsist::Placement>& to = step.placements;
    bodyBoxes_.resize(to.size());
    bool any = false;
    btVector3 allMin, allMax;
    for (std::size_t i = 0; i < to.size(); ++i) {
        BodyRecord* record = to[i].body->record_;
        if (!record || !record->object || record->solids.empty()) {
            continue;
        }
        btVector3 min, max;
        record->compound->getAabb(ToBt(to[i].position, to[i].rotation), min, max);
        bodyBoxes_[i] = btDbvtVolume::FromMM(min - grow, max + grow);
        if (!any) {
            allMin = bodyBoxes_[i].Mins();
            allMax = bodyBoxes_[i].Maxs();
            any = true;
        } else {
            allMin.setMin(bodyBoxes_[i].Mins());
            allMax.setMax(bodyBoxes_[i].Maxs());
        }
    }
    if (!any) {
        return;
    }
    collect.found.clear();
    scene_.broadphase_->aabbTest(allMin, allMax, collect);
    for (std::size_t i = 0; i < to.size(); ++i) {
        Rigidbody* rigidbody = to[i].body;
        BodyRecord* record = rigidbody->record_;
        if (!record || !record->object || record->solids.empty()) {
            continue;
        }
        int bodyLayer = rigidbody->gameObject().layer();
        Probe probe;
        probe.body = record;
        probe.placement = i;
        // The body's own box, turned with it and grown by the step's travel, for a closer look
        // than the world-aligned box (on curves those catch everything beside the track); made
        // when the first candidate needs it.
        bool boxMade = false;
        Vector3 half(0);
        glm::mat3 axes(1);
        Vector3 centre(0);
        auto makeBox = [&] {
            btVector3 localMin, localMax;
            btTransform identity;
            identity.setIdentity();
            record->compound->getAabb(identity, localMin, localMax);
            half = FromBt(localMax - localMin) * 0.5f + Vector3(pad);
            axes = glm::mat3_cast(to[i].rotation);
            centre = to[i].position + to[i].rotation * (FromBt(localMax + localMin) * 0.5f);
            boxMade = true;
        };
        for (const btDbvtProxy* proxy : collect.found) {
            if (!::Intersect(proxy->leaf->volume, bodyBoxes_[i])) {
                continue; // not what the broadphase would have found for this body alone
            }
            auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
            // What it is first (the consist's own bodies and the track are most of the answers),
            // then the closer look at where it is.
            Owner owner = OwnerOf(*object);
            bool obstacle = false;
            if (owner.collider) {
                obstacle = IsObstacleFor(step.consist, *owner.collider);
            } else if (owner.body && owner.body != record && !owner.body->solids.empty()) {
                obstacle = owner.body->kinematic && ConsistOf(owner.body) != &step.consist;
            }
            if (!obstacle || !scene_.LayersMeet(bodyLayer, LayerOf(owner))) {
                continue;
            }
            if (!boxMade) {
                makeBox();
            }
            if (!Apart(centre, axes, half, FromBt(proxy->m_aabbMin), FromBt(proxy->m_aabbMax))) {
                probe.obstacles.push_back(object);
            }
        }
        if (!probe.obstacles.empty()) {
            probe.startDepth.assign(probe.obstacles.size(), -1.0f);
            step.probes.push_back(std::move(probe));
        }
    }
}

float RailSolver::DepthAt(Probe& probe, std::size_t obstacle, const RailConsist::Placement& at, DepthProbe* details) {
    btCollisionObject& body = *probe.body->object;
    body.setWorldTransform(ToBt(at.position, at.rotation));
    DepthProbe local(&body);
    DepthProbe& depth = details ? *details : local;
    scene_.world_->contactPairTest(&body, probe.obstacles[obstacle], depth);
    return std::max(0.0f, depth.deepest);
}

bool RailSolver::BlocksAt(ConsistStep& step, double front) {
    step.consist.PlacementsAt(front, step.scratch);
    for (Probe& probe : step.probes) {
        for (std::size_t k = 0; k < probe.obstacles.size(); ++k) {
            DepthProbe details(probe.body->object.get());
            float depth = DepthAt(probe, k, step.scratch[probe.placement], &details);
            if (depth <= kBlockSlop) {
                continue;
            }
            // Deeper than the slop and deeper than where the step began: shapes that already
            // overlapped (placed so) may move apart or along, never further in.
            if (probe.startDepth[k] < 0) {
                if (step.start.empty()) {
                    step.consist.PlacementsAt(step.startDistance, step.start);
                }
                probe.startDepth[k] = DepthAt(probe, k, step.start[probe.placement]);
            }
            if (depth > probe.startDepth[k] + kDeeperTolerance) {
                step.blocker = ColliderOf(OwnerOf(*probe.obstacles[k]), details.otherIndex);
                step.blockerPlacement = probe.placement;
                return true;
            }
        }
    }
    return false;
}

void RailSolver::ReportTouching(ConsistStep& step, double front, float askedSpeed, ContactTracker& contacts) {
    // Feel a little further along the way the consist is pushing: what it would go into is what
    // it rests against.
    step.consist.PlacementsAt(front + step.consist.pushDirection_ * static_cast<double>(kContactReach), step.scratch);
    for (Probe& probe : step.probes) {
        const RailConsist::Placement& at = step.placements[probe.placement];
        for (std::size_t k = 0; k < probe.obstacles.size(); ++k) {
            DepthProbe details(probe.body->object.get());
            float depth = DepthAt(probe, k, step.scratch[probe.placement], &details);
            if (depth <= kBlockSlop || depth <= DepthAt(probe, k, at) + kDeeperTolerance) {
                continue;
            }
            Owner other = OwnerOf(*probe.obstacles[k]);
            ColliderRecord* mine = ColliderOf(Owner{nullptr, probe.body}, details.selfIndex);
            ColliderRecord* theirs = ColliderOf(other, details.otherIndex);
            if (!mine || !theirs) {
                continue;
            }
            // Points as they are where the consist stands (the probe reached a little further).
            Vector3 back = at.direction * (-step.consist.pushDirection_ * kContactReach);
            for (RawContact& contact : details.contacts) {
                contact.point += back * 0.5f;
                contact.separation += kContactReach;
            }
            Vector3 otherVelocity = other.body ? other.body->stepVelocity : Vector3(0);
            contacts.Observe(*mine, *theirs, false, details.contacts.data(), details.contacts.size(),
                             at.direction * askedSpeed - otherVelocity);
        }
    }
}

void RailSolver::Step(RailConsist& consist, const RailNetwork& network, float seconds, ContactTracker& contacts) {
    consist.DropDeadAttachments();
    if (consist.hasBlocker_) {
        // The obstacle that stopped the consist last step may have given way (the crash rule made
        // it a free body): the impact throws it off at the speed it was hit with, and the consist
        // goes on at that speed, unless something holds it.
        Collider* blocker = consist.blocker_.Get();
        ColliderRecord* record = blocker ? blocker->record_ : nullptr;
        bool stillThere = record && IsObstacleFor(consist, *record);
        if (!stillThere) {
            if (record && record->body && !record->body->kinematic && record->body->object) {
                btRigidBody& thrown = *record->body->object;
                btVector3 hit = ToBt(consist.impactDirection_ * consist.impactSpeed_);
                if (thrown.getLinearVelocity().dot(hit) < hit.length2()) {
                    thrown.setLinearVelocity(hit);
                }
                thrown.activate(true);
            }
            if (!consist.isHeld()) {
                consist.speed_ = consist.impactSpeed_;
            }
        }
        consist.hasBlocker_ = false;
        consist.blocker_ = nullptr;
    }
    float speed = consist.SolveSpeed(seconds);
    if (!consist.isPlaced()) {
        consist.speed_ = 0;
        return;
    }
    if (speed != 0) {
        consist.pushDirection_ = speed > 0 ? 1 : -1;
    }
    double start = consist.distance_;
    bool bufferStop = false;
    double end = consist.ReachableDistance(start + static_cast<double>(speed) * seconds, network, bufferStop);

    ConsistStep step(consist);
    step.startDistance = start;
    // The step's lists take the room of the last step's (a consist's lists are the same size
    // step after step), and hand it back at the end.
    step.start.swap(spareStart_);
    step.placements.swap(sparePlacements_);
    step.scratch.swap(spareScratch_);
    step.start.clear();
    consist.PlacementsAt(end, step.placements);
    GatherObstacles(step, std::fabs(end - start));

    double reached = end;
    bool blocked = false;
    if (!step.probes.empty() && end != start) {
        if (BlocksAt(step, end)) {
            ColliderRecord* blocker = step.blocker;
            double low = 0, high = 1;
            for (int i = 0; i < kBlockSearchSteps; ++i) {
                double middle = (low + high) * 0.5;
                if (BlocksAt(step, start + middle * (end - start))) {
                    high = middle;
                    blocker = step.blocker;
                } else {
                    low = middle;
                }
            }
            reached = start + low * (end - start);
            blocked = true;
            consist.hasBlocker_ = true;
            consist.blocker_ = blocker ? blocker->collider->SelfRefAs<Collider>() : Ref<Collider>();
            consist.impactSpeed_ = speed;
            consist.impactDirection_ = step.placements[step.blockerPlacement].direction;
        }
    }
    consist.report_.blocked = blocked;
    consist.report_.bufferStop = bufferStop;
    if (reached != end) {
        consist.PlacementsAt(reached, step.placements);
    }
    consist.MoveTo(reached, blocked || bufferStop ? 0.0f : speed, step.placements);
    bool teleport = consist.teleport_;
    consist.teleport_ = false;
    for (const RailConsist::Placement& at : step.placements) {
        BodyRecord* record = at.body->record_;
        if (record && record->object) {
            scene_.SetBodyPose(*record, Pose{at.position, at.rotation, Vector3(1)}, teleport);
            record->stepVelocity = at.direction * consist.speed_;
        }
    }
    if (!step.probes.empty()) {
        ReportTouching(step, reached, speed, contacts);
        // The probes moved the bodies about; put them back where the step left them.
        for (const RailConsist::Placement& at : step.placements) {
            BodyRecord* record = at.body->record_;
            if (record && record->object) {
                record->object->setWorldTransform(ToBt(at.position, at.rotation));
            }
        }
    }
    step.start.swap(spareStart_);
    step.placements.swap(sparePlacements_);
    step.scratch.swap(spareScratch_);
}

} // namespace cr::physics
