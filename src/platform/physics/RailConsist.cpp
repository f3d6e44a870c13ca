/*
 * Reduces a train of wheels and car bodies to one distance along a path over the track, and one
 * speed. Each attachment stores how far it lies behind the front, and RefreshCarriers derives from
 * the list the order of placing, parents first. SolveSpeed turns forces into a speed,
 * ReachableDistance cuts a wanted distance to the track there is, PlacementsAt turns a distance
 * into poses, and MoveTo writes these to the Transforms. Revisions of the path and of the
 * attachments tell the cached directions, placements and written poses when they are out of date.
 */
#include "platform/physics/RailConsist.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RailNetwork.h"
#include "platform/physics/RailPiece.h"
#include "platform/physics/Rigidbody.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

namespace cr {
namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr float kBogieTolerance = 0.01f; // metres: a wheel this close outside a bogie still carries the car

int DepthOf(const GameObject& object) {
    int depth = 0;
    for (const Transform* t = object.transform().parent(); t; t = t->parent()) {
        ++depth;
    }
    return depth;
}

} // namespace

// Bodies can outlive the consist, so each has to lose its pointer to it here.
RailConsist::~RailConsist() {
    DetachAll();
}

void RailConsist::AttachWheel(Rigidbody& wheel, float offset, float radius) {
    // Torque and travelled distance are both divided by the radius later on.
    assert(radius > 0 && "RailConsist::AttachWheel: a wheel needs a positive radius");
    Attachment attachment;
    attachment.body = wheel.SelfRefAs<Rigidbody>();
    // Attach compares this address to find an earlier attachment of the same body.
    attachment.identity = &wheel;
    attachment.wheel = true;
    attachment.offset = offset;
    attachment.radius = radius;
    Attach(std::move(attachment));
}

void RailConsist::AttachCarBody(Rigidbody& body, float frontBogieOffset, float rearBogieOffset, float heightAboveRail) {
    Attachment attachment;
    attachment.body = body.SelfRefAs<Rigidbody>();
    attachment.identity = &body;
    attachment.wheel = false;
    // Offsets grow towards the rear, so the smaller one is the front bogie in whichever order they
    // were given: 12 and 3 are stored as offset 3 and rearOffset 12.
    attachment.offset = std::min(frontBogieOffset, rearBogieOffset);
    attachment.rearOffset = std::max(frontBogieOffset, rearBogieOffset);
    attachment.height = heightAboveRail;
    Attach(std::move(attachment));
}

void RailConsist::Attach(Attachment attachment) {
    Rigidbody& body = *attachment.body;
    assert((!body.consist_ || body.consist_ == this) && "RailConsist: that body belongs to another consist");
    // Attaching a body again replaces its earlier entry, so no body is listed twice and its
    // offsets can be changed this way.
    attachments_.erase(std::remove_if(attachments_.begin(), attachments_.end(),
                                      [&](const Attachment& a) { return a.identity == &body; }),
                       attachments_.end());
    attachment.depth = DepthOf(body.gameObject());
    attachments_.push_back(std::move(attachment));
    body.consist_ = this;
    // One new entry can change what carries the cars already attached, and erasing an old one
    // shifts the indices, so everything derived is worked out again.
    RefreshCarriers();
    if (body.world_) {
        body.world_->Refresh(body);
    }
}

void RailConsist::DetachAll() {
    // The list is taken out first, so the refreshes below already meet an empty consist.
    std::vector<Attachment> released = std::move(attachments_);
    attachments_.clear();
    placementOrder_.clear();
    // Makes the placement memos and the written poses stale, since they name bodies that are being
    // released.
    ++attachmentRevision_;
    for (Attachment& attachment : released) {
        if (Rigidbody* body = attachment.body.Get()) {
            body->consist_ = nullptr;
            if (body->world_) {
                body->world_->Refresh(*body);
            }
        }
    }
}

