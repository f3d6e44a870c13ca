#pragma once
#include "platform/app/Script.h"
#include "platform/input/InputEvent.h"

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
class TapObjectStep : public ScriptStep {
public:
    explicit TapObjectStep(std::string name) : name_(std::move(name)) {}
    bool Run(ScriptContext& context) override;

    // The command's parser for ScriptCommands: one object name.
    static std::unique_ptr<ScriptStep> Parse(const std::vector<std::string>& arguments, std::string& error);

private:
    // Sends the finger's next change; true once the tap is over.
    bool Advance(ScriptContext& context);
    void Send(InputEvent&& event);

    std::string name_;
    int phase_ = 0;
    std::int64_t touchKey_ = 0;
    Vector2 screenPoint_{0, 0};
    std::optional<std::uint64_t> awaited_; // the event sent last, until the game has taken it
    double deadline_ = 0;                  // unscaled seconds by which it must have been
};

} // namespace cr
