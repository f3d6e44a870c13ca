#pragma once
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace cr {

// Draws a mesh with a material on its object (once the windowed renderer exists; until then it
// is the data that renderer will read). Drawn only while enabled on an active object.
//
// Materials are shared: several renderers may point at one, and a change to the shared material
// shows on all of them. material() gives this renderer a material of its own instead, so a
// component can scroll or tint one object without touching the others.
//
// Its colour (Tintable) is its material's main colour; setting it makes the renderer's own
// material first.
class MeshRenderer : public Component, public Tintable {
public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material)
        : mesh_(std::move(mesh)), material_(std::move(material)) {}

    // Every renderer on an object of `world` now, in no particular order (the render system walks
    // them and draws those enabled on an active object). Valid until a renderer of that world is
    // added or destroyed.
    static const std::vector<MeshRenderer*>& All(const World& world);

    void OnAttached() override;

    // The shape drawn; null draws nothing.
    const std::shared_ptr<const Mesh>& mesh() const { return mesh_; }
    void SetMesh(std::shared_ptr<const Mesh> mesh) { mesh_ = std::move(mesh); }

    // The material drawn with, possibly shared with other renderers; null until one is set.
    // After material() this is the renderer's own copy.
    const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
    // Sets the material drawn with; the renderer no longer owns a copy of its own.
    void SetSharedMaterial(std::shared_ptr<Material> material);

    // This renderer's own material. The first call copies the shared material (named after it
    // with " (Instance)" added; a default white one if none is set) and draws with the copy from
    // then on; later calls return that same copy. The reference is valid while the renderer
    // lives and its material is not replaced.
    Material& material();
    // Whether material() has made this renderer's own copy.
    bool hasOwnMaterial() const { return ownMaterial_; }

    Color color() const override;
    void SetColor(const Color& color) override;

private:
    std::shared_ptr<const Mesh> mesh_;
    std::shared_ptr<Material> material_;
    bool ownMaterial_ = false;
    ComponentRegistry::Entry<MeshRenderer> listed_;
};

} // namespace cr
