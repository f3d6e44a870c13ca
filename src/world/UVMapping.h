#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"

#include <memory>

namespace cr {
struct Material;
}

// Scrolls the main texture of a surface (water, moving belts). When it starts it reads the main
// texture offset of _Material, or of its object's own material instance if _Material is not set,
// into Val; every frame, while a movement is on, it advances Val by the speed × frame time along
// that axis and writes it back. With both movements off the offset is left untouched. Without
// either material there is nothing to scroll: that is logged once and Val alone advances.
class UVMapping : public cr::Component {
public:
    // The material scrolled; null: the object's own material (MeshRenderer::material()), taken
    // when the component starts.
    std::shared_ptr<cr::Material> _Material;
    float mf_XSpeed = 0; // texture units per second along X
    float mf_YSpeed = 0; // texture units per second along Y
    bool mb_IsXMovement = false;
    bool mb_IsYMovement = false;
    cr::Vector2 Val{0, 0}; // the current main texture offset, texture units

    void Start() override;
    void Update() override;

private:
    std::shared_ptr<cr::Material> scrolled_; // the material Start took; null when there is none
};