// The carriers and the placement order are indices into the attachments, so any change to that
// list has to be followed by this call, or by clearing them as DetachAll does.
void RailConsist::RefreshCarriers() {
    ++attachmentRevision_;
    placementOrder_.clear();
    for (std::size_t i = 0; i < attachments_.size(); ++i) {
        placementOrder_.push_back(i);
        Attachment& car = attachments_[i];
        car.carriers.clear();
        if (car.wheel || !car.body) {
            continue;
        }
        // The wheels under it in the hierarchy carry it; without such, those between its bogies.
        const Transform& carTransform = car.body->transform();
        for (std::size_t w = 0; w < attachments_.size(); ++w) {
            const Attachment& wheel = attachments_[w];
            if (wheel.wheel && wheel.body && wheel.body->transform().IsChildOf(carTransform)) {
                car.carriers.push_back(w);
            }
        }
        for (std::size_t w = 0; w < attachments_.size() && car.carriers.empty(); ++w) {
            const Attachment& wheel = attachments_[w];
            if (wheel.wheel && wheel.offset >= car.offset - kBogieTolerance &&
                wheel.offset <= car.rearOffset + kBogieTolerance) {
                car.carriers.push_back(w);
            }
        }
    }
    // A parent has to be placed before its children, or moving it afterwards would drag them off
    // their places. The stable sort keeps equal depths in the order they were attached.
    std::stable_sort(placementOrder_.begin(), placementOrder_.end(),
                     [&](std::size_t a, std::size_t b) { return attachments_[a].depth < attachments_[b].depth; });
}

// A destroyed body leaves an empty reference behind. SolveSpeed uses the bodies without a check
// and therefore calls this first.
void RailConsist::DropDeadAttachments() {
    bool dead = std::any_of(attachments_.begin(), attachments_.end(), [](const Attachment& a) { return !a.body; });
    if (!dead) {
        return;
    }
    attachments_.erase(
        std::remove_if(attachments_.begin(), attachments_.end(), [](const Attachment& a) { return !a.body; }),
        attachments_.end());
    RefreshCarriers();
}

// The smallest offset belongs to the foremost point: wheels at 2 and 5 with a car from 1 to 6 give
// 1 here and 6 in rearOffset. Without attachments both give 0 instead of infinity.
float RailConsist::frontOffset() const {
    float front = std::numeric_limits<float>::infinity();
    for (const Attachment& a : attachments_) {
        front = std::min(front, a.offset);
    }
    return attachments_.empty() ? 0.0f : front;
}

float RailConsist::rearOffset() const {
    float rear = -std::numeric_limits<float>::infinity();
    for (const Attachment& a : attachments_) {
        // A car reaches back to its rear bogie, while a wheel has only its one offset.
        rear = std::max(rear, a.wheel ? a.offset : a.rearOffset);
    }
    return attachments_.empty() ? 0.0f : rear;
}

void RailConsist::SetAdhesion(float mu) {
    // A negative value becomes 0, which leaves the wheels no grip to pull or brake with.
    adhesion_ = std::max(0.0f, mu);
}

// A single kinematic body is enough to hold the whole train; SolveSpeed applies the same rule.
bool RailConsist::isHeld() const {
    return std::any_of(attachments_.begin(), attachments_.end(), [](const Attachment& a) {
        const Rigidbody* body = a.body.Get();
        return body && body->isKinematic();
    });
}

Vector3 RailConsist::frontPoint() const {
    return path_.PointAt(distance_);
}

bool RailConsist::PlaceOnTrack(RailPiece& piece, float alongPiece, bool facingAlongPiece) {
    // A consist that has not joined yet can be placed too, through the physics of its object's
    // World.
    PhysicsWorld* world = world_ ? world_ : PhysicsWorld::Find(gameObject().world());
    if (!world) {
        Log::Warning("physics", "consist \"" + gameObject().name() + "\" has no physics world to run in");
        return false;
    }
    DropDeadAttachments();
    distance_ = 0;
    speed_ = 0;
    hasBlocker_ = false;
    blocker_ = nullptr;
    // The path starts anew with distance 0 at the given spot, and the attachments lie behind it:
    // offsets from 1 to 6 need track from -6 to -1.
    path_.Reset(piece, alongPiece, facingAlongPiece ? +1 : -1, 0.0);
    bool fits =
        path_.Cover(distance_ - frontOffset(), world->rails()) && path_.Cover(distance_ - rearOffset(), world->rails());
    if (!fits) {
        Log::Warning("physics", "consist \"" + gameObject().name() + "\" is longer than the track it stands on");
    }
    std::vector<Placement> placements;
    // The consist is placed even when the track is too short; the return value only reports it.
    PlacementsAt(distance_, placements);
    MoveTo(distance_, 0, placements);
    teleport_ = true;
    return fits;
}

