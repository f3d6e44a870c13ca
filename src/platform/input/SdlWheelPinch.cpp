/*
 * Gathers wheel notches and plays them out as two moving touches, one step per BeginFrame. frame_
 * is the state: negative means idle, and 0 to kFrames is the step last queued. Distances, centre
 * and keys are fixed when a pinch starts, so later notches only add to waiting_.
 */
#include "platform/input/SdlWheelPinch.h"

#include "platform/input/Input.h"

#include <algorithm>
#include <cmath>

namespace cr {

void SdlWheelPinch::AddNotches(float notches, Vector2 pointer) {
    waiting_ += notches;
    pointer_ = pointer;
}

void SdlWheelPinch::BeginFrame(int screenWidth, int screenHeight) {
    if (frame_ < 0) {
        // With 11 notches waiting, 8 go into this pinch and 3 stay for the next.
        float notches = std::clamp(waiting_, -static_cast<float>(kMaxNotches), static_cast<float>(kMaxNotches));
        if (std::fabs(notches) < 0.5f) {
            return; // fractions of a notch (smooth scrolling) gather until they make one
        }
        waiting_ -= notches;
        float change = notches * kPixelsPerNotch;
        // Three notches away change the distance by 24, from 60 to 84; three towards the player
        // run from 84 to 60. The smaller end is 60 either way.
        startDistance_ = change >= 0 ? kClosestDistance : kClosestDistance - change;
        endDistance_ = startDistance_ + change;
        // Inside the middle half of the screen, with both fingers strictly within it.
        const float w = static_cast<float>(screenWidth);
        const float h = static_cast<float>(screenHeight);
        const float halfSpan = std::max(startDistance_, endDistance_) * 0.5f + 1;
        // On a narrow screen both limits meet at the middle, which keeps left ≤ right as
        // std::clamp requires.
        const float left = std::min(w * 0.25f + halfSpan, w * 0.5f);
        const float right = std::max(w * 0.75f - halfSpan, w * 0.5f);
        centre_ = {std::clamp(pointer_.x, left, right), std::clamp(pointer_.y, h * 0.25f, h * 0.75f)};
        keys_[0] = nextKey_++;
        keys_[1] = nextKey_++;
        frame_ = 0;
        QueueFrame();
        return;
    }
    ++frame_;
    QueueFrame();
    // The last move and the cancels are queued in the same call, so the fingers reach their full
    // distance before they go.
    if (frame_ >= kFrames) {
        for (std::int64_t key : keys_) {
            Input::Queue(InputEvent::TouchCancel(key));
        }
        frame_ = -1;
    }
}

void SdlWheelPinch::Cancel() {
    if (frame_ >= 0) {
        for (std::int64_t key : keys_) {
            Input::Queue(InputEvent::TouchCancel(key));
        }
    }
    frame_ = -1;
    waiting_ = 0;
}

void SdlWheelPinch::QueueFrame() {
    const float t = static_cast<float>(frame_) / kFrames;
    const float half = (startDistance_ + (endDistance_ - startDistance_) * t) * 0.5f;
    const Vector2 points[2] = {centre_ - Vector2(half, 0), centre_ + Vector2(half, 0)};
    for (int i = 0; i < 2; ++i) {
        Input::Queue(frame_ == 0 ? InputEvent::TouchDown(keys_[i], points[i]) : InputEvent::TouchMove(keys_[i], points[i]));
    }
}

} // namespace cr
