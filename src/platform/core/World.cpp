/*
 * Owns the game objects and takes their components through Awake, OnEnable, Start, the frame
 * hooks, OnDisable and OnDestroy. Attaching, enabling and activity changes lead to Enable, which
 * queues a component for its first Start; RunStarts then enters it in one list per frame hook it
 * has, sorted by creation index. Destroy only marks and queues. EndOfFrame carries the destroys
 * out, prunes the hook lists and frees dead objects in Compact, in that order. Hooks can call back
 * into these methods, so state flags are set before a hook and tested again after it.
 */
#include "platform/core/World.h"

#include <algorithm>
#include <cassert>

namespace cr {
namespace {
World* gCurrent = nullptr;
} // namespace

// Worlds nest: the new one becomes current and its destructor puts the previous one back, so they
// must end in the reverse order of their creation.
World::World() : previous_(gCurrent), scenes_(*this) {
    gCurrent = this;
}

World::~World() {
    // Scenes end as in an unload: every component gets OnDisable and OnDestroy.
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        // OnDestroy may create objects and make objects_ reallocate, hence the loop by index. This
        // reference stays valid, since the vector holds pointers.
        GameObject& object = *objects_[i];
        if (object.life_->alive && !object.transform().parent()) {
            DestroyNow(object);
        }
    }
    // The name lists hold raw pointers into objects_, so they go first.
    byName_.clear();
    objects_.clear();
    // Restored last, so that the hooks run above still find this world through Current().
    gCurrent = previous_;
}

World& World::Current() {
    assert(gCurrent && "World::Current: no world exists");
    return *gCurrent;
}

bool World::HasCurrent() {
    return gCurrent != nullptr;
}

GameObject& World::CreateObject(std::string name) {
    return CreateObject(std::move(name), scenes_.activeScene());
}

GameObject& World::CreateObject(std::string name, Scene& scene) {
    auto object = std::make_unique<GameObject>(*this, scene, std::move(name));
    object->creationIndex_ = nextCreationIndex_++;
    NoteHierarchyChanged();
    byName_[object->name()].push_back(object.get()); // the newest: last in creation order
    objects_.push_back(std::move(object));
    return *objects_.back();
}

void World::Destroy(GameObject& object) {
    if (object.destroying_) {
        return;
    }
    // The mark makes a second Destroy in the same frame do nothing.
    object.destroying_ = true;
    pendingObjectDestroys_.push_back(object.SelfRef());
}

void World::Destroy(Component& component) {
    if (component.destroying_) {
        return;
    }
    component.destroying_ = true;
    runningMayHaveStopped_ = true;
    pendingComponentDestroys_.push_back(component.SelfRef());
}

GameObject* World::Find(std::string_view name) const {
    if (const std::vector<GameObject*>* named = Named(name)) {
        // The lists are in creation order, so the oldest findable object wins among equal names.
        for (GameObject* object : *named) {
            if (IsFindable(*object, name)) {
                return object;
            }
        }
    }
    return nullptr;
}

std::vector<GameObject*> World::FindAll(std::string_view name) const {
    std::vector<GameObject*> found;
    if (const std::vector<GameObject*>* named = Named(name)) {
        for (GameObject* object : *named) {
            if (IsFindable(*object, name)) {
                found.push_back(object);
            }
        }
    }
    return found;
}

const std::vector<GameObject*>* World::Named(std::string_view name) const {
    auto at = byName_.find(name);
    return at == byName_.end() ? nullptr : &at->second;
}

// The name is passed separately because Renamed needs the old one, which the object no longer has.
// An emptied list is removed, so byName_ does not collect names out of use.
void World::Unlist(const GameObject& object, std::string_view name) {
    if (auto at = byName_.find(name); at != byName_.end()) {
        std::vector<GameObject*>& named = at->second;
        named.erase(std::remove(named.begin(), named.end(), &object), named.end());
        if (named.empty()) {
            byName_.erase(at);
        }
    }
}

void World::Renamed(GameObject& object, const std::string& previous) {
    Unlist(object, previous);
    std::vector<GameObject*>& named = byName_[object.name()];
    // Expects the object to carry its new name already. It takes its place by age: index 5 goes
    // between 3 and 9, which keeps Find's answer independent of when the rename happened.
    named.insert(std::upper_bound(
                     named.begin(), named.end(), &object,
                     [](const GameObject* a, const GameObject* b) { return a->creationIndex_ < b->creationIndex_; }),
                 &object);
}

