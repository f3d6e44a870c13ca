/*
 * Measures each frame from the start of the previous one and drops time spent unfocused.
 */
#include "platform/app/WindowedFrameClock.h"

#include <algorithm>

namespace cr {

void WindowedFrameClock::SetFocused(bool focused, double now) {
    if (focused && !focused_) {
        last_ = now; // the time away is not game time
    }
    focused_ = focused;
}

std::optional<double> WindowedFrameClock::NextFrame(double now) {
    if (!focused_) {
        return std::nullopt;
    }
    // A 0.25 s stall yields 0.1 s; last_ still takes the real time, so the other 0.15 s is
    // dropped.
    double seconds = std::clamp(now - last_, 0.0, kMaxFrameSeconds);
    last_ = now;
    return seconds;
}

} // namespace cr
