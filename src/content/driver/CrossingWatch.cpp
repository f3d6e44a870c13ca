/*
 * Decides whether a vehicle's box lies in, or is about to sweep into, the patch where road and
 * track meet. Find fills two lists, the crossings and the vehicles' solid colliders; Occupied then
 * tests the colliders against one crossing, in that crossing's own frame. Before testing, it has
 * Sample refresh the velocities, which belong to the bodies and so serve whichever crossing is
 * asked about in that frame. References are checked at each use, so objects that have gone are
 * passed over.
 */
#include "content/driver/CrossingWatch.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/MeshCollider.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <array>
#include <limits>

namespace cr {
namespace {

constexpr const char* kObstacleTag = "Obstacle";

// The box a collider's shape fills in its object's space: centre and half edges, metres.
struct LocalBox {
    Vector3 centre{0, 0, 0};
    Vector3 half{0, 0, 0};
};

LocalBox BoxOf(const ColliderShape& shape) {
    switch (shape.kind) {
    case ColliderShape::Kind::Box:
        return {shape.center, shape.size * 0.5f};
    case ColliderShape::Kind::Sphere:
        return {shape.center, Vector3(shape.radius)};
    case ColliderShape::Kind::Capsule: {
        Vector3 half(shape.radius);
        // The height counts the round ends, so it cannot reach less than the radius: radius 0.5
        // and height 3 give a half edge of 1.5 along the axis, but height 0.6 still gives 0.5.
        half[shape.axis] = std::max(shape.height * 0.5f, shape.radius);
        return {shape.center, half};
    }
    case ColliderShape::Kind::Mesh:
        break;
    }
    // Without vertices the box shrinks to a point at the object's origin, and the loop below never
    // runs on limits that no vertex has narrowed.
    if (!shape.mesh || shape.mesh->vertices.empty()) {
        return {};
    }
    // The range starts inside out, so the first vertex sets both ends. lowest() is needed because
    // min() is the smallest positive float.
    Vector3 low(std::numeric_limits<float>::max());
    Vector3 high(std::numeric_limits<float>::lowest());
    for (const Vector3& vertex : shape.mesh->vertices) {
        low = glm::min(low, vertex);
        high = glm::max(high, vertex);
    }
    return {(low + high) * 0.5f, (high - low) * 0.5f};
}

// Whether [low, high] meets [-reach, reach].
bool Meets(float low, float high, float reach) {
    // Touching ends count: [3, 5] meets a reach of 3.
    return high >= -reach && low <= reach;
}

} // namespace

void CrossingWatch::Forget() {
    crossings_.clear();
    bodies_.clear();
    // Lets bodies found later in this same frame be sampled, which the once-per-frame check would
    // otherwise skip.
    sampledFrame_ = -1;
    found_ = false;
}

void CrossingWatch::Find(const std::vector<RoutePlan::CrossingHold>& crossings, const GameObject& playerTrain) {
    Forget();
    World& world = World::Current();
    for (const RoutePlan::CrossingHold& hold : crossings) {
        Crossing crossing;
        if (GameObject* object = world.Find(hold.name)) {
            crossing.object = object->SelfRef();
        }
        // The road is the crossing's frame turned by (angle − 90°) about its up axis.
        crossing.acrossRoad = EulerToQuaternion({0, hold.angle - 90.0f, 0}) * Vector3(0, 0, 1);
        // Added even when no object was found, so an index here is the same as in the route plan's
        // list.
        crossings_.push_back(crossing);
    }
    for (GameObject* vehicle : world.FindGameObjectsWithTag(kObstacleTag)) {
        if (vehicle->transform().IsChildOf(playerTrain.transform())) {
            continue;
        }
        for (Collider* collider : vehicle->GetComponents<Collider>()) {
            if (!collider->isTrigger()) {
                bodies_.push_back({collider->SelfRefAs<Collider>()});
            }
        }
    }
    found_ = true;
}

void CrossingWatch::Sample() {
    const std::int64_t frame = Time::frameCount();
    // A second pass in one frame would find body.frame equal to this frame, not the one before,
    // and wipe the velocity just worked out.
    if (frame == sampledFrame_) {
        return;
    }
    sampledFrame_ = frame;
    const double now = Time::time();
    for (Body& body : bodies_) {
        const Collider* collider = body.collider.Get();
        if (!collider) {
            continue;
        }
        const Vector3 centre = collider->gameObject().transform().TransformPoint(BoxOf(collider->shape()).centre);
        if (body.frame != frame - 1) {
            body.velocity = Vector3(0); // not seen last frame: no move to judge by yet
        } else if (now > body.sampledAt) {
            // A centre that moved 0.2 m in 0.02 s gives 10 m/s.
            body.velocity = (centre - body.centre) / static_cast<float>(now - body.sampledAt);
        } // else the world stood still: the vehicle keeps the speed it had
        body.centre = centre;
        body.sampledAt = now;
        body.frame = frame;
    }
}

bool CrossingWatch::Occupied(std::size_t index) {
    if (index >= crossings_.size()) {
        return false;
    }
    const GameObject* object = crossings_[index].object.Get();
    if (!object) {
        return false;
    }
    Sample();
    const Transform& frame = object->transform();
    // At a crossing angle of 90° this is (0, 0, 1), so v is simply the local z; other angles mix
    // in some x.
    const Vector3 across = crossings_[index].acrossRoad;
    for (const Body& body : bodies_) {
        const Collider* collider = body.collider.Get();
        if (!collider || !collider->isActiveAndEnabled()) {
            continue;
        }
        const Transform& place = collider->gameObject().transform();
        const LocalBox box = BoxOf(collider->shape());
        // The box's extent from the track's centre line (u) and from the road's (v).
        float uLow = std::numeric_limits<float>::max(), uHigh = std::numeric_limits<float>::lowest();
        float vLow = uLow, vHigh = uHigh;
        // All eight corners are needed because the vehicle may stand at an angle to the crossing.
        // The three bits pick the signs of x, y and z: corner 5 is (+1, -1, +1).
        for (int corner = 0; corner < 8; ++corner) {
            const Vector3 sign((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f, (corner & 4) ? 1.0f : -1.0f);
            const Vector3 local = frame.InverseTransformPoint(place.TransformPoint(box.centre + box.half * sign));
            const float v = glm::dot(local, across);
            uLow = std::min(uLow, local.x);
            uHigh = std::max(uHigh, local.x);
            vLow = std::min(vLow, v);
            vHigh = std::max(vHigh, v);
        }
        // Swept on over the look-ahead at the vehicle's present speed.
        const Vector3 step = frame.InverseTransformDirection(body.velocity) * kLookAheadSeconds;
        const float uStep = step.x;
        const float vStep = glm::dot(step, across);
        // Each range grows only on the side the vehicle moves to: [30, 34] with a step of -20
        // becomes [10, 34]. The two axes are tested separately, so a diagonal mover can count
        // although its box would pass the corner of the area.
        if (Meets(uLow + std::min(uStep, 0.0f), uHigh + std::max(uStep, 0.0f), kDangerHalfWidth) &&
            Meets(vLow + std::min(vStep, 0.0f), vHigh + std::max(vStep, 0.0f), kRoadHalfWidth)) {
            return true;
        }
    }
    return false;
}

} // namespace cr
