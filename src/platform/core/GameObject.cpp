/*
 * Keeps an object's own state and tells the World after its name, activity or components change.
 * Activity in the hierarchy is not stored but worked out by walking up the parents, so a change is
 * found by comparing the answers before and after it.
 */
#include "platform/core/GameObject.h"

#include "platform/core/World.h"

#include <cassert>

namespace cr {

GameObject::GameObject(World& world, Scene& scene, std::string name)
    : world_(&world), scene_(&scene), name_(std::move(name)) {
}

void GameObject::SetName(std::string name) {
    std::string previous = std::move(name_);
    name_ = std::move(name);
    world_->Renamed(*this, previous);
}

GameObject::~GameObject() {
    // Runs before the members are destroyed, so handles already read as null while component
    // destructors run.
    life_->alive = false;
}

void GameObject::SetLayer(int layer) {
    assert(layer >= 0 && layer < 32 && "GameObject::SetLayer: layers are 0 … 31");
    layer_ = layer;
}

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = &transform_; t; t = t->parent()) {
        if (!t->gameObject().activeSelf_) {
            return false;
        }
    }
    return true;
}

void GameObject::SetActive(bool active) {
    if (active == activeSelf_) {
        return;
    }
    bool wasActive = activeInHierarchy();
    activeSelf_ = active;
    World::NoteHierarchyChanged();
    OnHierarchyActivityMayHaveChanged(wasActive);
}

void GameObject::OnHierarchyActivityMayHaveChanged(bool wasActiveInHierarchy) {
    bool nowActive = activeInHierarchy();
    if (nowActive != wasActiveInHierarchy) {
        world_->ApplyActivity(*this, nowActive);
    }
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    component->gameObject_ = this;
    Component& attached = *component;
    components_.push_back(std::move(component));
    // Comes before the hooks: a null kept from an earlier look-up would hide the new component
    // from them.
    ForgetFoundComponents();
    attached.OnAttached();
    world_->OnComponentAttached(attached);
}

bool GameObject::SendMessage(std::string_view name, const std::string& arg) {
    bool known = false;
    // OnMessage stands left of || so that it still runs after an earlier component knew the name.
    World::ForEachLiveComponent(*this, [&](Component& component) { known = component.OnMessage(name, arg) || known; });
    return known;
}

} // namespace cr
