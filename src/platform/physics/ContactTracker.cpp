/*
 * Turns each step's sightings of collider pairs into one-time start and exit callbacks. Observe
 * fills reusable slots; Deliver merges them by pair key, compares them with the pairs remembered
 * in pairs_, and queues events that RunPending hands one at a time to Dispatch. ColliderLeaving
 * may cut in between steps or from inside a callback, so it edits the same queue, pair table and
 * slots. A step's sightings must all be reported before Deliver, which treats a remembered pair
 * without a sighting as ended.
 */
#include "platform/physics/ContactTracker.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsRecords.h"
#include "platform/physics/Rigidbody.h"

#include <algorithm>

namespace cr::physics {

// Gives one key per unordered pair, with the lower id in the high half: (7, 3) and (3, 7) both
// give 3 * 2^32 + 7. Sorting by key therefore orders pairs by lower id, then by higher.
std::uint64_t ContactTracker::KeyOf(std::uint32_t a, std::uint32_t b) {
    if (a > b) {
        std::swap(a, b);
    }
    return (static_cast<std::uint64_t>(a) << 32) | b;
}

ContactTracker::Side ContactTracker::SideOf(const ColliderRecord& record) {
    Side side;
    side.collider = record.collider;
    side.object = &record.collider->gameObject();
    side.id = record.id;
    if (record.body) {
        side.body = record.body->rigidbody;
        GameObject* bodyObject = &side.body->gameObject();
        // Left null when collider and body share an object, so that its components do not get each
        // callback twice.
        side.bodyObject = bodyObject != side.object ? bodyObject : nullptr;
    }
    return side;
}

void ContactTracker::Observe(ColliderRecord& a, ColliderRecord& b, bool trigger, const RawContact* contacts,
                             std::size_t count, const Vector3& relativeVelocity) {
    // Keep a as the lower id, so a pair reads the same whichever way it was found.
    bool flip = a.id > b.id;
    ColliderRecord& first = flip ? b : a;
    ColliderRecord& second = flip ? a : b;
    // A slot of its own for each sighting (slots are reused step after step, so a level that has
    // run a while allocates nothing here); Deliver merges the sightings of one pair.
    if (used_ == observations_.size()) {
        observations_.emplace_back();
    }
    Observation& seen = observations_[used_++];
    seen.key = KeyOf(first.id, second.id);
    seen.dropped = false;
    seen.a = SideOf(first);
    seen.b = SideOf(second);
    seen.trigger = trigger;
    // The velocity is the first side's minus the second's, so swapping the sides reverses it, as
    // it does the normals below.
    seen.relativeVelocity = flip ? -relativeVelocity : relativeVelocity;
    seen.contacts.clear();
    if (trigger) {
        return; // enters and exits carry no contact points
    }
    for (std::size_t i = 0; i < count; ++i) {
        RawContact contact = contacts[i];
        if (flip) {
            contact.normal = -contact.normal;
        }
        seen.contacts.push_back(contact);
    }
}

void ContactTracker::Deliver() {
    ++step_;
    // This step's pairs in key order; a pair seen more than once (several manifolds) reads as
    // its first sighting, with the contact points of all of them in the order they came.
    std::vector<std::size_t>& order = order_;
    order.clear();
    for (std::size_t i = 0; i < used_; ++i) {
        if (!observations_[i].dropped) {
            order.push_back(i);
        }
    }
    // Stable, so sightings with equal keys stay in the order reported and the first supplies the
    // sides, trigger flag and velocity.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t one, std::size_t other) {
        return observations_[one].key < observations_[other].key;
    });
    std::vector<Observation*>& current = current_;
    current.clear();
    for (std::size_t i : order) {
        Observation& sighting = observations_[i];
        if (!current.empty() && current.back()->key == sighting.key) {
            std::vector<RawContact>& into = current.back()->contacts;
            into.insert(into.end(), sighting.contacts.begin(), sighting.contacts.end());
        } else {
            // This points into observations_, which must not grow until the loop over `current` is
            // done.
            current.push_back(&sighting);
        }
    }

    std::vector<Event> starts;
    for (Observation* observation : current) {
        Observation& seen = *observation;
        const std::uint64_t key = seen.key;
        auto [it, added] = pairs_.try_emplace(key);
        Pair& pair = it->second;
        // Marks the pair as still present; pairs left with an older stamp are collected as ended
        // below.
        pair.seenInStep = step_;
        pair.a = seen.a; // fresh: a collider may have changed bodies since the pair began
        pair.b = seen.b;
        if (added) {
            pair.trigger = seen.trigger;
            Event event;
            event.kind = seen.trigger ? EventKind::Enter : EventKind::Collision;
            event.key = key;
            event.data = seen;
            starts.push_back(std::move(event));
        }
    }

    std::vector<std::uint64_t>& ended = ended_;
    ended.clear();
    for (const auto& [key, pair] : pairs_) {
        if (pair.seenInStep != step_) {
            ended.push_back(key);
        }
    }
    // The starts hold copies, so the slots can be released before callbacks run; a ColliderLeaving
    // called from one then finds no sightings to drop.
    used_ = 0;
    EndPairs(ended, pending_);
    for (Event& event : starts) {
        pending_.push_back(std::move(event));
    }
    RunPending();
}

