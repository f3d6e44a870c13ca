#pragma once
#include <cstdint>
#include <map>
#include <string>

namespace cr {

// The built-in driver's fingers on the gameplay screen's controls. Each press is a touch queued
// to the input system at the control's press point, exactly as a player's finger would land, so
// the controls' own handlers decide what happens. A control can be pressed only where
// LocateControl allows (shown, not covered); a refused press returns false and changes nothing.
//
// Call BeginFrame once per frame before any press: a click's finger comes down in one frame and
// is lifted in the next, and a slider's finger moves only from the frame after it came down.
class DriverHand {
public:
    // Presses and releases `control`.
    bool Click(const std::string& control);
    // Keeps a finger down on `control` until Lift.
    bool Hold(const std::string& control);
    bool IsHolding(const std::string& control) const;
    void Lift(const std::string& control);
    // Drags the slider `control` to `value`, keeping the finger on it; a slider not yet held is
    // pressed at its current value first and moves in a later frame.
    bool Slide(const std::string& control, float value);
    void LiftAll();

    void BeginFrame();
    // Whether a finger was put down or moved this frame (one action per frame is enough).
    bool busy() const { return busy_; }

private:
    struct Finger {
        std::int64_t touchKey = 0;
        float x = 0, y = 0; // screen point where it is now
        bool clicking = false;
        bool fresh = true;  // came down this frame
        float sliderValue = -1e9f;
    };

    Finger* Press(const std::string& control, bool slider);

    std::map<std::string, Finger> fingers_;
    std::int64_t nextKey_ = std::int64_t(1) << 61; // far from device and script touch keys
    bool busy_ = false;
};

} // namespace cr
