/*
 * Scrolls the level page by moving a handle object sideways and easing the camera after it. Update
 * turns the touch into `offset`, shifts `dragObj` by it and copies the result to `newpos`;
 * LateUpdate then eases the camera to `newpos` and its size to `newFieldOfView`. While the page is
 * in its Levels state and has a handle, Update rewrites `newpos`, so a target set by
 * ChangeCameraToSelected lasts only in other states.
 */
#include "frontend/LevelSelectionCamera.h"

#include "frontend/LevelSelectionHandler.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/render/Camera.h"
#include "services/ButtonAnims.h"

#include <algorithm>

namespace {

const cr::Touch* PrimaryTouch() {
    for (const cr::Touch& touch : cr::Input::touches()) {
        if (touch.fingerId == 0) {
            return &touch;
        }
    }
    return nullptr;
}

// The clamp keeps a long frame from overshooting: a factor of 10 * 0.2 s = 2 simply lands on `to`.
float Lerp(float from, float to, float factor) {
    return from + (to - from) * std::clamp(factor, 0.0f, 1.0f);
}

cr::Vector3 Lerp(const cr::Vector3& from, const cr::Vector3& to, float factor) {
    return from + (to - from) * std::clamp(factor, 0.0f, 1.0f);
}

} // namespace

void LevelSelectionCamera::Start() {
    newpos = transform().position();
    if (cr::Camera* camera = gameObject().GetComponent<cr::Camera>()) {
        camera_ = camera->SelfRefAs<cr::Camera>();
    }
    FadeFromLoading();
}

void LevelSelectionCamera::Update() {
    const LevelSelectionHandler* page = LevelSelectionHandler::Instance.Get();
    if (!page || page->mPopUpState != e_POPUP_STATE::Levels) {
        // Cleared so that an old glide does not resume when the levels come back.
        offset = 0;
        return;
    }
    const cr::Touch* touch = PrimaryTouch();
    const int height = cr::Screen::height();
    if (touch && touch->phase == cr::TouchPhase::Began) {
        // A drag must begin outside the top and bottom tenths: on a 1080-pixel screen, strictly
        // between 108 and 972.
        const float band = static_cast<float>(height / 10);
        if (touch->position.y > band && touch->position.y < static_cast<float>(height) - band) {
            initx = touch->position.x;
            onpress = true;
        }
    }
    const bool released = touch && (touch->phase == cr::TouchPhase::Ended || touch->phase == cr::TouchPhase::Canceled);
    if (released || !touch) {
        onpress = false;
        offset *= kInertia;
    } else if (onpress) {
        // Horizontal travel since the last frame, positive leftwards: from 300 to 280 gives 20 and
        // moves the handle right.
        ydiff = initx - touch->position.x;
        initx = touch->position.x;
        offset = ydiff * kDragScale;
    } else {
        // A held touch that began in a margin does not drag, so the glide just dies down.
        offset *= kInertia;
    }
    cr::GameObject* handle = dragObj.Get();
    if (!handle) {
        return;
    }
    const float dt = cr::Time::deltaTime();
    cr::Vector3 at = handle->transform().position();
    at.x += 2 * offset;
    at.y = Lerp(at.y, 1.0f, 5 * dt);
    handle->transform().SetPosition(at);
    // Taken before the pull-back below, so the camera follows an overshoot and returns as the
    // handle does over later frames.
    newpos = at;
    if (at.x >= RightLimit) {
        // At 60 frames a second this removes a sixth of the overshoot each frame.
        handle->transform().SetPosition(Lerp(at, {RightLimit, at.y, at.z}, 10 * dt));
    } else if (at.x <= LeftLimit) {
        handle->transform().SetPosition(Lerp(at, {LeftLimit, at.y, at.z}, 10 * dt));
    }
}

void LevelSelectionCamera::LateUpdate() {
    const float dt = cr::Time::deltaTime();
    transform().SetPosition(Lerp(transform().position(), newpos, positionDamping * dt));
    if (cr::Camera* camera = camera_.Get()) {
        camera->orthographicSize = Lerp(camera->orthographicSize, newFieldOfView, fieldOfViewDamping * dt);
    }
}

void LevelSelectionCamera::ChangeCameraToSelected(float xPos, float yPos) {
    // Remembers where to return to; a second call before ChangeCameraToNormalMode replaces that
    // place.
    transformPos = transform().position();
    newFieldOfView = 4;
    newpos = {xPos + 3, yPos, transform().position().z};
}

void LevelSelectionCamera::ChangeCameraToNormalMode() {
    newFieldOfView = 5;
    newpos = transformPos;
}

void LevelSelectionCamera::FadeFromLoading() {
    if (ButtonAnims* fade = _FadeAnimation.Get()) {
        fade->CallAllAnims();
    }
}

void LevelSelectionCamera::FadeToLoading() {
    if (ButtonAnims* fade = _FadeAnimation.Get()) {
        fade->ReverseAll();
    }
}

void LevelSelectionCamera::ScrollTo(float x) {
    if (cr::GameObject* handle = dragObj.Get()) {
        cr::Vector3 at = handle->transform().position();
        // std::clamp needs its bounds in order, so the limits are sorted first.
        at.x = std::clamp(x, std::min(LeftLimit, RightLimit), std::max(LeftLimit, RightLimit));
        handle->transform().SetPosition(at);
        offset = 0;
    }
}
