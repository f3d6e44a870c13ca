/*
 * Ties the static input state to the engine's frame: construction clears it and then loads the key
 * bindings, and the two phase methods forward to it.
 */
#include "platform/input/InputSystem.h"

#include "platform/core/Settings.h"
#include "platform/input/Input.h"
#include "platform/input/KeyBindings.h"

namespace cr {

InputSystem::InputSystem() {
    cr::Input::Reset();
    KeyBindings::Load(Settings::Current());
}

void InputSystem::Input() {
    cr::Input::BeginFrame();
}

void InputSystem::EndOfFrame() {
    cr::Input::EndFrame();
}

std::unique_ptr<EngineSystem> MakeInputSystem() {
    return std::make_unique<InputSystem>();
}

} // namespace cr
