#include "platform/render/MeshRenderer.h"

namespace cr {
namespace {

std::vector<MeshRenderer*>& Registry() {
    // Never destroyed: renderers of a world that outlives static destruction still unregister.
    static auto* renderers = new std::vector<MeshRenderer*>();
    return *renderers;
}

} // namespace

void MeshRenderer::Register() {
    registryIndex_ = Registry().size();
    Registry().push_back(this);
}

MeshRenderer::~MeshRenderer() {
    // Swap-remove: the last renderer takes this one's place.
    std::vector<MeshRenderer*>& all = Registry();
    MeshRenderer* last = all.back();
    all[registryIndex_] = last;
    last->registryIndex_ = registryIndex_;
    all.pop_back();
}

const std::vector<MeshRenderer*>& MeshRenderer::All() {
    return Registry();
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    material_ = std::move(material);
    ownMaterial_ = false;
}

Material& MeshRenderer::material() {
    if (!ownMaterial_) {
        auto own = material_ ? std::make_shared<Material>(*material_) : std::make_shared<Material>();
        own->name += " (Instance)";
        material_ = std::move(own);
        ownMaterial_ = true;
    }
    return *material_;
}

Color MeshRenderer::color() const {
    return material_ ? material_->color : Color{};
}

void MeshRenderer::SetColor(const Color& color) {
    material().color = color;
}

} // namespace cr
