/*
 * Start picks the material and reads its offset into Val; Update advances Val and writes it to
 * that same material.
 */
#include "world/UVMapping.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

void UVMapping::Start() {
    scrolled_ = _Material;
    if (!scrolled_) {
        if (cr::MeshRenderer* renderer = gameObject().GetComponent<cr::MeshRenderer>()) {
            // Called for its effect: the renderer gets its own instance, which sharedMaterial()
            // then hands over as a shared pointer.
            renderer->material();
            scrolled_ = renderer->sharedMaterial();
        }
    }
    if (!scrolled_) {
        cr::Log::Warning("world", "UVMapping on \"" + gameObject().name() + "\" has no material to scroll");
        return;
    }
    Val = scrolled_->GetTextureOffset(cr::Material::kMainTexture);
}

void UVMapping::Update() {
    const float step = cr::Time::deltaTime();
    if (mb_IsXMovement) {
        // Scaled by frame time: speed 0.5 over a 0.02 s frame adds 0.01.
        Val.x += mf_XSpeed * step;
    }
    if (mb_IsYMovement) {
        Val.y += mf_YSpeed * step;
    }
    if ((mb_IsXMovement || mb_IsYMovement) && scrolled_) {
        scrolled_->SetTextureOffset(cr::Material::kMainTexture, Val);
    }
}
