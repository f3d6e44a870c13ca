#pragma once
#include "platform/app/Script.h"
#include "platform/input/InputEvent.h"

#include <cstdint>
#include <optional>
#include <string>

namespace cr {

// A script command that sends input and waits until the game has taken it before its next move:
// fingers, keys, taps. Input the game has not taken within kSettleSeconds (unscaled) means the
// engine has no input system; the run then fails instead of hanging.
class InputStep : public ScriptStep {
public:
    static constexpr double kSettleSeconds = 2.0;

    bool Run(ScriptContext& context) final;

protected:
    // The step's next move; true when the step is over. Called again once the events sent with
    // Send have settled, else on the next frame.
    virtual bool Advance(ScriptContext& context) = 0;

    // Queues an event that the step waits for before its next move.
    void Send(InputEvent event);
    // Fails the run with "FILE:LINE: message"; returns true (the step is over).
    bool Fail(ScriptContext& context, const std::string& message);

private:
    std::optional<std::uint64_t> awaited_; // the event sent last, until the game has taken it
    double deadline_ = 0;                  // unscaled seconds by which it must have been
};

} // namespace cr
