#pragma once
#include "platform/core/EngineSystem.h"

#include <memory>

namespace cr {

// The input phase of the frame: applies the events that devices and the script runner queued
// since the previous frame (Input::BeginFrame) and, once the frame has run, marks them settled.
// Creating it starts from a clean Input and reads the key bindings of Settings::Current().
// Add it to the engine after the script runner, so a script's events apply in the frame that
// queued them.
class InputSystem : public EngineSystem {
public:
    InputSystem();
    void Input() override;
    void EndOfFrame() override;
};

std::unique_ptr<EngineSystem> MakeInputSystem();

} // namespace cr
