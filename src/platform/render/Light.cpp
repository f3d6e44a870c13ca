/*
 * Joins an attached light to its world's component registry, from which Light::All reads the list.
 */
#include "platform/render/Light.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace cr {

const std::vector<Light*>& Light::All(const World& world) {
    return world.registry().All<Light>();
}

void Light::OnAttached() {
    listed_.Join(gameObject().world().registry(), *this);
}

} // namespace cr