bool World::IsFindable(const GameObject& object, std::string_view name) const {
    // Destroy leaves life_->alive set, so a queued object passes that test until DestroyNow clears
    // it. From then until Compact the dead object is still listed, and the test hides it.
    return object.name() == name && object.life_->alive && scenes_.IsLive(object.scene()) && object.activeInHierarchy();
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> found;
    // There is no index for tags: this walks all objects, in creation order.
    for (const auto& object : objects_) {
        if (object->tag() == tag && object->life_->alive && scenes_.IsLive(object->scene()) &&
            object->activeInHierarchy()) {
            found.push_back(object.get());
        }
    }
    return found;
}

void World::OnComponentAttached(Component& component) {
    component.creationIndex_ = nextCreationIndex_++;
    NoteHierarchyChanged();
    components_.push_back(component.SelfRef());
    GameObject& object = component.gameObject();
    // No hook runs yet for a dormant scene or an inactive object; ApplyActivity makes up for Awake
    // and OnEnable when the object becomes active.
    if (object.scene().dormant() || !object.activeInHierarchy()) {
        return;
    }
    component.awoken_ = true;
    component.Awake();
    // Awake may have disabled or destroyed the component or deactivated its object, so the
    // conditions are tested afresh.
    if (component.enabled_ && !component.destroying_ && object.activeInHierarchy()) {
        Enable(component);
    }
}

void World::SetComponentEnabled(Component& component, bool enabled) {
    if (component.enabled_ == enabled) {
        return;
    }
    component.enabled_ = enabled;
    GameObject& object = component.gameObject();
    if (!enabled) {
        if (component.live_) {
            Disable(component);
        }
        return;
    }
    if (object.scene().dormant() || !object.activeInHierarchy() || component.destroying_) {
        return;
    }
    if (!component.awoken_) {
        component.awoken_ = true;
        component.Awake();
    }
    // Awake may have disabled the component again, or already enabled it by a nested call.
    if (component.enabled_ && !component.live_) {
        Enable(component);
    }
}

void World::Enable(Component& component) {
    // Set before the hook, so that an OnEnable which disables its own component reaches Disable
    // and gets its OnDisable.
    component.live_ = true;
    component.OnEnable();
    if (!component.started_) {
        // Disabling and enabling before RunStarts queues the component twice; started_ lets just
        // one entry call Start.
        pendingStarts_.push_back(component.SelfRef());
    } else if (component.live_) {
        JoinRunning(component);
    }
}

void World::JoinRunning(Component& component) {
    // inRunning_ stays set while a disabled component waits for PruneRunning, so one enabled again
    // in the same frame keeps its place and is not inserted twice.
    if (component.inRunning_ || component.frameHooks_ == 0) {
        return;
    }
    component.inRunning_ = true;
    for (std::size_t hook = 0; hook < kFrameHookCount; ++hook) {
        if ((component.frameHooks_ & FrameHookBit(static_cast<FrameHook>(hook))) == 0) {
            continue;
        }
        RunningList& list = running_[hook];
        auto at = std::upper_bound(list.entries.begin(), list.entries.end(), component.creationIndex_,
                                   [](std::uint64_t order, const RunningEntry& entry) { return order < entry.order; });
        const auto position = static_cast<std::size_t>(at - list.entries.begin());
        list.entries.insert(at, RunningEntry{component.creationIndex_, component.SelfRef()});
        // Inserted before (or at) the entry being called: that entry moved one place on.
        if (list.cursor != kNotIterating && position <= list.cursor) {
            // With the cursor at 2, an insert at 1 pushes the entry being called to 3, and the
            // cursor follows. An insert at 3 lies ahead and leaves the cursor alone.
            ++list.cursor;
        }
    }
}

