/*
 * Sorts SDL events by type, turns their positions into drawable pixels with y up, and queues the
 * results to Input. Keyboard keys go through the shared held-key record, wheel notches wait in the
 * pinch until BeginFrame, and event types without a case of their own go to the controllers. The
 * pump remembers which mouse buttons and fingers are down, so that ReleaseAll can end them and a
 * release that arrives afterwards is dropped. Positions depend on the sizes last given to
 * SetSurface.
 */
#include "platform/input/SdlEventPump.h"

#include "platform/input/Input.h"
#include "platform/input/KeyBindings.h"
#include "platform/input/SdlKeyNames.h"

#include <SDL_touch.h>

#include <string>

namespace cr {
namespace {

// Touch-screen fingers' touch keys: SDL's finger id within a range of their own, apart from the
// mouse (−1), the wheel's pinch (2^58 up) and the game's own synthetic fingers (2^57 and up).
constexpr std::int64_t kFingerKeyBase = std::int64_t(1) << 56;
// Keeps the low 48 bits of SDL's id, so every finger key lies from 2^56 up to 2^56 + 2^48 − 1,
// below 2^57. A negative id also lands in that range.
constexpr std::int64_t kFingerKeyMask = (std::int64_t(1) << 48) - 1;

constexpr const char* kKeyboardHolder = "keyboard";

// SDL's button numbers as Input's: 0 left, 1 right, 2 middle; −1 for the others.
int MouseButtonOf(Uint8 button) {
    switch (button) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
    }
}

} // namespace

// The controllers press into the same keys_ as the keyboard. keys_ is declared before controllers_
// and so is constructed first.
SdlEventPump::SdlEventPump(const Settings& settings, ThrottleFollower& throttle) : controllers_(keys_, throttle) {
    KeyBindings::Load(settings);
}

std::int64_t SdlEventPump::FingerTouchKey(SDL_FingerID finger) {
    return kFingerKeyBase + (static_cast<std::int64_t>(finger) & kFingerKeyMask);
}

void SdlEventPump::SetSurface(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight) {
    // The check also keeps a zero window size out of the divisions below.
    if (windowWidth < 1 || windowHeight < 1 || drawableWidth < 1 || drawableHeight < 1) {
        return; // a minimised window: keep the last sizes
    }
    scale_ = {static_cast<float>(drawableWidth) / static_cast<float>(windowWidth),
              static_cast<float>(drawableHeight) / static_cast<float>(windowHeight)};
    windowHeight_ = windowHeight;
    drawableWidth_ = drawableWidth;
    drawableHeight_ = drawableHeight;
}

// At the default 1280 × 720 with scale 1, the window's top-left pixel (0, 0) becomes (0.5, 719.5)
// and the bottom-left one (0, 719) becomes (0.5, 0.5).
Vector2 SdlEventPump::FromWindow(float x, float y) const {
    // The centre of the window pixel, turned over so that y counts up from the bottom edge.
    return {(x + 0.5f) * scale_.x, (static_cast<float>(windowHeight_) - y - 0.5f) * scale_.y};
}

bool SdlEventPump::Handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_MOUSEMOTION:
        if (event.motion.which != SDL_TOUCH_MOUSEID) {
            Input::Queue(InputEvent::MouseMove(FromWindow(static_cast<float>(event.motion.x),
                                                          static_cast<float>(event.motion.y))));
        }
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        const int button = MouseButtonOf(event.button.button);
        // Buttons without a number must leave here, because `button` indexes mouseDown_ below.
        if (event.button.which == SDL_TOUCH_MOUSEID || button < 0) {
            return true;
        }
        const bool down = event.type == SDL_MOUSEBUTTONDOWN;
        if (down == mouseDown_[button]) {
            return true; // a press or release already seen (after the window lost focus)
        }
        mouseDown_[button] = down;
        Vector2 at = FromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
        Input::Queue(down ? InputEvent::MouseButtonDown(button, at) : InputEvent::MouseButtonUp(button, at));
        return true;
    }
    case SDL_MOUSEWHEEL: {
        if (event.wheel.which == SDL_TOUCH_MOUSEID) {
            return true;
        }
        float notches = event.wheel.preciseY;
        // SDL reports a flipped wheel with its sign reversed; negating it keeps positive meaning
        // away from the player.
        if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) {
            notches = -notches;
        }
        wheel_.AddNotches(notches, FromWindow(static_cast<float>(event.wheel.mouseX),
                                              static_cast<float>(event.wheel.mouseY)));
        return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // Normalised 0 … 1 across the window, from its top-left corner.
        const std::int64_t key = FingerTouchKey(event.tfinger.fingerId);
        // A finger a quarter of the way down a 720 pixel high surface, y = 0.25, lands at 540 from
        // the bottom.
        const Vector2 at{event.tfinger.x * static_cast<float>(drawableWidth_),
                         (1 - event.tfinger.y) * static_cast<float>(drawableHeight_)};
        if (event.type == SDL_FINGERDOWN) {
            fingers_.insert(key);
            Input::Queue(InputEvent::TouchDown(key, at));
        } else if (event.type == SDL_FINGERMOTION) {
            Input::Queue(InputEvent::TouchMove(key, at));
        } else if (fingers_.erase(key)) {
            // Reached only while the key is still in the set: a finger that ReleaseAll has
            // cancelled gets no second ending when it is really lifted.
            Input::Queue(InputEvent::TouchUp(key, at));
        }
        return true;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        Key(event.key, event.type == SDL_KEYDOWN);
        return true;
    default:
        return controllers_.Handle(event);
    }
}

void SdlEventPump::Key(const SDL_KeyboardEvent& key, bool down) {
    if (key.repeat) {
        return;
    }
    // Back is one event on the press and never enters keys_, so its release has nothing to undo.
    if (key.keysym.sym == SDLK_AC_BACK) {
        if (down) {
            Input::Queue(InputEvent::BackKey());
        }
        return;
    }
    std::string_view name = SdlKeyNames::NameOf(key.keysym.sym);
    if (name.empty()) {
        return;
    }
    if (down) {
        keys_.Press(std::string(name), kKeyboardHolder);
    } else {
        keys_.Release(std::string(name), kKeyboardHolder);
    }
}

void SdlEventPump::BeginFrame() {
    wheel_.BeginFrame(drawableWidth_, drawableHeight_);
    controllers_.BeginFrame();
}

// Each device's state is emptied along with its closing events, so a second call finds no key,
// finger or button of the pump's own to release.
void SdlEventPump::ReleaseAll() {
    controllers_.ReleaseAll();
    keys_.ReleaseAll();
    wheel_.Cancel();
    for (std::int64_t key : fingers_) {
        Input::Queue(InputEvent::TouchCancel(key));
    }
    fingers_.clear();
    // The left button acts as a finger, so it is cancelled like one. The other two buttons get an
    // ordinary release at the last known mouse position.
    if (mouseDown_[0]) {
        Input::Queue(InputEvent::TouchCancel(Input::kMouseTouchKey));
    }
    for (int button = 1; button < 3; ++button) {
        if (mouseDown_[button]) {
            Input::Queue(InputEvent::MouseButtonUp(button, Input::mousePosition()));
        }
    }
    // With the flags cleared, a real release that comes later equals the stored state and Handle
    // ignores it.
    mouseDown_[0] = mouseDown_[1] = mouseDown_[2] = false;
}

} // namespace cr
