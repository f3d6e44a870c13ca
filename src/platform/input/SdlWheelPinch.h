#pragma once
#include "platform/core/Math.h"

#include <cstdint>

namespace cr {

// The mouse wheel as a two-finger pinch, so that what zooms on a touch screen zooms with the
// wheel too. Each run of wheel notches becomes two synthetic fingers on a level line around the
// pointer, kept inside the middle half of the screen (the band where touches turn and zoom the
// orbit camera and the driving controls at the edges are out of reach): they come down, spread
// apart (wheel away from the player: zoom in) or close (towards the player: zoom out) by
// kPixelsPerNotch a notch over kFrames frames, and are then taken away as cancelled touches, so
// a finger that happened to land on an interface element never clicks it. Notches that arrive
// while a pinch runs make the next one.
class SdlWheelPinch {
public:
    static constexpr float kPixelsPerNotch = 8;   // screen pixels of finger distance per notch
    static constexpr int kMaxNotches = 8;         // per pinch; more wait for the next one
    static constexpr int kFrames = 4;             // frames of movement per pinch
    static constexpr float kClosestDistance = 60; // screen pixels between the fingers, at least

    // `notches`: positive away from the player. `pointer`: screen pixels (origin bottom-left).
    void AddNotches(float notches, Vector2 pointer);
    // Once before each frame, with the screen's size in pixels: starts, moves or ends the pinch.
    void BeginFrame(int screenWidth, int screenHeight);
    // Takes the fingers away now and forgets waiting notches (the window lost focus).
    void Cancel();
    bool active() const { return frame_ >= 0; }

private:
    // Queues the fingers' events for `frame` (0: down at the start, kFrames: at the end, then
    // taken away).
    void QueueFrame();

    float waiting_ = 0; // notches not yet pinched
    Vector2 pointer_{0, 0};
    int frame_ = -1; // frames moved in the running pinch; −1 when none runs
    Vector2 centre_{0, 0};
    float startDistance_ = 0;
    float endDistance_ = 0;
    std::int64_t keys_[2] = {0, 0};
    std::int64_t nextKey_ = std::int64_t(1) << 58; // wheel fingers' touch keys count up from here
};

} // namespace cr
