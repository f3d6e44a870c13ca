/*
 * Keeps the members of one World's physics and runs its fixed step. A collider or body that joins
 * gets a record, from which the scene builds the Bullet objects; the raw pointer lists used by the
 * step loops mirror the owning lists, so both have to change together. A collider's owner is the
 * nearest joined body on its object or above, and when that changes, the body's lists are
 * corrected before its compound is rebuilt. Step runs the scene and the rail solver in a fixed
 * order and delivers events last, because they run game code.
 */
#include "platform/physics/PhysicsWorld.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/PhysicsScene.h"
#include "platform/physics/RailConsist.h"
#include "platform/physics/RailNetwork.h"
#include "platform/physics/RailPiece.h"
#include "platform/physics/RailSolver.h"
#include "platform/physics/Rigidbody.h"

#include <algorithm>
#include <cassert>

namespace cr {
namespace {

// Every physics world alive, one per World.
std::vector<PhysicsWorld*> gWorlds;
// Set with the first warning and not reset here, so the log gets one line however many members or
// Worlds lack physics.
bool gReportedMissingWorld = false;

// Counts the ancestors: a root object gives 0, its grandchild 2.
int DepthOf(const GameObject& object) {
    int depth = 0;
    for (const Transform* t = object.transform().parent(); t; t = t->parent()) {
        ++depth;
    }
    return depth;
}

// Keeps the order of the remaining values. A value that is not in the list changes nothing, so
// callers can try solids and triggers in turn without knowing which one holds the record.
template <class T>
void EraseValue(std::vector<T*>& values, T* value) {
    values.erase(std::remove(values.begin(), values.end(), value), values.end());
}

} // namespace

using physics::BodyRecord;
using physics::ColliderRecord;

// The solver is built from the scene, so the scene has to stay declared before it; it is then also
// destroyed after it.
struct PhysicsWorld::Impl {
    physics::PhysicsScene scene;
    physics::RailSolver solver{scene};
    physics::ContactTracker contacts;
    RailNetwork rails;
    std::vector<std::unique_ptr<ColliderRecord>> colliderRecords; // in join order
    std::vector<ColliderRecord*> colliders;                       // the same, for the step loops
    // Owns the body records in join order, while the list below holds the same records sorted by
    // depth.
    std::vector<std::unique_ptr<BodyRecord>> bodyRecords;
    std::vector<BodyRecord*> bodies;    // parents before children, for writing Transforms back
    std::vector<RailConsist*> consists; // in join order
    // Ids count up and are not handed out again when a member leaves, so a newcomer is not
    // mistaken for a collider that was there before.
    std::uint32_t nextColliderId = 1;
    std::uint32_t nextBodyId = 1;
    // True until just before the events of a step are delivered; a nested Step in that time
    // returns at once.
    bool stepping = false;

    // The nearest joined body on the collider's object or above it, other than `leaving`.
    static BodyRecord* OwnerOf(const Collider& collider, const Rigidbody* leaving = nullptr) {
        // The walk starts at the collider's own object, so a body beside it wins over one on a
        // parent. A body without a record is not in the world and is passed over.
        for (const Transform* t = &collider.gameObject().transform(); t; t = t->parent()) {
            for (Rigidbody* body : t->gameObject().GetComponents<Rigidbody>()) {
                if (body != leaving && body->record_) {
                    return body->record_;
                }
            }
        }
        return nullptr;
    }

    // Moves a collider to another owner (a body, or none for static); rebuilds what changed.
    void Rehome(ColliderRecord& record, BodyRecord* owner, const BodyRecord* dying = nullptr) {
        BodyRecord* previous = record.body;
        if (previous == owner) {
            return;
        }
        // A child index of 0 or more is taken as a place in the previous body's compound. It is
        // read here because the collider is removed and built again below.
        bool wasSolid = previous && record.childIndex >= 0;
        if (previous) {
            EraseValue(previous->solids, &record);
            EraseValue(previous->triggers, &record);
        }
        scene.RemoveCollider(record);
        // The new owner is set before the build, since the owner decides whether a solid gets an
        // object of its own or waits for a body's compound.
        record.body = owner;
        scene.BuildCollider(record);
        AddToOwner(record);
        // The previous body loses a solid, so its compound is made again, unless that body is
        // itself leaving and has no Bullet object any more.
        if (wasSolid && previous != dying) {
            scene.RebuildBody(*previous);
        }
        // An index of -1 means the solid is in no compound yet. Triggers and inert colliders do
        // not enter one, so they cause no rebuild.
        if (owner && record.childIndex == -1 && !record.trigger && !record.inert) {
            scene.RebuildBody(*owner);
        }
    }

