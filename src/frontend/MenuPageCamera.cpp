/*
 * Plays the menu's opening: Start fades the screen in, launches two parallel tweens and arms one
 * timer, whose callback hands the train and the camera over to their own components. The handover
 * follows the clock, not the end of the tweens, so it comes even when there is no viewpoint to fly
 * to.
 */
#include "frontend/MenuPageCamera.h"

#include "cameras/SmoothFollowCs.h"
#include "frontend/MenuPageHandler.h"
#include "frontend/MenuTrainMovement.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/tween/Tween.h"
#include "services/ButtonAnims.h"

namespace {
constexpr const char* kTag = "MenuPageCamera";
} // namespace

void MenuPageCamera::Start() {
    if (cr::Camera* camera = gameObject().GetComponent<cr::Camera>()) {
        camera->layerCullDistances.fill(0); // 0: the far plane
        for (std::size_t layer = 8; layer <= 11; ++layer) {
            camera->layerCullDistances[layer] = kLayerCullDistance;
        }
    }
    FadeFromLoading();
    _posTransform = _MenuposTransform;
    if (cr::GameObject* destination = _posTransform.Get()) {
        const cr::Transform& to = destination->transform();
        cr::Tween::MoveTo(gameObject(), to.position(), {.time = timer, .ease = _easetype});
        cr::Tween::RotateTo(gameObject(), to.eulerAngles(), {.time = timer, .ease = _easetype});
    } else {
        cr::Log::Warning(kTag, "the menu camera has no viewpoint to fly to");
    }
    // The tweens have already taken the old value, so by default the flight lasts 3 s and the
    // handover waits 3.5 s. Raised before them, it would stretch the flight and leave no margin.
    timer += 0.5f;
    Invoke([this] { OnCameraMoveAnimationFinish(); }, timer);
}

void MenuPageCamera::FadeFromLoading() {
    if (ButtonAnims* fade = _FadeAnimation.Get()) {
        fade->CallAllAnims();
    }
}

void MenuPageCamera::FadeToLoading() {
    if (ButtonAnims* fade = _FadeAnimation.Get()) {
        fade->ReverseAll();
    }
}

void MenuPageCamera::OnCameraMoveAnimationFinish() {
    isStartMovement = true;
    if (MenuTrainMovement* drive = _scr.Get()) {
        drive->SetEnabled(true);
    }
    if (MenuPageHandler* menu = MenuPageHandler::Instance.Get()) {
        menu->setToMenuPage();
    }
    // Switched on last, since the tweens and the follower would otherwise both place the camera.
    if (SmoothFollowCs* follow = gameObject().GetComponent<SmoothFollowCs>()) {
        follow->SetEnabled(true);
    }
}
