#pragma once
#include "platform/core/Math.h"

#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

namespace cr {
class Collider;
class GameObject;
class Rigidbody;
} // namespace cr

namespace cr::physics {

struct ColliderRecord;

// A contact as the physics world found it, seen from collider a.
struct RawContact {
    Vector3 point{0, 0, 0};
    Vector3 normal{0, 1, 0}; // from b toward a
    float separation = 0;
};

// Which pairs of colliders touch or overlap, step by step, and the callbacks that follow:
// OnTriggerEnter / OnTriggerExit once per trigger pair, OnCollisionEnter once per new solid pair.
//
// Each step the physics world reports every pair it sees (Observe), then Deliver compares with
// the pairs of the step before: exits first, then enters and collisions, each group in the
// order of the pairs' collider ids. A collider that leaves the world ends its pairs at once
// (ColliderLeaving): its trigger exits run while it still exists. Callbacks may enable, disable
// or add colliders and bodies; events of pairs ended meanwhile are dropped, and exits that a
// callback causes run right after the callback that caused them.
class ContactTracker {
public:
    void Observe(ColliderRecord& a, ColliderRecord& b, bool trigger, const RawContact* contacts, std::size_t count,
                 const Vector3& relativeVelocity);
    void Deliver();
    void ColliderLeaving(std::uint32_t id);

    std::size_t pairCount() const { return pairs_.size(); }

private:
    struct Side {
        Collider* collider = nullptr;
        GameObject* object = nullptr;     // the collider's object
        GameObject* bodyObject = nullptr; // the body's object when it is another one, else null
        Rigidbody* body = nullptr;
        std::uint32_t id = 0;
    };
    struct Observation {
        Side a, b;
        bool trigger = false;
        std::vector<RawContact> contacts; // solid pairs only: a trigger reports no points
        Vector3 relativeVelocity{0, 0, 0};
        std::uint64_t key = 0;
        bool dropped = false; // one of its colliders left before the step's delivery
    };
    struct Pair {
        bool trigger = false;
        bool announced = false; // the enter or collision has been delivered
        std::uint64_t seenInStep = 0;
        Side a, b;
    };
    enum class EventKind { Enter, Exit, Collision };
    struct Event {
        EventKind kind = EventKind::Enter;
        std::uint64_t key = 0;
        Observation data;
        bool done = false;
    };

    static std::uint64_t KeyOf(std::uint32_t a, std::uint32_t b);
    static Side SideOf(const ColliderRecord& record);
    // Forgets the pairs of `keys` (sorting them), adding an exit event to `exits` for each
    // announced trigger pair.
    void EndPairs(std::vector<std::uint64_t>& keys, std::vector<Event>& exits);
    void RunPending();
    void Dispatch(Event& event);
    static void DeliverTrigger(const Side& to, const Side& other, bool enter);
    static void DeliverCollision(const Side& to, const Side& other, const Observation& data, bool flip);

    std::unordered_map<std::uint64_t, Pair> pairs_;
    // The sightings of the coming step, observations_[0, used_); the slots stay for their room.
    std::vector<Observation> observations_;
    std::size_t used_ = 0;
    // Deliver's scratch lists, kept for their room: sightings in key order, one per pair, ended pairs.
    std::vector<std::size_t> order_;
    std::vector<Observation*> current_;
    std::vector<std::uint64_t> ended_;
    std::vector<Event> pending_;
    std::size_t cursor_ = 0;
    bool delivering_ = false;
    std::uint64_t step_ = 0;
};

} // namespace cr::physics
