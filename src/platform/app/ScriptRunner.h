#pragma once
#include "platform/app/Script.h"
#include "platform/core/EngineSystem.h"

namespace cr {

// Plays a parsed script in the input phase of each frame: runs its steps in order, as many per
// frame as finish at once, until the script ends or a step fails.
class ScriptRunner : public EngineSystem {
public:
    explicit ScriptRunner(Script script) : script_(std::move(script)) {}

    void Input() override;

    bool finished() const { return next_ >= script_.steps.size() || context_.failed(); }
    bool failed() const { return context_.failed(); }
    const std::string& failure() const { return context_.failure(); }
    // "FILE:LINE" of the step running now, for a script cut off before its end ("" once ended).
    std::string stoppedAt() const { return next_ < script_.steps.size() ? script_.steps[next_]->where : ""; }

private:
    Script script_;
    std::size_t next_ = 0;
    ScriptContext context_;
};

} // namespace cr