void ContactTracker::ColliderLeaving(std::uint32_t id) {
    // Enters and collisions not yet delivered are dropped: the pair ended before anyone heard of it.
    for (std::size_t i = cursor_; i < pending_.size(); ++i) {
        Event& event = pending_[i];
        if (!event.done && event.kind != EventKind::Exit && (event.data.a.id == id || event.data.b.id == id)) {
            event.done = true;
        }
    }
    std::vector<std::uint64_t> ended;
    for (const auto& [key, pair] : pairs_) {
        if (pair.a.id == id || pair.b.id == id) {
            ended.push_back(key);
        }
    }
    std::vector<Event> exits;
    EndPairs(ended, exits);
    // Without this, a sighting reported earlier in the step would make Deliver start the pair
    // again for a collider that has left.
    for (std::size_t i = 0; i < used_; ++i) {
        Observation& seen = observations_[i];
        if (seen.a.id == id || seen.b.id == id) {
            seen.dropped = true;
        }
    }
    if (exits.empty()) {
        return;
    }
    // Right after the event being delivered now, if any; at once otherwise.
    std::size_t at = delivering_ ? std::min(cursor_ + 1, pending_.size()) : pending_.size();
    // With cursor_ at 2 in a queue of 6, the exits go in from index 3 and the waiting events move
    // back behind them.
    pending_.insert(pending_.begin() + static_cast<std::ptrdiff_t>(at), std::make_move_iterator(exits.begin()),
                    std::make_move_iterator(exits.end()));
    if (!delivering_) {
        RunPending();
    }
}

void ContactTracker::EndPairs(std::vector<std::uint64_t>& keys, std::vector<Event>& exits) {
    // In key order, so that exits come out the same way every run.
    std::sort(keys.begin(), keys.end());
    for (std::uint64_t key : keys) {
        auto it = pairs_.find(key);
        // Solid pairs have no exit callback, and a trigger pair whose enter was not dispatched
        // ends silently. Each key must be in pairs_; the callers ensure this by collecting keys
        // from it.
        if (it->second.trigger && it->second.announced) {
            Event event;
            event.kind = EventKind::Exit;
            event.key = key;
            event.data.a = it->second.a;
            event.data.b = it->second.b;
            event.data.trigger = true;
            exits.push_back(std::move(event));
        }
        pairs_.erase(it);
    }
}

void ContactTracker::RunPending() {
    delivering_ = true;
    // The size is read again on each pass because a callback can insert events. Meanwhile
    // delivering_ makes a nested ColliderLeaving add to this queue instead of starting a second
    // run.
    for (cursor_ = 0; cursor_ < pending_.size(); ++cursor_) {
        if (pending_[cursor_].done) {
            continue;
        }
        pending_[cursor_].done = true;
        // Dispatch may insert events: work on a copy of this one.
        Event event = pending_[cursor_];
        Dispatch(event);
    }
    pending_.clear();
    cursor_ = 0;
    delivering_ = false;
}

void ContactTracker::Dispatch(Event& event) {
    // A start is skipped if an earlier callback ended its pair. Exits need no lookup, since
    // EndPairs erased the pair when it made them.
    if (event.kind != EventKind::Exit) {
        auto it = pairs_.find(event.key);
        if (it == pairs_.end() || it->second.announced) {
            return;
        }
        // Set before the callbacks, so that if one of them makes a collider leave, EndPairs still
        // produces the exit that answers this enter.
        it->second.announced = true;
    }
    const Side& a = event.data.a;
    const Side& b = event.data.b;
    switch (event.kind) {
    case EventKind::Enter:
    case EventKind::Exit:
        DeliverTrigger(a, b, event.kind == EventKind::Enter);
        DeliverTrigger(b, a, event.kind == EventKind::Enter);
        break;
    case EventKind::Collision:
        DeliverCollision(a, b, event.data, false);
        DeliverCollision(b, a, event.data, true);
        break;
    }
}

void ContactTracker::DeliverTrigger(const Side& to, const Side& other, bool enter) {
    auto call = [&](Component& component) {
        if (enter) {
            component.OnTriggerEnter(*other.collider);
        } else {
            component.OnTriggerExit(*other.collider);
        }
    };
    World::ForEachLiveComponent(*to.object, call);
    // A body on another object hears the event too, after the collider's own object.
    if (to.bodyObject) {
        World::ForEachLiveComponent(*to.bodyObject, call);
    }
}

void ContactTracker::DeliverCollision(const Side& to, const Side& other, const Observation& data, bool flip) {
    Collision collision;
    collision.collider = other.collider;
    collision.rigidbody = other.body;
    // Stored from a's side: (3, 0, 0) reaches a as it is and b as (-3, 0, 0). The normals follow
    // the same rule; separation has no direction and stays as it is.
    collision.relativeVelocity = flip ? -data.relativeVelocity : data.relativeVelocity;
    collision.contacts.reserve(data.contacts.size());
    for (const RawContact& raw : data.contacts) {
        ContactPoint contact;
        contact.point = raw.point;
        contact.normal = flip ? -raw.normal : raw.normal;
        contact.separation = raw.separation;
        contact.thisCollider = to.collider;
        contact.otherCollider = other.collider;
        collision.contacts.push_back(contact);
    }
    auto call = [&](Component& component) { component.OnCollisionEnter(collision); };
    World::ForEachLiveComponent(*to.object, call);
    if (to.bodyObject) {
        World::ForEachLiveComponent(*to.bodyObject, call);
    }
}

} // namespace cr::physics