bool RailConsist::PlaceOnNearestTrack(const Vector3& point, const Vector3& forward) {
    PhysicsWorld* world = world_ ? world_ : PhysicsWorld::Find(gameObject().world());
    if (!world) {
        Log::Warning("physics", "consist \"" + gameObject().name() + "\" has no physics world to run in");
        return false;
    }
    RailNetwork::Nearest nearest = world->rails().FindNearest(point);
    if (!nearest.piece) {
        Log::Warning("physics", "consist \"" + gameObject().name() + "\" found no live track to stand on");
        return false;
    }
    // A direction exactly square to the track gives 0 and counts as facing along the piece.
    bool along = glm::dot(nearest.piece->TangentAt(nearest.distanceAlong), forward) >= 0;
    return PlaceOnTrack(*nearest.piece, nearest.distanceAlong, along);
}

float RailConsist::SolveSpeed(float seconds) {
    DropDeadAttachments();
    report_ = StepReport{};
    Vector3 gravity = world_ ? world_->gravity() : Vector3(0, -kGravity, 0);
    // Mass each wheel carries: its own, plus its share of the car bodies resting on it.
    std::vector<float>& carried = carried_;
    // The buffer is a member, so its memory is reused from step to step.
    carried.assign(attachments_.size(), 0.0f);
    for (std::size_t i = 0; i < attachments_.size(); ++i) {
        if (attachments_[i].wheel) {
            carried[i] += attachments_[i].body->mass();
        } else if (!attachments_[i].carriers.empty()) {
            // A car of 40000 kg on four carriers adds 10000 kg to each. One without carriers adds
            // nothing to any wheel, and so nothing to the adhesion.
            float share = attachments_[i].body->mass() / static_cast<float>(attachments_[i].carriers.size());
            for (std::size_t w : attachments_[i].carriers) {
                carried[w] += share;
            }
        }
    }
    // Has to run before the loop below, which reads one direction per attachment.
    FindTrackDirections();
    bool held = false;
    float totalMass = 0;
    float traction = 0;   // N asked of the wheels
    float drivenMass = 0; // kg on the wheels that drive
    float alongForce = 0; // N of other forces along the track
    float dragWeight = 0; // kg/s: Σ drag × mass it acts on
    float speedCap = std::numeric_limits<float>::infinity();
    for (std::size_t i = 0; i < attachments_.size(); ++i) {
        const Attachment& a = attachments_[i];
        Rigidbody& body = *a.body;
        Rigidbody::Pending pending = body.TakePending();
        // Without a path there is no track direction, so the body's own forward takes its place.
        Vector3 direction = path_.empty() ? body.transform().forward() : trackDirections_[i];
        if (body.velocitySet_) {
            // A velocity set on one body becomes the speed of the whole train, and only its part
            // along the track counts: (3, 0, 4) on track running along +z gives 4. If several
            // bodies were set, the last attached one decides.
            speed_ = glm::dot(body.velocity_, direction);
            body.velocitySet_ = false;
        }
        // A set angular velocity is dropped, because MoveTo derives the spin of the wheels from
        // the speed.
        body.angularVelocitySet_ = false;
        held = held || body.isKinematic();
        float mass = body.mass();
        totalMass += mass;
        // An impulse counts as the steady force with the same effect over this step: 50 N·s in
        // 0.02 s is 2500 N.
        alongForce += glm::dot(pending.force + pending.impulse / seconds, direction);
        if (body.useGravity()) {
            // Only the part along the track matters: nothing on level track, a pull downhill on a
            // slope.
            alongForce += mass * glm::dot(gravity, direction);
        }
        if (a.wheel) {
            // A wheel that is not turned drives nothing: its axle is not looked up.
            Vector3 turning = pending.torque + pending.angularImpulse / seconds;
            float torque = turning == Vector3(0) ? 0.0f : glm::dot(turning, body.transform().rotation() * kVectorRight);
            if (torque != 0) {
                // Torque over radius is the force at the rim: 500 N·m on a 0.5 m wheel gives 1000
                // N.
                traction += torque / a.radius;
                drivenMass += carried[i];
            }
            // The wheel with the lowest rim speed caps the whole train: 100 rad/s at 0.5 m allows
            // 50 m/s.
            speedCap = std::min(speedCap, body.maxAngularVelocity() * a.radius);
            dragWeight += body.drag() * carried[i];
        } else {
            dragWeight += body.drag() * mass;
        }
    }
    // The grip comes from the weight on the driven wheels alone: 20000 kg at 10 m/s² and an
    // adhesion of 0.25 can pass on 50000 N.
    float limit = adhesion_ * glm::length(gravity) * drivenMass;
    report_.adhesionLimit = limit;
    // Compared before the clamp below, which would hide the excess. Braking torque is negative and
    // has the same limit.
    report_.slipping = std::fabs(traction) > limit;
    traction = std::clamp(traction, -limit, limit);
    report_.tractiveForce = traction;
    // Comes after the report is filled, so a held train still reports its traction. It also keeps
    // a total mass of zero out of the division below.
    if (held || totalMass <= 0) {
        speed_ = 0;
        return 0;
    }
    float speed = speed_ + (traction + alongForce) / totalMass * seconds;
    // Drag scales the speed: 0.5 per second over 0.02 s leaves a factor of 0.99. The lower bound
    // of 0 keeps a strong drag from reversing the train.
    speed *= std::max(0.0f, 1.0f - dragWeight / totalMass * seconds);
    speed = std::clamp(speed, -speedCap, speedCap);
    speed_ = speed;
    return speed;
}

