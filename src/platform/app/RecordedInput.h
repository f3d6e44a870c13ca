#pragma once
#include "platform/input/InputEvent.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace cr {

// The script form of a recording of the player's input (`--record FILE`), and the commands that
// play it back. A recording is an ordinary automation script:
//   seed N                          the run's random seed (applies from the run's start)
//   at-frame N                      wait for the input phase of frame N (frames counted from 1)
//   input touch-down KEY X Y        one device event, queued at once, no waiting:
//   input touch-move KEY X Y          fingers by the device's touch key, points in reference
//   input touch-up KEY X Y            pixels (origin bottom-left, y up)
//   input touch-cancel KEY
//   input mouse-move X Y
//   input mouse-down BUTTON X Y     BUTTON 0 left, 1 right, 2 middle
//   input mouse-up BUTTON X Y
//   input key-down NAME             NAME a key name, as `key NAME down` takes it
//   input key-up NAME
//   input back                      the device's back key
// Events follow the `at-frame` of the frame whose input phase applied them in the recorded run;
// played back they are queued in that same input phase, so the game takes them in the same
// frame, in the same order. The last line is the `at-frame` of the run's last frame, so the
// replay ends where the recording did.
class RecordedInput {
public:
    // The `input …` line of an event whose positions are screen pixels.
    static std::string Format(const InputEvent& event);
    // The event of an `input …` line's arguments (after "input"), positions still in reference
    // pixels; none, with `error` set, when the arguments are not one of the forms above.
    static std::optional<InputEvent> Parse(const std::vector<std::string>& arguments, std::string& error);

    // Registers `at-frame`, `input` and `seed`. A script's `seed N` is stored in `seed`, read by
    // the run before it seeds the random source; two different seeds in one script are an error.
    static void RegisterScriptCommands(std::shared_ptr<std::optional<std::uint64_t>> seed);
};

} // namespace cr
