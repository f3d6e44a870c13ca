#pragma once
#include "platform/app/InputStep.h"
#include "platform/app/Script.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace cr {

// `tap-object NAME`: a finger taps the screen point where the named 3D object (its pivot) is
// seen through the Camera of "MainCamera": down in one frame, up in the next, so whatever is
// there takes it as it would a player's tap — an interface control over the object is pressed,
// a tap on open ground presses nothing. The run fails (naming the object) when no active
// object has the name, when there is no camera to see it through, or when the object is behind
// the camera or off the screen.
class TapObjectStep : public InputStep {
public:
    explicit TapObjectStep(std::string name) : name_(std::move(name)) {}

    // The command's parser for ScriptCommands: one object name.
    static std::unique_ptr<ScriptStep> Parse(const std::vector<std::string>& arguments, std::string& error);

private:
    // Sends the finger's next change; true once the tap is over.
    bool Advance(ScriptContext& context) override;

    std::string name_;
    int phase_ = 0;
    std::int64_t touchKey_ = 0;
    Vector2 screenPoint_{0, 0};
};

} // namespace cr