// The exact comparison of the distance is enough, since the cache only has to serve a train that
// has not moved. With an empty path nothing is updated, and SolveSpeed does not read the list
// then.
void RailConsist::FindTrackDirections() {
    if (path_.empty() ||
        (trackDirections_.size() == attachments_.size() && directionsFront_ == distance_ &&
         directionsPathRevision_ == path_.revision() && directionsAttachmentRevision_ == attachmentRevision_)) {
        return;
    }
    trackDirections_.clear();
    for (const Attachment& a : attachments_) {
        // A car is looked up midway between its bogies: with the front at 100 and bogies at 2 and
        // 12 that is 93.
        double at = distance_ - (a.wheel ? a.offset : (a.offset + a.rearOffset) * 0.5f);
        trackDirections_.push_back(path_.ForwardAt(at));
    }
    directionsFront_ = distance_;
    directionsPathRevision_ = path_.revision();
    directionsAttachmentRevision_ = attachmentRevision_;
}

// Gives the distance nearest to the wanted one that the track allows. Only the leading end is
// checked, which is the front going forward and the rear going backward.
double RailConsist::ReachableDistance(double wanted, const RailNetwork& network, bool& bufferStop) {
    bufferStop = false;
    if (path_.empty()) {
        return distance_;
    }
    if (wanted >= distance_) {
        if (!path_.Cover(wanted - frontOffset(), network)) {
            // The foremost point lies at the distance minus frontOffset, so a path ending at 200
            // with a front offset of 1 allows 201.
            double last = path_.end() + frontOffset();
            if (wanted > last) {
                bufferStop = true;
                // The bound by the current distance keeps the end of the track from pushing the
                // train backwards.
                wanted = std::max(distance_, last);
            }
        }
    } else if (!path_.Cover(wanted - rearOffset(), network)) {
        // The same for the rear: a path beginning at 0 with a rear offset of 6 allows no distance
        // below 6.
        double first = path_.begin() + rearOffset();
        if (wanted < first) {
            bufferStop = true;
            wanted = std::min(distance_, first);
        }
    }
    return wanted;
}

bool RailConsist::PlacementMemo::Holds(const RailConsist& consist, double at) const {
    if (!valid || at != front || pathRevision != consist.path_.revision() ||
        attachmentRevision != consist.attachmentRevision_) {
        return false;
    }
    // A body's destruction does not change the revision until the dead attachments are dropped, so
    // the living ones are counted. Otherwise a memo could hand out a pointer to a body that is
    // gone.
    std::size_t alive = 0;
    for (const Attachment& a : consist.attachments_) {
        alive += a.body ? 1 : 0;
    }
    return alive == placements.size(); // none of its bodies has gone since
}

// A const call that still writes the memos, so two threads must not make it on the same consist at
// once.
void RailConsist::PlacementsAt(double front, std::vector<Placement>& out) const {
    for (const PlacementMemo& memo : placementMemos_) {
        if (memo.Holds(*this, front)) {
            out = memo.placements;
            return;
        }
    }
    ComputePlacements(front, out);
    // The slots are filled in turn, so the one written longest ago is replaced.
    PlacementMemo& memo = placementMemos_[nextPlacementMemo_];
    nextPlacementMemo_ = (nextPlacementMemo_ + 1) % placementMemos_.size();
    memo.valid = true;
    memo.front = front;
    memo.pathRevision = path_.revision();
    memo.attachmentRevision = attachmentRevision_;
    memo.placements = out;
}

