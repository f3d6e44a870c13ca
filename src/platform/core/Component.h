#pragma once
#include "platform/core/Ref.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace cr {

class GameObject;
class Transform;
class Collider;
struct Collision;
class Routine;
class World;

// The hooks the world calls on running components every frame, each in a pass of its own.
enum class FrameHook : std::uint8_t { FixedUpdate, Update, LateUpdate, OnGUI };
inline constexpr std::size_t kFrameHookCount = 4;
constexpr unsigned FrameHookBit(FrameHook hook) {
    return 1u << static_cast<unsigned>(hook);
}
inline constexpr std::uint8_t kAllFrameHooks = (1u << kFrameHookCount) - 1;

// Base of every behaviour attached to a GameObject. Each hook is optional; the engine calls it
// only while the component is enabled and its object is active in the hierarchy (Awake excepted:
// it runs once, when the object is first active, even for a disabled component).
//
// Order: Awake → OnEnable → Start (once, before the first Update or FixedUpdate) → each frame
// FixedUpdate (per fixed step), Update, LateUpdate → OnDisable → OnDestroy. Within one hook,
// components run in the order they were created.
//
// Timers and routines belong to their component: disabling or destroying it cancels them.
// Components are created by GameObject::AddComponent and owned by their object.
class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnGUI() {}
    // Once, when the component has just joined its object (gameObject() is valid), before Awake;
    // components that their world lists by kind join the list here.
    virtual void OnAttached() {}

    // A named message sent to the object (GameObject::SendMessage). Returns true when this class
    // knows the name; unknown names are ignored. Classes that take messages override it, usually
    // through a MessageTable.
    virtual bool OnMessage(std::string_view /*name*/, const std::string& /*arg*/) { return false; }

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    bool enabled() const { return enabled_; }
    // Enabling or disabling runs OnEnable / OnDisable when the object is active.
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // A handle to this component that reads null once it is destroyed.
    Ref<Component> SelfRef() { return Ref<Component>(this, life_); }
    template <class T>
    Ref<T> SelfRefAs() {
        return Ref<T>(static_cast<T*>(this), life_);
    }

    // Runs `action` once after `seconds` of scaled (Invoke) or unscaled (InvokeUnscaled) time,
    // among the due timers after Update.
    void Invoke(std::function<void()> action, double seconds);
    void InvokeUnscaled(std::function<void()> action, double seconds);
    // Cancels this component's pending timers and running routines.
    void CancelInvoke();

    // Starts a routine owned by this component; it runs at once up to its first wait.
    void StartRoutine(Routine routine);
    void StopAllRoutines() { CancelInvoke(); }

    // Generation of this component's timers and routines; they run only while it is unchanged.
    std::uint32_t scheduleEpoch() const { return epoch_; }
    const std::shared_ptr<Lifetime>& life() const { return life_; }

private:
    friend class GameObject;
    friend class World;

    GameObject* gameObject_ = nullptr;
    std::shared_ptr<Lifetime> life_ = std::make_shared<Lifetime>();
    std::uint64_t creationIndex_ = 0; // global creation order, for hook order
    std::uint32_t epoch_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false; // OnEnable ran and OnDisable has not since
    bool destroying_ = false;
    bool inRunning_ = false; // listed among the world's running components
    // The per-frame hooks its class declares (FrameHooksOf); all of them unless told otherwise.
    std::uint8_t frameHooks_ = kAllFrameHooks;
};

// The bits of the per-frame hooks T, or a class between it and Component, declares
// (FrameHookBit of each). The world calls a hook only on components whose class declares it, so
// that renderers, colliders, interface elements and settings, which declare none, and the many
// behaviours with an Update but no LateUpdate or OnGUI cost nothing in the passes they skip.
// The hooks must be public.
template <class T>
constexpr std::uint8_t FrameHooksOf() {
    using Hook = void (Component::*)();
    auto bitIf = [](bool declared, FrameHook hook) { return declared ? FrameHookBit(hook) : 0u; };
    return static_cast<std::uint8_t>(bitIf(!std::is_same_v<decltype(&T::FixedUpdate), Hook>, FrameHook::FixedUpdate) |
                                     bitIf(!std::is_same_v<decltype(&T::Update), Hook>, FrameHook::Update) |
                                     bitIf(!std::is_same_v<decltype(&T::LateUpdate), Hook>, FrameHook::LateUpdate) |
                                     bitIf(!std::is_same_v<decltype(&T::OnGUI), Hook>, FrameHook::OnGUI));
}

// A per-class table of message handlers: name → member function taking the message's text.
//   bool OnMessage(std::string_view name, const std::string& arg) override {
//       static const MessageTable<Foo> table{{"OnSignIn", &Foo::OnSignIn}};
//       return table.Dispatch(*this, name, arg);
//   }
template <class T>
class MessageTable {
public:
    using Handler = void (T::*)(const std::string&);
    struct Entry {
        std::string_view name;
        Handler handler;
    };
    MessageTable(std::initializer_list<Entry> entries) : entries_(entries) {}

    bool Dispatch(T& target, std::string_view name, const std::string& arg) const {
        for (const Entry& entry : entries_) {
            if (entry.name == name) {
                (target.*entry.handler)(arg);
                return true;
            }
        }
        return false;
    }

private:
    std::vector<Entry> entries_;
};

} // namespace cr
