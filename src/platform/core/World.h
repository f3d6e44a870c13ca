#pragma once
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/TimerQueue.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace cr {

// Everything live in the game: the objects of the active scene, of a scene being built and of
// the persistent set, their components in creation order, and the timers and routines they own.
// One World is current at a time (the engine's; tests make their own). The frame phases are
// called by the main loop in the order Engine::RunFrame states.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The current world; contract error when there is none.
    static World& Current();
    static bool HasCurrent();

    // Creates a root object in `scene` (the active scene by default).
    GameObject& CreateObject(std::string name);
    GameObject& CreateObject(std::string name, Scene& scene);
    // Destruction happens at the end of the frame; handles read null from then on.
    void Destroy(GameObject& object);
    void Destroy(Component& component);

    // The first active object with this name in the active or the persistent scene, or null.
    GameObject* Find(std::string_view name) const;
    // Every such object with this name, in creation order.
    std::vector<GameObject*> FindAll(std::string_view name) const;
    // Every active object with this tag, in creation order.
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;

    // --- frame phases ---
    void RunStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunTimersAndRoutines();
    void RunLateUpdate();
    void RunOnGUI();
    // Deferred destruction, then any scene change that was asked for.
    void EndOfFrame();

    TimerQueue& timers() { return timers_; }
    RoutineScheduler& routines() { return routines_; }
    SceneLoader& scenes() { return scenes_; }
    const SceneLoader& scenes() const { return scenes_; }

    // Calls `fn` for each component of `object` that receives hooks now (enabled, on an active
    // object, not being destroyed), in creation order. Used to deliver physics callbacks.
    template <class Fn>
    static void ForEachLiveComponent(GameObject& object, Fn&& fn) {
        for (std::size_t i = 0; i < object.components_.size(); ++i) {
            Component* component = object.components_[i].get();
            if (component->live_ && !component->destroying_) {
                fn(*component);
            }
        }
    }

    std::size_t objectCount() const { return objects_.size(); }

    // Grows by one whenever, in any world, an object is created, shown or hidden by its own
    // active flag, given another parent, or gains or loses a component. A reader that sees the
    // same number twice knows the shape of every object tree is as it was (positions aside).
    static std::uint64_t hierarchyRevision() { return hierarchyRevision_; }
    // Called by the core where one of those changes happens.
    static void NoteHierarchyChanged() { ++hierarchyRevision_; }

    // This world's lists of components by kind (lights, renderers, environments).
    ComponentRegistry& registry() { return registry_; }
    const ComponentRegistry& registry() const { return registry_; }

private:
    // An object Find and FindAll return: alive, active, in a live scene, and called `name`.
    bool IsFindable(const GameObject& object, std::string_view name) const;
    // Keeps byName_ in step with a rename (GameObject::SetName).
    void Renamed(GameObject& object, const std::string& previous);
    // Takes the object off the list of `name`.
    void Unlist(const GameObject& object, std::string_view name);
    // The objects not yet freed that are called `name`, in creation order; null when none.
    const std::vector<GameObject*>* Named(std::string_view name) const;
    friend class GameObject;
    friend class Component;
    friend class SceneLoader;

    void OnComponentAttached(Component& component);
    void SetComponentEnabled(Component& component, bool enabled);
    void ApplyActivity(GameObject& root, bool active);
    void ActivateDormantScene(Scene& scene);
    void Enable(Component& component);
    void Disable(Component& component);
    void DestroyNow(GameObject& object);
    void DestroyNow(Component& component);
    // Destroys every object of `scene` at once (scene unload).
    void DestroySceneObjects(const Scene& scene);
    void MoveToScene(GameObject& root, Scene& scene);
    void ProcessPendingDestroys();
    void Compact();

    // Calls `fn` on every running component (enabled on an active object, started, not being
    // destroyed) whose class declares `hook`, in creation order. A component that starts running
    // during the pass is called in it when it was created after the one being called, as if the
    // pass walked every component.
    template <class Fn>
    void ForEachRunning(FrameHook hook, Fn&& fn) {
        RunningList& list = running_[static_cast<std::size_t>(hook)];
        const std::size_t outer = list.cursor;
        for (list.cursor = 0; list.cursor < list.entries.size(); ++list.cursor) {
            Component* component = list.entries[list.cursor].component.Get();
            if (component && component->live_ && component->started_ && !component->destroying_) {
                fn(*component);
            }
        }
        list.cursor = outer;
    }
    // Lists a component that has just become able to run (enabled once started, or started).
    void JoinRunning(Component& component);
    // Drops the listed components that no longer run (disabled, inactive or destroyed).
    void PruneRunning();

    World* previous_; // the world that was current before this one
    static inline std::uint64_t hierarchyRevision_ = 0;
    // Before the objects, so that it outlives every component that leaves it.
    ComponentRegistry registry_;
    std::vector<std::unique_ptr<GameObject>> objects_; // creation order; dead ones freed at compaction
    // The same objects by name, each list in creation order, so that a look-up by name reads only
    // the objects of that name.
    std::map<std::string, std::vector<GameObject*>, std::less<>> byName_;
    std::vector<Ref<Component>> components_; // creation order; null once destroyed
    std::vector<Ref<Component>> pendingStarts_;
    // For each frame hook, the running components whose class declares it, in creation order: a
    // small part of all components once a scene holds the roots of levels that are not played,
    // and data-only components.
    struct RunningEntry {
        std::uint64_t order; // the component's creation index
        Ref<Component> component;
    };
    static constexpr std::size_t kNotIterating = static_cast<std::size_t>(-1);
    struct RunningList {
        std::vector<RunningEntry> entries;
        std::size_t cursor = kNotIterating; // the entry being called during a pass
    };
    std::array<RunningList, kFrameHookCount> running_;
    // Set when a component was disabled or destroyed: only then can a listed one have stopped.
    bool runningMayHaveStopped_ = false;
    std::vector<Ref<GameObject>> pendingObjectDestroys_;
    std::vector<Ref<Component>> pendingComponentDestroys_;
    std::uint64_t nextCreationIndex_ = 1;
    bool needsCompaction_ = false;
    TimerQueue timers_;
    RoutineScheduler routines_;
    SceneLoader scenes_;
};

} // namespace cr