void RailConsist::ComputePlacements(double front, std::vector<Placement>& out) const {
    out.clear();
    // A car's bogies usually stand where its wheels are: each point of the track is looked up
    // once per call.
    evaluated_.clear();
    // Matches exact distances only, and returns a copy because the list may reallocate at the next
    // lookup, while the first bogie's pose is still in use.
    auto evaluate = [&](double at) {
        for (const auto& [distance, pose] : evaluated_) {
            if (distance == at) {
                return pose;
            }
        }
        evaluated_.emplace_back(at, path_.Evaluate(at));
        return evaluated_.back().second;
    };
    // The output keeps this order, parents first, and MoveTo relies on it.
    for (std::size_t index : placementOrder_) {
        const Attachment& a = attachments_[index];
        Rigidbody* body = a.body.Get();
        if (!body) {
            continue;
        }
        Placement placement;
        placement.body = body;
        if (a.wheel) {
            double at = front - a.offset;
            RailPath::Pose pose = evaluate(at);
            // The wheel rolls without slipping, so its angle is distance over radius: 10 m at 0.5
            // m is 20 rad, less three full turns about 1.15. Reducing it as a double keeps it
            // exact far along the track, where a float would be coarse.
            float spin = static_cast<float>(std::fmod(at / a.radius, kTwoPi));
            Quaternion onRails = LookRotation(pose.forward, pose.up);
            // The path runs at rail height, so the wheel's centre sits one radius above it.
            placement.position = pose.point + pose.up * a.radius;
            placement.rotation = onRails * glm::angleAxis(spin, kVectorRight);
            placement.direction = pose.forward;
            placement.axle = onRails * kVectorRight;
            placement.radius = a.radius;
        } else {
            RailPath::Pose frontBogie = evaluate(front - a.offset);
            RailPath::Pose rearBogie = evaluate(front - a.rearOffset);
            Vector3 chord = frontBogie.point - rearBogie.point;
            // The car lies along the straight line between its bogies, cutting across curves.
            // Bogies within 0.1 mm of each other give no usable direction, so the front one's is
            // taken.
            Vector3 forward = glm::dot(chord, chord) > 1e-8f ? glm::normalize(chord) : frontBogie.forward;
            Vector3 up = frontBogie.up + rearBogie.up;
            // Takes out the part of up that points along the car, so that the two axes are
            // perpendicular.
            up = glm::normalize(up - forward * glm::dot(up, forward));
            placement.position = (frontBogie.point + rearBogie.point) * 0.5f + up * a.height;
            placement.rotation = LookRotation(forward, up);
            placement.direction = forward;
        }
        out.push_back(placement);
    }
}

void RailConsist::MoveTo(double front, float speed, const std::vector<Placement>& placements) {
    distance_ = front;
    speed_ = speed;
    // After a change of attachments an index may stand for another body, so the noted poses no
    // longer apply.
    if (writtenAttachmentRevision_ != attachmentRevision_) {
        written_.clear();
        writtenAttachmentRevision_ = attachmentRevision_;
    }
    for (std::size_t i = 0; i < placements.size(); ++i) {
        const Placement& placement = placements[i];
        Rigidbody& body = *placement.body;
        Transform& t = body.transform();
        // A body already where it goes, with nothing above it moved since, is left as it is: it
        // would be given the very same local values.
        const bool inPlace = i < written_.size() && written_[i].body == &body &&
                             written_[i].position == placement.position && written_[i].rotation == placement.rotation &&
                             written_[i].revision == t.worldRevision();
        if (!inPlace) {
            t.SetPosition(placement.position);
            t.SetRotation(placement.rotation);
        }
        // Written even for a body left in place, because the speed can change while the pose does
        // not.
        body.velocity_ = placement.direction * speed;
        // 10 m/s on a 0.5 m wheel is 20 rad/s about its axle. A placement without a radius gets no
        // spin.
        body.angularVelocity_ = placement.radius > 0 ? placement.axle * (speed / placement.radius) : Vector3(0);
    }
    // The revisions are noted after all poses are written, so a different one at the next move
    // means that something else has moved the body or a parent of it.
    written_.resize(placements.size());
    for (std::size_t i = 0; i < placements.size(); ++i) {
        Rigidbody& body = *placements[i].body;
        written_[i] = {&body, placements[i].position, placements[i].rotation, body.transform().worldRevision()};
    }
    // Lets go of the track outside the train. The rear has the smaller distance and so comes
    // first.
    path_.Trim(distance_ - rearOffset(), distance_ - frontOffset());
}

void RailConsist::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::ForMember(gameObject().world())) {
        world->Join(*this);
    }
}

// The attachments are kept, so enabling the consist again brings back the same train; only
// DetachAll releases the bodies.
void RailConsist::OnDisable() {
    if (world_) {
        world_->Leave(*this);
    }
}

} // namespace cr