    // Expects record.body to be set and BuildCollider to have run. An inert collider goes into
    // neither list, so no compound is made from it.
    void AddToOwner(ColliderRecord& record) {
        if (!record.body || record.inert) {
            return;
        }
        if (record.trigger) {
            record.body->triggers.push_back(&record);
        } else {
            record.body->solids.push_back(&record);
        }
    }
};

// Registers its own address for Find, which maps a World to its physics.
PhysicsWorld::PhysicsWorld(World& world) : world_(&world), impl_(std::make_unique<Impl>()) {
    assert(!Find(world) && "PhysicsWorld: this World has one already");
    gWorlds.push_back(this);
}

// Clears the members' pointers so that a component disabled later does not call into a world that
// is gone. Unlike Leave, it does not tell the contact tracker, so no exits are delivered here.
PhysicsWorld::~PhysicsWorld() {
    // Members still joined (the World outlives this physics world) become inert.
    for (auto& record : impl_->colliderRecords) {
        record->collider->world_ = nullptr;
        record->collider->record_ = nullptr;
        impl_->scene.RemoveCollider(*record);
    }
    for (auto& record : impl_->bodyRecords) {
        record->rigidbody->world_ = nullptr;
        record->rigidbody->record_ = nullptr;
        impl_->scene.RemoveBody(*record);
    }
    // The bodies' record pointers are null by now, so the refresh that Leave does would have
    // nothing to rebuild.
    for (RailConsist* consist : impl_->consists) {
        consist->world_ = nullptr;
    }
    EraseValue(gWorlds, this);
}

PhysicsWorld* PhysicsWorld::Find(const World& world) {
    for (PhysicsWorld* physics : gWorlds) {
        if (physics->world_ == &world) {
            return physics;
        }
    }
    return nullptr;
}

PhysicsWorld& PhysicsWorld::Current() {
    PhysicsWorld* physics = Find(World::Current());
    assert(physics && "PhysicsWorld::Current: the current World has no physics world");
    return *physics;
}

// The lookup for components being enabled. It still returns null after the warning, and the caller
// then simply does not join, as in RailConsist::OnEnable.
PhysicsWorld* PhysicsWorld::ForMember(const World& world) {
    PhysicsWorld* physics = Find(world);
    if (!physics && !gReportedMissingWorld) {
        gReportedMissingWorld = true;
        Log::Warning("physics", "no physics world for this World: colliders, bodies and track take no part "
                                "(add MakePhysicsSystem() to the engine before the first scene starts)");
    }
    return physics;
}

void PhysicsWorld::Step(float seconds) {
    // Written as a negation so that NaN is turned away along with zero and negative steps;
    // RailConsist::SolveSpeed divides impulses by this value.
    if (impl_->stepping || !(seconds > 0)) {
        return;
    }
    impl_->stepping = true;
    Impl& m = *impl_;
    m.scene.PrepareBodies(m.bodies, seconds);
    // The loop runs over a copy, so a change to the member list meanwhile cannot invalidate its
    // iterators.
    std::vector<RailConsist*> consists = m.consists;
    for (RailConsist* consist : consists) {
        m.solver.Step(*consist, m.rails, seconds, m.contacts);
    }
    // The consists have been placed by now, so the Transforms read here already include this
    // step's travel along the rails.
    m.scene.SyncColliders(m.colliders);
    m.scene.SyncKinematicBodies(m.bodies, seconds);
    m.scene.Simulate(seconds);
    m.scene.WriteBackBodies(m.bodies);
    m.scene.ScanContacts(m.contacts);
    // Cleared before delivery, when the loops over the members are done: a handler that joins or
    // leaves members disturbs none of them.
    impl_->stepping = false;
    m.contacts.Deliver();
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const Ray& ray, float maxDistance, std::uint32_t layerMask,
                                                QueryTriggers triggers) {
    // Brings static colliders to where their objects are now, which is why a ray cast is not
    // const. Bodies are not synced, so they are hit where the last step left them.
    impl_->scene.SyncColliders(impl_->colliders);
    return impl_->scene.Raycast(ray, maxDistance, layerMask, triggers);
}

Vector3 PhysicsWorld::gravity() const {
    return impl_->scene.gravity();
}

void PhysicsWorld::SetGravity(const Vector3& gravity) {
    impl_->scene.SetGravity(gravity);
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    // The lookup in LayersMeet keeps only the low five bits of a layer, so without this check
    // layer 32 would act as layer 0.
    assert(layerA >= 0 && layerA < 32 && layerB >= 0 && layerB < 32 && "IgnoreLayerCollision: layers are 0 … 31");
    impl_->scene.SetLayersMeet(layerA, layerB, !ignore);
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
    return !impl_->scene.LayersMeet(layerA, layerB);
}

const RailNetwork& PhysicsWorld::rails() const {
    return impl_->rails;
}

std::size_t PhysicsWorld::colliderCount() const {
    return impl_->colliders.size();
}

std::size_t PhysicsWorld::bodyCount() const {
    return impl_->bodies.size();
}

// --- membership ---

void PhysicsWorld::Join(Collider& collider) {
    if (collider.record_) {
        return;
    }
    Impl& m = *impl_;
    auto record = std::make_unique<ColliderRecord>();
    record->collider = &collider;
    record->gameObject = &collider.gameObject();
    record->id = m.nextColliderId++;
    // Has to be known before BuildCollider, which gives a solid of a body no object of its own.
    record->body = Impl::OwnerOf(collider);
    collider.world_ = this;
    collider.record_ = record.get();
    m.scene.BuildCollider(*record);
    m.AddToOwner(*record);
    // Only a solid that is not in the compound yet calls for a rebuild of the body.
    if (record->body && record->childIndex == -1 && !record->trigger && !record->inert) {
        m.scene.RebuildBody(*record->body);
    }
    // The raw pointer stays valid after the move below, since the record lives on the heap and
    // only its owner changes place.
    m.colliders.push_back(record.get());
    m.colliderRecords.push_back(std::move(record));
}

void PhysicsWorld::Leave(Collider& collider) {
    ColliderRecord* record = collider.record_;
    if (!record) {
        return;
    }
    Impl& m = *impl_;
    // Copied because the record is freed before the contact tracker is told.
    std::uint32_t id = record->id;
    BodyRecord* body = record->body;
    bool wasSolid = body && record->childIndex >= 0;
    if (body) {
        EraseValue(body->solids, record);
        EraseValue(body->triggers, record);
    }
    m.scene.RemoveCollider(*record);
    // The collider is off the body's list by now, so the new compound is made without it.
    if (wasSolid) {
        m.scene.RebuildBody(*body);
    }
    collider.record_ = nullptr;
    collider.world_ = nullptr;
    EraseValue(m.colliders, record);
    m.colliderRecords.erase(std::find_if(m.colliderRecords.begin(), m.colliderRecords.end(),
                                         [&](const auto& r) { return r.get() == record; }));
    // Last: the exits may run game code, which finds the world without this collider.
    m.contacts.ColliderLeaving(id);
}

void PhysicsWorld::Rebuild(Collider& collider) {
    ColliderRecord* record = collider.record_;
    if (!record) {
        return;
    }
    if (record->trigger != collider.isTrigger()) {
        // A trigger that turns solid (or back) ends its pairs as if it had left.
        Leave(collider);
        // It comes back under a new id and with its owner looked up afresh; the exits of the old
        // id were handled in Leave.
        Join(collider);
        return;
    }
    Impl& m = *impl_;
    // The owner is kept as it was: this path does not search the hierarchy again.
    BodyRecord* body = record->body;
    if (body) {
        EraseValue(body->solids, record);
        EraseValue(body->triggers, record);
    }
    m.scene.RemoveCollider(*record);
    m.scene.BuildCollider(*record);
    m.AddToOwner(*record);
    // Rebuilt without asking for the child index, because the collider may have become inert or
    // usable again and the compound has to follow either way.
    if (body) {
        m.scene.RebuildBody(*body);
    }
}

void PhysicsWorld::Join(Rigidbody& body) {
    if (body.record_) {
        return;
    }
    Impl& m = *impl_;
    auto record = std::make_unique<BodyRecord>();
    record->rigidbody = &body;
    record->id = m.nextBodyId++;
    body.world_ = this;
    // Set before the walk, because OwnerOf accepts only bodies with a record; without it no
    // collider below would be found to belong here.
    body.record_ = record.get();
    // Colliders below it that now move with it (those of a nearer body stay with that one).
    std::vector<Transform*> open{&body.gameObject().transform()};
    // The walk goes on below nested bodies too, and OwnerOf sorts their colliders out: with this
    // body on the root and a joined one on a child, the colliders under the child stay with the
    // child.
    while (!open.empty()) {
        Transform* t = open.back();
        open.pop_back();
        for (Collider* collider : t->gameObject().GetComponents<Collider>()) {
            if (collider->record_ && Impl::OwnerOf(*collider) == record.get()) {
                BodyRecord* previous = collider->record_->body;
                if (previous) {
                    EraseValue(previous->solids, collider->record_);
                    EraseValue(previous->triggers, collider->record_);
                }
                bool wasSolid = previous && collider->record_->childIndex >= 0;
                m.scene.RemoveCollider(*collider->record_);
                collider->record_->body = record.get();
                m.scene.BuildCollider(*collider->record_);
                m.AddToOwner(*collider->record_);
                if (wasSolid) {
                    m.scene.RebuildBody(*previous);
                }
            }
        }
        for (Transform* child : t->children()) {
            open.push_back(child);
        }
    }
    // Done once for all the colliders gathered above, and also when there were none.
    m.scene.RebuildBody(*record);
    int depth = DepthOf(body.gameObject());
    // Goes in before the first deeper body, so equal depths keep their join order: a new body of
    // depth 1 among depths 0, 1, 1, 2 lands at index 3.
    auto at = std::find_if(m.bodies.begin(), m.bodies.end(),
                           [&](BodyRecord* other) { return DepthOf(other->rigidbody->gameObject()) > depth; });
    m.bodies.insert(at, record.get());
    m.bodyRecords.push_back(std::move(record));
}

void PhysicsWorld::Leave(Rigidbody& body) {
    BodyRecord* record = body.record_;
    if (!record) {
        return;
    }
    Impl& m = *impl_;
    m.scene.RemoveBody(*record);
    body.record_ = nullptr;
    body.world_ = nullptr;
    // A copy, because Rehome erases from both lists while this loop runs. The record itself is
    // freed only at the end, as the carried colliders still point to it.
    std::vector<ColliderRecord*> carried = record->solids;
    carried.insert(carried.end(), record->triggers.begin(), record->triggers.end());
    for (ColliderRecord* collider : carried) {
        // Each collider goes to the next joined body above, or becomes static if there is none.
        // Naming the record as dying keeps Rehome from rebuilding a body that was just removed.
        m.Rehome(*collider, Impl::OwnerOf(*collider->collider, &body), record);
    }
    EraseValue(m.bodies, record);
    m.bodyRecords.erase(
        std::find_if(m.bodyRecords.begin(), m.bodyRecords.end(), [&](const auto& r) { return r.get() == record; }));
}

// A body that has not joined needs nothing here, since Join builds it from the settings it has by
// then.
void PhysicsWorld::Refresh(Rigidbody& body) {
    if (body.record_) {
        impl_->scene.RebuildBody(*body.record_);
    }
}

void PhysicsWorld::Join(RailConsist& consist) {
    if (consist.world_ == this) {
        return;
    }
    consist.world_ = this;
    impl_->consists.push_back(&consist);
    // The consist's world is already set, so each rebuild finds its body to be part of a joined
    // consist. Bodies that have been destroyed give null and are skipped.
    for (const RailConsist::Attachment& attachment : consist.attachments_) {
        if (Rigidbody* body = attachment.body.Get()) {
            Refresh(*body);
        }
    }
}

void PhysicsWorld::Leave(RailConsist& consist) {
    if (consist.world_ != this) {
        return;
    }
    EraseValue(impl_->consists, &consist);
    // Cleared before the refresh, so that the rebuilt bodies no longer count as moved by a consist
    // in this world.
    consist.world_ = nullptr;
    // Its bodies are ordinary bodies again until it comes back.
    for (const RailConsist::Attachment& attachment : consist.attachments_) {
        if (Rigidbody* body = attachment.body.Get()) {
            Refresh(*body);
        }
    }
}

void PhysicsWorld::Join(RailPiece& piece) {
    impl_->rails.Add(piece);
    for (Collider* collider : piece.gameObject().GetComponents<Collider>()) {
        if (collider->record_) {
            collider->record_->rail = true;
        }
    }
}

void PhysicsWorld::Leave(RailPiece& piece) {
    impl_->rails.Remove(piece);
}

} // namespace cr