void World::PruneRunning() {
    if (!runningMayHaveStopped_) {
        return; // nothing was disabled or destroyed this frame: every listed component still runs
    }
    // The erasing below does not adjust list.cursor, so this must not run during a pass over a
    // hook list; EndOfFrame calls it after the destroys.
    runningMayHaveStopped_ = false;
    for (RunningList& list : running_) {
        list.entries.erase(std::remove_if(list.entries.begin(), list.entries.end(),
                                          [](const RunningEntry& entry) {
                                              Component* component = entry.component.Get();
                                              if (component && component->live_ && !component->destroying_) {
                                                  return false;
                                              }
                                              if (component) {
                                                  // Lets JoinRunning insert it again later. The same
                                                  // test is applied to each list, so the component
                                                  // leaves them all in this one call.
                                                  component->inRunning_ = false;
                                              }
                                              return true;
                                          }),
                           list.entries.end());
    }
}

void World::Disable(Component& component) {
    // Cleared before the hook, so an OnDisable that deactivates the object does not bring the
    // component here a second time.
    component.live_ = false;
    runningMayHaveStopped_ = true;
    // TimerQueue drops entries whose epoch differs from their owner's, so timers set before this
    // point stay cancelled even if the component is soon enabled again.
    ++component.epoch_;
    component.OnDisable();
}

void World::ApplyActivity(GameObject& root, bool active) {
    if (root.scene().dormant()) {
        return;
    }
    // Components of one object first, then its children, each only while the change still holds
    // (a hook may switch things back).
    std::vector<Component*> components;
    // Copied because a hook may attach components and change the vector. The raw pointers hold
    // across a hook's Destroy call, since that only queues.
    for (auto& component : root.components_) {
        components.push_back(component.get());
    }
    for (Component* component : components) {
        // The caller must have made the change already: if the object's state is not `active`,
        // nothing happens here.
        if (root.activeInHierarchy() != active) {
            return;
        }
        if (active) {
            if (!component->awoken_) {
                component->awoken_ = true;
                component->Awake();
            }
            if (component->enabled_ && !component->live_ && !component->destroying_ && root.activeInHierarchy()) {
                Enable(*component);
            }
        } else if (component->live_) {
            Disable(*component);
        }
    }
    // Copied as handles: a hook may reparent or destroy children, and one that has left this
    // parent by its turn is skipped.
    std::vector<Ref<GameObject>> children;
    for (Transform* child : root.transform().children()) {
        children.push_back(child->gameObject().SelfRef());
    }
    for (const Ref<GameObject>& child : children) {
        // An inactive child was and stays inactive in the hierarchy: its subtree is unaffected.
        if (GameObject* c = child.Get(); c && c->activeSelf() && c->transform().parent() == &root.transform()) {
            ApplyActivity(*c, active);
        }
    }
}

void World::ActivateDormantScene(Scene& scene) {
    // Roots are gathered first, because the hooks may create objects and grow objects_. The scene
    // must no longer be dormant, or ApplyActivity returns at once.
    std::vector<Ref<GameObject>> roots;
    for (auto& object : objects_) {
        if (!object->destroying_ && &object->scene() == &scene && !object->transform().parent()) {
            roots.push_back(object->SelfRef());
        }
    }
    for (const Ref<GameObject>& root : roots) {
        if (GameObject* object = root.Get(); object && object->activeInHierarchy() && !object->destroying_) {
            ApplyActivity(*object, true);
        }
    }
}

void World::RunStarts() {
    // Index loop: a Start may enable more components, which join the list.
    for (std::size_t i = 0; i < pendingStarts_.size(); ++i) {
        Component* component = pendingStarts_[i].Get();
        // A component disabled before its Start loses its entry here; Enable queues it again
        // later, as started_ is still false.
        if (component && component->live_ && !component->started_ && !component->destroying_) {
            component->started_ = true;
            // Joined before Start, so a component that disables itself in Start stays listed until
            // PruneRunning, with live_ false.
            JoinRunning(*component);
            component->Start();
        }
    }
    pendingStarts_.clear();
}

void World::RunFixedUpdate() {
    ForEachRunning(FrameHook::FixedUpdate, [](Component& c) { c.FixedUpdate(); });
}

void World::RunUpdate() {
    ForEachRunning(FrameHook::Update, [](Component& c) { c.Update(); });
}

void World::RunTimersAndRoutines() {
    timers_.RunDue();
    routines_.RunDue();
}

void World::RunLateUpdate() {
    ForEachRunning(FrameHook::LateUpdate, [](Component& c) { c.LateUpdate(); });
}

void World::RunOnGUI() {
    ForEachRunning(FrameHook::OnGUI, [](Component& c) { c.OnGUI(); });
}

