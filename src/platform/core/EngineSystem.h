#pragma once

namespace cr {

// A subsystem that the main loop calls at its fixed places in the frame (physics, tweens,
// rendering, interface, audio, input). Each hook is optional.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    // Input of the frame: devices, or the script's injected touches and keys.
    virtual void Input() {}
    // After the input phase and the Start of components new this frame, before the fixed steps:
    // hand the frame's finger changes to the interface, so that a control has its new value
    // before FixedUpdate and Update read it.
    virtual void RouteInput() {}
    // After FixedUpdate in each fixed step: advance the simulation by `seconds`, then deliver
    // the step's trigger and collision callbacks.
    virtual void PhysicsStep(double /*seconds*/) {}
    // After LateUpdate: advance tweens (scaled and unscaled).
    virtual void Tweens() {}
    virtual void Render() {}
    // After rendering: lay out and draw the interface.
    virtual void Interface() {}
    virtual void Audio() {}
    // After the frame's deferred destruction and scene change.
    virtual void EndOfFrame() {}
};

} // namespace cr
