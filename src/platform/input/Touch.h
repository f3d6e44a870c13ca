#pragma once
#include "platform/core/Math.h"

namespace cr {

// Where a finger is in its life during the current frame. A touch is listed from the frame it
// began through the frame it ended (Ended or Canceled), then dropped.
enum class TouchPhase {
    Began,      // came down this frame (it may also have moved since)
    Moved,      // moved this frame
    Stationary, // held without moving this frame
    Ended,      // lifted this frame
    Canceled,   // taken away by the system this frame (no click)
};

// One finger on the screen as the game sees it this frame.
struct Touch {
    int fingerId = 0;            // 0, 1, …: the lowest free number when the finger came down
    Vector2 position{0, 0};      // screen pixels, origin bottom-left, y up
    Vector2 deltaPosition{0, 0}; // screen pixels moved since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

// One change of one finger, in the order they happened within the frame: what the interface
// routes to its elements (a touch that came down and moved in one frame gives both).
struct TouchEvent {
    enum class Kind { Down, Move, Up, Cancel };
    Kind kind = Kind::Down;
    int fingerId = 0;
    Vector2 position{0, 0}; // screen pixels after the change
    Vector2 delta{0, 0};    // screen pixels moved since this finger's previous event
};

} // namespace cr
