/*
 * Attaching an environment enters it in its world's registry, from which the renderer's lookup is
 * served.
 */
#include "platform/render/RenderEnvironment.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace cr {

const std::vector<RenderEnvironment*>& RenderEnvironment::All(const World& world) {
    return world.registry().All<RenderEnvironment>();
}

void RenderEnvironment::OnAttached() {
    // Joins whether enabled or not, so readers check isActiveAndEnabled themselves.
    listed_.Join(gameObject().world().registry(), *this);
}

} // namespace cr
