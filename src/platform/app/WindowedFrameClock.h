#pragma once
#include <optional>

namespace cr {

// How much real time each frame of the windowed game covers, and whether one runs at all.
// Frames cover the wall time since the previous frame began, at most kMaxFrameSeconds, so a
// stall (a window being dragged, a slow disk) costs a slow frame rather than a jump of the
// physics. While the window does not have the focus no frame runs: the game's clocks, timers,
// tweens and physics all stand still, and the time away is never owed afterwards.
class WindowedFrameClock {
public:
    static constexpr double kMaxFrameSeconds = 0.1;

    // `now`: wall seconds on any steady clock; the first frame counts from here.
    explicit WindowedFrameClock(double now) : last_(now) {}

    void SetFocused(bool focused, double now);
    bool focused() const { return focused_; }
    // The real seconds the frame starting `now` covers; nothing while unfocused (no frame runs).
    std::optional<double> NextFrame(double now);

private:
    double last_;         // wall seconds when the previous frame began (or focus came back)
    bool focused_ = true; // a window starts with the focus it is given
};

} // namespace cr
