#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace cr {

class Scene;
class World;

// A named thing in a scene: a tag, a layer (0 … 31), an active flag, a place in the hierarchy,
// a Transform and components. Objects are created by a World (Scene::CreateObject) and owned by
// it; keep a Ref<GameObject> across frames, never the reference itself.
class GameObject {
public:
    GameObject(World& world, Scene& scene, std::string name);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    const std::string& name() const { return name_; }
    void SetName(std::string name);
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    int layer() const { return layer_; }
    void SetLayer(int layer);
    // Scenery that never moves, which the renderer may batch; default false. Game code clears
    // it on objects it is about to change.
    bool isStatic() const { return isStatic_; }
    void SetStatic(bool value) { isStatic_ = value; }

    bool activeSelf() const { return activeSelf_; }
    // False when this object or any ancestor is inactive.
    bool activeInHierarchy() const;
    // Activating runs Awake (first time) and OnEnable of enabled components down the hierarchy;
    // deactivating runs OnDisable and cancels their timers and routines.
    void SetActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }
    World& world() const { return *world_; }

    Ref<GameObject> SelfRef() const { return Ref<GameObject>(const_cast<GameObject*>(this), life_); }
    bool IsBeingDestroyed() const { return destroying_; }

    // Creates a component of type T on this object; hooks run as the rules in Component.h say.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent: T must derive from Component");
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *component;
        static_cast<Component&>(added).frameHooks_ = FrameHooksOf<T>();
        Attach(std::move(component));
        return added;
    }

    // The first component of type T (or derived from it), or null. Components asked to be
    // destroyed are still found until the frame ends, as everything else about them.
    template <class T>
    T* GetComponent() const {
        // Hot paths ask the same object for the same type every frame: the answer is kept per
        // type, and forgotten whenever a component is added to or taken off this object (the
        // only things that change it).
        const void* key = &TypeKey<T>::tag;
        for (const FoundComponent& found : found_) {
            if (found.type == key) {
                return static_cast<T*>(found.component);
            }
        }
        T* typed = nullptr;
        for (const auto& component : components_) {
            if ((typed = dynamic_cast<T*>(component.get()))) {
                break;
            }
        }
        found_.push_back({key, typed});
        return typed;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& component : components_) {
            if (auto* typed = dynamic_cast<T*>(component.get())) {
                found.push_back(typed);
            }
        }
        return found;
    }
    // This object's component of type T, else the first found depth-first among its children.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) {
            return nullptr;
        }
        if (T* own = GetComponent<T>()) {
            return own;
        }
        for (Transform* child : transform_.children()) {
            if (T* found = child->gameObject().template GetComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Calls OnMessage(name, arg) on every component that is enabled on an active object.
    // Returns whether any component knew the name.
    bool SendMessage(std::string_view name, const std::string& arg = {});

private:
    friend class World;
    friend class Transform;

    void Attach(std::unique_ptr<Component> component);
    // Called by Transform::SetParent: applies activation changes the move caused.
    void OnHierarchyActivityMayHaveChanged(bool wasActiveInHierarchy);

    // One address per component type, to key the look-ups GetComponent keeps.
    template <class T>
    struct TypeKey {
        static constexpr char tag = 0;
    };
    struct FoundComponent {
        const void* type; // &TypeKey<T>::tag
        void* component;  // the T* found, or null: none of that type
    };
    // Clears the kept look-ups; called on every change to components_.
    void ForgetFoundComponents() { found_.clear(); }

    World* world_;
    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool isStatic_ = false;
    bool activeSelf_ = true;
    bool destroying_ = false;
    std::uint64_t creationIndex_ = 0;
    std::shared_ptr<Lifetime> life_ = std::make_shared<Lifetime>();
    Transform transform_{*this};
    mutable std::vector<FoundComponent> found_;          // GetComponent's answers since the last change
    std::vector<std::unique_ptr<Component>> components_; // in creation order
};

} // namespace cr
