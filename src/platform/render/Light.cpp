#include "platform/render/Light.h"

namespace cr {
namespace {

std::vector<Light*>& Registry() {
    // Never destroyed: lights of a world that outlives static destruction still unregister.
    static auto* lights = new std::vector<Light*>();
    return *lights;
}

} // namespace

void Light::Register() {
    registryIndex_ = Registry().size();
    Registry().push_back(this);
}

Light::~Light() {
    // Swap-remove: the last light takes this one's place.
    std::vector<Light*>& all = Registry();
    Light* last = all.back();
    all[registryIndex_] = last;
    last->registryIndex_ = registryIndex_;
    all.pop_back();
}

const std::vector<Light*>& Light::All() {
    return Registry();
}

} // namespace cr
