/*
 * Walks the object tree by recursion, so the single call from Start reaches the whole group. Only
 * components are destroyed, never objects, so the child loop's list stays intact.
 */
#include "world/Myscriptqov.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/MeshRenderer.h"

#include <string_view>

namespace {

// Only the first four characters count: "Cube (2)" matches, "MyCube" and "CUBE" do not.
bool IsHelperBox(std::string_view name) {
    return name.substr(0, 4) == "Cube" || name.substr(0, 4) == "cube";
}

} // namespace

void Myscriptqov::Start() {
    Strip(gameObject());
}

void Myscriptqov::Strip(cr::GameObject& object) {
    object.SetStatic(false);
    cr::World& world = object.world();
    cr::Collider* collider = object.GetComponent<cr::BoxCollider>();
    if (!collider) {
        collider = object.GetComponent<cr::MeshCollider>();
    }
    if (collider) {
        world.Destroy(*collider);
        if (cr::MeshRenderer* renderer = object.GetComponent<cr::MeshRenderer>()) {
            renderer->SetEnabled(true);
        }
    }
    // Tested after the collider step, so a helper box whose renderer was just enabled still loses
    // it.
    if (IsHelperBox(object.name())) {
        if (cr::MeshRenderer* renderer = object.GetComponent<cr::MeshRenderer>()) {
            world.Destroy(*renderer);
        }
    }
    for (cr::Transform* child : object.transform().children()) {
        Strip(child->gameObject());
    }
}
