#pragma once
#include <cstdint>

namespace cr {

// The game clocks. Time is counted exactly where it can be: headless frames and fixed steps are
// whole numbers; seconds are derived from them when read.
//
// - scaled time advances by the frame's real time × `timeScale`; `deltaTime` is that amount for
//   the current frame, capped at `kMaxDeltaTime`;
// - unscaled time advances by the frame's real time whatever the scale;
// - fixed steps of `kFixedDeltaTime` are taken from an accumulator of scaled time, at most
//   `kMaxFixedStepsPerFrame` per frame; at scale 0 none are taken.
// The scale is process-wide and survives scene changes.
class Time {
public:
    static constexpr double kFixedDeltaTime = 0.02;   // seconds per physics step
    static constexpr int kMaxFixedStepsPerFrame = 5;
    static constexpr double kMaxDeltaTime = 0.1;       // cap of the scaled frame delta, seconds
    static constexpr double kHeadlessFrameTime = 1.0 / 60.0; // seconds of game time per headless frame

    static float deltaTime();          // scaled seconds of this frame (the fixed step inside FixedUpdate)
    static float unscaledDeltaTime();  // real seconds of this frame
    static float fixedDeltaTime() { return static_cast<float>(kFixedDeltaTime); }
    static double time();              // scaled seconds since the process started
    static double unscaledTime();      // real seconds since the process started
    static std::int64_t frameCount();  // frames begun since the process started
    static std::int64_t fixedStepCount(); // fixed steps taken since the process started

    static float timeScale();
    // Sets the process-wide scale (clamped at 0) and traces the change.
    static void SetTimeScale(float scale);

    // --- driven by the main loop only ---
    // Starts a frame of `realSeconds` and returns how many fixed steps it owes.
    static int BeginFrame(double realSeconds);
    // Marks the start and end of one fixed step (deltaTime reads the fixed step meanwhile).
    static void BeginFixedStep();
    static void EndFixedStep();
    // Puts every clock back to zero (tests and a fresh run).
    static void Reset();
};

} // namespace cr
