#pragma once
#include "platform/core/EngineSystem.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace cr {

// `--record FILE`: writes the player's input as a script that replays the run frame for frame
// (the form is RecordedInput's). Every event given to Input::Queue is written — the window's
// devices, a script's fingers and keys, the built-in driver's hand — but not the events the game
// makes from them (Input::QueueDerived), which the replay makes again.
//
// Add it to the engine right before the input system: its input phase stamps what was queued
// since the previous one with the frame that applies it, and puts the lines on disk at once, so
// a run that crashes or is killed leaves the input that led there. Created, it watches Input
// until it is destroyed.
class InputRecorder : public EngineSystem {
public:
    // Creates `path` and writes the script's head: what the run was started with (a comment,
    // for the replay's command line) and `seed`. Null, with `error` set, when the file cannot
    // be created.
    static std::unique_ptr<InputRecorder> Create(const std::string& path, const std::string& startedWith,
                                                 std::uint64_t seed, std::string& error);
    ~InputRecorder() override;
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    void Input() override;

    // Ends the script at the run's last frame and closes the file. False, with `error` set, when
    // any of it could not be written completely.
    bool Finish(std::int64_t lastFrame, std::string& error);

private:
    InputRecorder(std::FILE* file, std::string path);
    void Write(const std::string& line);

    std::FILE* file_;
    std::string path_;
    std::vector<std::string> queued_; // `input` lines queued since the last input phase
    std::int64_t lastStamp_ = 0;      // the last `at-frame` written
    bool writeFailed_ = false;
};

} // namespace cr
