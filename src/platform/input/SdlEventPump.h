#pragma once
#include "platform/core/Math.h"
#include "platform/input/SdlControllers.h"
#include "platform/input/SdlHeldKeys.h"
#include "platform/input/SdlWheelPinch.h"

#include <SDL_events.h>

#include <cstdint>
#include <set>

namespace cr {

class Settings;
class ThrottleFollower;

// Turns the window's SDL input events into the InputEvents the game reads (queued to Input),
// with positions in screen pixels of the drawable surface, origin bottom-left, y up:
// - the mouse is the first touch: its left button down, moves and up are a finger (Input's
//   mouse touch key), every move is also a MouseMove; the right and middle buttons are mouse
//   buttons 1 and 2. Mouse events SDL makes up from touches are dropped (the touch itself
//   comes as a finger);
// - touch screens' fingers are touches of their own, at their place on the window;
// - the wheel is a two-finger pinch (SdlWheelPinch);
// - keys by their KeyNames name (SdlKeyNames), auto-repeat dropped; the phone's back key
//   (AC Back) is the device back key. Escape reaches the game as the key "escape", which the
//   key bindings make the back key;
// - game controllers (SdlControllers) hold keys and the throttle as their buttons and
//   triggers say; the throttle trigger works `throttle`.
// Window events (focus, size, closing) are not input: Handle leaves them to the window.
class SdlEventPump {
public:
    // Reads the key bindings and the controllers' button table from `settings` (KeyBindings::Load).
    // `throttle`, which must outlive the pump, follows the controllers' throttle trigger.
    SdlEventPump(const Settings& settings, ThrottleFollower& throttle);

    // The window's size in its own coordinates (SDL's mouse positions) and its drawable surface
    // in pixels; positions are scaled from the one to the other. 1280 × 720 both until told.
    void SetSurface(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight);
    // Translates one event; false when it is not input.
    bool Handle(const SDL_Event& event);
    // Once before each frame: the wheel's pinch and the controller's throttle move on.
    void BeginFrame();
    // Lifts every key, finger and button the window's devices hold (the window lost focus, so
    // their releases would go elsewhere). Fingers are cancelled: nothing is clicked.
    void ReleaseAll();

    // A touch screen finger's touch key.
    static std::int64_t FingerTouchKey(SDL_FingerID finger);

private:
    // A window position (SDL's coordinates, top-left origin) as a screen point.
    Vector2 FromWindow(float x, float y) const;
    void Key(const SDL_KeyboardEvent& key, bool down);

    Vector2 scale_{1, 1}; // drawable pixels per window coordinate
    int windowHeight_ = 720;
    int drawableWidth_ = 1280;
    int drawableHeight_ = 720;
    SdlHeldKeys keys_;
    SdlWheelPinch wheel_;
    SdlControllers controllers_;
    std::set<std::int64_t> fingers_; // touch keys of touch-screen fingers that are down
    bool mouseDown_[3] = {false, false, false};
};

} // namespace cr
