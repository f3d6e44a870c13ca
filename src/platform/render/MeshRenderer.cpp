/*
 * Lists renderers in their world's registry and gives one a private material on demand. SetColor
 * writes through material(), so a tint lands on the copy; color() only reads and makes none.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace cr {

const std::vector<MeshRenderer*>& MeshRenderer::All(const World& world) {
    return world.registry().All<MeshRenderer>();
}

void MeshRenderer::OnAttached() {
    listed_.Join(gameObject().world().registry(), *this);
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    material_ = std::move(material);
    // The new material may be shared, so the next material() call has to copy again.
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
