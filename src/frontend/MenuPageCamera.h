#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/tween/Easing.h"

class ButtonAnims;
class MenuTrainMovement;

// The main menu's camera. When the menu scene starts it culls the scenery of layers 8 … 11
// beyond kLayerCullDistance, fades the screen in (FadeFromLoading) and flies from where it stands
// to `_MenuposTransform` (position and rotation tweened together over `timer` seconds with
// `_easetype`). `timer` + 0.5 s after the start (3.5 s by default) the flight is over
// (OnCameraMoveAnimationFinish): the menu train's drive `_scr` is switched on, the menu page comes
// in (MenuPageHandler::setToMenuPage) and the camera's SmoothFollowCs, which the scene has set to
// follow the train, places the camera from then on.
class MenuPageCamera : public cr::Component {
public:
    static constexpr float kLayerCullDistance = 200; // metres, for layers 8, 9, 10 and 11

    cr::Ref<cr::GameObject> _MenuposTransform; // where the opening flight ends (scene reference)
    cr::Ref<cr::GameObject> _posTransform;     // the flight's destination; `_MenuposTransform` at start
    float timer = 3;                           // seconds of the flight; grows by 0.5 when the flight starts
    cr::EaseType _easetype = cr::EaseType::Linear;
    cr::Ref<MenuTrainMovement> _scr;     // the menu train's drive, off until the flight ends
    cr::Ref<ButtonAnims> _FadeAnimation; // the full-screen fade
    bool isStartMovement = false;        // the flight has ended

    void Start() override;

    // Fades the screen in / out (the fade panel's entry / exit animations).
    void FadeFromLoading();
    void FadeToLoading();
    // The end of the opening flight.
    void OnCameraMoveAnimationFinish();
};
