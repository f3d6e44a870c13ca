/*
 * Makes the autopilot switch available to scripts: the registered function only checks the words
 * and builds a step, and the driver is switched when that step runs.
 */
#include "content/driver/DriverCommands.h"

#include "content/driver/BuiltInDriver.h"
#include "platform/app/Script.h"

#include <memory>

namespace cr {
namespace {

class AutopilotStep : public ScriptStep {
public:
    explicit AutopilotStep(bool on) : on_(on) {}
    bool Run(ScriptContext&) override {
        BuiltInDriver::SetEnabled(on_);
        return true;
    }

private:
    bool on_;
};

} // namespace

void RegisterDriverCommands() {
    ScriptCommands::Register("autopilot", [](const std::vector<std::string>& args,
                                             std::string& error) -> std::unique_ptr<ScriptStep> {
        // The count is tested first, so args[0] is not read from an empty list.
        if (args.size() != 1 || (args[0] != "on" && args[0] != "off")) {
            error = "usage: autopilot on|off";
            return nullptr;
        }
        return std::make_unique<AutopilotStep>(args[0] == "on");
    });
}

} // namespace cr
