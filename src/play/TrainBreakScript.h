#pragma once
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/Sprite.h"

#include <array>

// The brake button (isReverse false) and the forward/reverse button (isReverse true) of the
// gameplay screen. The brake acts exactly while the brake button is held; selecting reverse
// brakes while its button is held and then lets the reverse drive take over; selecting forward
// brakes for 0.5 s whatever the finger does, then pushes the throttle up. Presses outside
// driving are ignored, but lifting the finger always releases the brake.
class TrainBreakScript : public cr::Component, public cr::IPointerDownHandler, public cr::IPointerUpHandler {
public:
    static constexpr float kForwardBrakeSeconds = 0.5f;

    // A brake application made by selecting forward is still running.
    static inline bool waitForbreak = false;

    bool isReverse = false;
    // The button's picture while reverse is selected (0) and while forward is selected (1),
    // shown on the button's own Image.
    std::array<cr::SpriteRef, 2> ReverseButtons;
    // Shown while reverse is selected.
    cr::Ref<cr::GameObject> reverseIndication;

    void Start() override;
    void OnPointerDown(const cr::PointerEvent& event) override;
    void OnPointerUp(const cr::PointerEvent& event) override;
    // The end of the brake application made when forward is selected.
    void pickup();

private:
    void PressBrake();
    void PressForwardReverse();
    void ApplyBrake();
    void ShowPicture(std::size_t index);
};