void World::DestroyNow(Component& component) {
    component.destroying_ = true;
    NoteHierarchyChanged();
    runningMayHaveStopped_ = true;
    if (component.live_) {
        Disable(component);
    }
    // A component that never had Awake gets no OnDestroy either.
    if (component.awoken_) {
        component.OnDestroy();
    }
    // Handles are turned off before the memory goes.
    component.life_->alive = false;
    needsCompaction_ = true;
    GameObject& object = component.gameObject();
    auto& owned = object.components_;
    // Frees the component, so nothing below may touch it; the reference to its object was taken
    // above for that reason.
    owned.erase(std::remove_if(owned.begin(), owned.end(),
                               [&](const std::unique_ptr<Component>& c) { return c.get() == &component; }),
                owned.end());
    object.ForgetFoundComponents(); // `component` is gone from here on
}

void World::DestroyNow(GameObject& object) {
    object.destroying_ = true;
    // Children first, so that a parent's OnDestroy sees its children already gone.
    while (!object.transform().children().empty()) {
        // The nested call detaches the child from this list, which is what ends the loop. The
        // newest attached child goes first.
        DestroyNow(object.transform().children().back()->gameObject());
    }
    while (!object.components_.empty()) {
        DestroyNow(*object.components_.back());
    }
    if (Transform* parent = object.transform().parent()) {
        parent->DetachChild(&object.transform());
        // parent_ is written directly here, without SetParent, so Moved has to be called by hand.
        object.transform().parent_ = nullptr;
        object.transform().Moved();
    }
    // The memory goes at the next compaction; handles read null from now on.
    object.life_->alive = false;
    needsCompaction_ = true;
}

void World::DestroySceneObjects(const Scene& scene) {
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        GameObject& object = *objects_[i];
        if (object.life_->alive && &object.scene() == &scene && !object.transform().parent()) {
            DestroyNow(object);
        }
    }
    // Memory is freed at once and not at the end of the frame: references to the scene's objects
    // are invalid after this call.
    Compact();
}

void World::MoveToScene(GameObject& root, Scene& scene) {
    // Changes the scene of the whole subtree and nothing else: no hook runs, even when one of the
    // two scenes is dormant.
    root.scene_ = &scene;
    for (Transform* child : root.transform().children()) {
        MoveToScene(child->gameObject(), scene);
    }
}

void World::ProcessPendingDestroys() {
    // OnDestroy may destroy more; keep going until nothing is left.
    while (!pendingComponentDestroys_.empty() || !pendingObjectDestroys_.empty()) {
        // The batch is moved out, so a Destroy made by a hook goes into the member list for the
        // next round and does not disturb this loop.
        auto components = std::move(pendingComponentDestroys_);
        // A moved-from vector has an unspecified state; clear makes it surely empty.
        pendingComponentDestroys_.clear();
        for (const Ref<Component>& ref : components) {
            // Null when an earlier destroy of this round already took the component.
            if (Component* component = ref.Get()) {
                DestroyNow(*component);
            }
        }
        auto objects = std::move(pendingObjectDestroys_);
        pendingObjectDestroys_.clear();
        for (const Ref<GameObject>& ref : objects) {
            if (GameObject* object = ref.Get()) {
                DestroyNow(*object);
            }
        }
    }
}

void World::Compact() {
    if (!needsCompaction_) {
        return;
    }
    components_.erase(
        std::remove_if(components_.begin(), components_.end(), [](const Ref<Component>& c) { return !c; }),
        components_.end());
    // Dead objects leave the name lists before their memory is freed below, or byName_ would keep
    // dangling pointers.
    for (const auto& object : objects_) {
        if (!object->life_->alive) {
            Unlist(*object, object->name());
        }
    }
    objects_.erase(std::remove_if(objects_.begin(), objects_.end(),
                                  [](const std::unique_ptr<GameObject>& o) { return !o->life_->alive; }),
                   objects_.end());
    needsCompaction_ = false;
}

void World::EndOfFrame() {
    ProcessPendingDestroys();
    // After the destroys, so that components they stopped leave the lists in this same frame.
    PruneRunning();
    Compact();
    // The Compact after this picks up what the scene changes left dead, and returns at its first
    // test when there is nothing.
    scenes_.ApplyPendingChanges();
    Compact();
}

} // namespace cr
