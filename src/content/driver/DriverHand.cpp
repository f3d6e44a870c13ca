/*
 * Turns the driver's wishes into queued touch events, keeping one finger per control in a map.
 * Press creates the entry along with its touch down, and the lift later uses the same touch key at
 * the finger's last point. BeginFrame ends clicks, while held and sliding fingers stay until Lift
 * or LiftAll.
 */
#include "content/driver/DriverHand.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ControlPress.h"
#include "platform/ui/Slider.h"

#include <cmath>

namespace cr {
namespace {

constexpr float kSliderStep = 0.01f; // slider moves smaller than this are not worth a touch

} // namespace

void DriverHand::BeginFrame() {
    busy_ = false;
    for (auto it = fingers_.begin(); it != fingers_.end();) {
        Finger& finger = it->second;
        // From here on Slide may move this finger.
        finger.fresh = false;
        if (finger.clicking) {
            // The click lands with this lift: nothing else this frame, so the next move sees it.
            Input::Queue(InputEvent::TouchUp(finger.touchKey, {finger.x, finger.y}));
            busy_ = true;
            it = fingers_.erase(it);
        } else {
            ++it;
        }
    }
}

DriverHand::Finger* DriverHand::Press(const std::string& control, bool slider) {
    std::string problem;
    std::optional<ControlSpot> spot = LocateControl(control, slider, problem);
    if (!spot) {
        return nullptr;
    }
    Vector2 screen = Canvas::ReferenceToScreen(spot->world);
    Finger finger;
    finger.touchKey = nextKey_++;
    finger.x = screen.x;
    finger.y = screen.y;
    Input::Queue(InputEvent::TouchDown(finger.touchKey, screen));
    busy_ = true;
    // Map entries stay put when others are added or erased, so the pointer holds until this finger
    // is lifted. Callers first check that the control has no finger, since assigning over one
    // would lose its touch key.
    return &(fingers_[control] = finger);
}

bool DriverHand::Click(const std::string& control) {
    if (fingers_.count(control)) {
        return false; // still held or still lifting
    }
    Finger* finger = Press(control, false);
    if (finger) {
        finger->clicking = true;
    }
    return finger != nullptr;
}

bool DriverHand::Hold(const std::string& control) {
    if (fingers_.count(control)) {
        return true;
    }
    return Press(control, false) != nullptr;
}

bool DriverHand::IsHolding(const std::string& control) const {
    auto it = fingers_.find(control);
    return it != fingers_.end() && !it->second.clicking;
}

void DriverHand::Lift(const std::string& control) {
    auto it = fingers_.find(control);
    // A clicking finger is left to BeginFrame, which lifts it in the next frame.
    if (it == fingers_.end() || it->second.clicking) {
        return;
    }
    Input::Queue(InputEvent::TouchUp(it->second.touchKey, {it->second.x, it->second.y}));
    fingers_.erase(it);
}

bool DriverHand::Slide(const std::string& control, float value) {
    auto it = fingers_.find(control);
    if (it == fingers_.end()) {
        return Press(control, true) != nullptr;
    }
    Finger& finger = it->second;
    // The starting sliderValue of -1e9 lets the first move after a press through. After that, 0.50
    // to 0.505 is skipped but still reported as success, and 0.50 to 0.52 moves.
    if (finger.clicking || finger.fresh || std::fabs(finger.sliderValue - value) < kSliderStep) {
        return true;
    }
    GameObject* object = World::Current().Find(control);
    const Slider* slider = object ? object->GetComponent<Slider>() : nullptr;
    if (!slider) {
        return false;
    }
    Vector2 screen = Canvas::ReferenceToScreen(slider->WorldPointForValue(value));
    finger.x = screen.x;
    finger.y = screen.y;
    finger.sliderValue = value;
    Input::Queue(InputEvent::TouchMove(finger.touchKey, screen));
    busy_ = true;
    return true;
}

void DriverHand::LiftAll() {
    for (auto& [control, finger] : fingers_) {
        Input::Queue(InputEvent::TouchUp(finger.touchKey, {finger.x, finger.y}));
    }
    // Clicking fingers were lifted above too; emptying the map keeps BeginFrame from lifting them
    // a second time.
    fingers_.clear();
}

} // namespace cr
