#include "platform/render/RenderEnvironment.h"

namespace cr {
namespace {

std::vector<RenderEnvironment*>& Registry() {
    // Never destroyed: environments of a world that outlives static destruction still unregister.
    static auto* environments = new std::vector<RenderEnvironment*>();
    return *environments;
}

} // namespace

RenderEnvironment::RenderEnvironment() {
    registryIndex_ = Registry().size();
    Registry().push_back(this);
}

RenderEnvironment::~RenderEnvironment() {
    // Swap-remove: the last one takes this one's place.
    std::vector<RenderEnvironment*>& all = Registry();
    RenderEnvironment* last = all.back();
    all[registryIndex_] = last;
    last->registryIndex_ = registryIndex_;
    all.pop_back();
}

const std::vector<RenderEnvironment*>& RenderEnvironment::All() {
    return Registry();
}

} // namespace cr
