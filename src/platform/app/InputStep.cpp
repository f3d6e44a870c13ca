/*
 * Holds back a command's next move until the event it sent last has settled, and fails the run
 * when that takes longer than the deadline.
 */
#include "platform/app/InputStep.h"

#include "platform/core/Time.h"
#include "platform/input/Input.h"

namespace cr {

bool InputStep::Run(ScriptContext& context) {
    if (awaited_) {
        if (!Input::IsSettled(*awaited_)) {
            if (Time::unscaledTime() + 1e-9 >= deadline_) {
                context.Fail(where + ": the input did not reach the game (is the input system running?)");
                return true;
            }
            return false;
        }
        awaited_.reset();
    }
    return Advance(context);
}

void InputStep::Send(InputEvent event) {
    // Replaces any event awaited before, and the deadline starts afresh with each one sent.
    awaited_ = Input::Queue(std::move(event));
    deadline_ = Time::unscaledTime() + kSettleSeconds;
}

bool InputStep::Fail(ScriptContext& context, const std::string& message) {
    context.Fail(where + ": " + message);
    return true;
}

} // namespace cr
