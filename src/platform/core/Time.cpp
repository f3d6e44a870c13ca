#include "platform/core/Time.h"

#include "platform/core/Trace.h"

#include <algorithm>

namespace cr {
namespace {
struct Clocks {
    double time = 0;            // scaled seconds
    double unscaledTime = 0;    // real seconds
    double deltaTime = 0;       // scaled, capped, this frame
    double unscaledDeltaTime = 0;
    double accumulator = 0;     // scaled seconds not yet taken as fixed steps
    double timeScale = 1;
    std::int64_t frameCount = 0;
    std::int64_t fixedSteps = 0;
    bool inFixedStep = false;
};
Clocks& C() {
    static Clocks clocks;
    return clocks;
}
// Tolerance for the accumulator, so that 1/60 s frames take their 0.02 s steps on exactly the
// frames an exact rational count would (every 6 frames, 5 steps) despite rounding.
constexpr double kStepEpsilon = 1e-9;
} // namespace

float Time::deltaTime() {
    return static_cast<float>(C().inFixedStep ? kFixedDeltaTime : C().deltaTime);
}
float Time::unscaledDeltaTime() { return static_cast<float>(C().unscaledDeltaTime); }
double Time::time() { return C().time; }
double Time::unscaledTime() { return C().unscaledTime; }
std::int64_t Time::frameCount() { return C().frameCount; }
std::int64_t Time::fixedStepCount() { return C().fixedSteps; }
float Time::timeScale() { return static_cast<float>(C().timeScale); }

void Time::SetTimeScale(float scale) {
    double value = std::max(0.0f, scale);
    if (value == C().timeScale) {
        return;
    }
    C().timeScale = value;
    Trace::Emit("timescale", {{"value", value}});
}

int Time::BeginFrame(double realSeconds) {
    Clocks& c = C();
    c.frameCount += 1;
    c.unscaledDeltaTime = realSeconds;
    c.unscaledTime += realSeconds;
    c.deltaTime = std::min(realSeconds * c.timeScale, kMaxDeltaTime);
    c.time += c.deltaTime;
    c.accumulator += c.deltaTime;
    int steps = 0;
    while (c.accumulator + kStepEpsilon >= kFixedDeltaTime && steps < kMaxFixedStepsPerFrame) {
        c.accumulator -= kFixedDeltaTime;
        ++steps;
    }
    // Time beyond the step cap is dropped rather than owed: a long stall must not make the
    // next frames run a burst of physics.
    if (steps == kMaxFixedStepsPerFrame) {
        c.accumulator = std::min(c.accumulator, kFixedDeltaTime);
    }
    c.accumulator = std::max(c.accumulator, 0.0);
    return steps;
}

void Time::BeginFixedStep() {
    C().inFixedStep = true;
    C().fixedSteps += 1;
}
void Time::EndFixedStep() { C().inFixedStep = false; }

void Time::Reset() { C() = Clocks{}; }

} // namespace cr
