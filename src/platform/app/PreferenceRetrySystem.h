#pragma once
#include "platform/core/EngineSystem.h"

#include <functional>
#include <string>

namespace cr {

// Keeps the saved progress from being lost while the store refuses writes (locked by another
// program, a full disk): at the end of a frame, once every kRetrySeconds of unscaled game time,
// it tries the unsaved writes again. The player is told through `tellPlayer` when writes start
// to wait (kNotSavedMessage) and when they have all been saved after all (kSavedMessage).
class PreferenceRetrySystem final : public EngineSystem {
public:
    static constexpr double kRetrySeconds = 1.0;
    static constexpr const char* kNotSavedMessage = "Progress not saved yet: the save file is busy or the disk is full";
    static constexpr const char* kSavedMessage = "Progress saved";

    // `tellPlayer` may be empty (builds without an interface to show it on).
    explicit PreferenceRetrySystem(std::function<void(const std::string& text)> tellPlayer);

    void EndOfFrame() override;

private:
    std::function<void(const std::string& text)> tellPlayer_;
    double lastTry_ = 0;   // unscaled seconds of the last attempt, or of the first failure seen
    bool waiting_ = false; // writes were unsaved at the end of the last frame
};

} // namespace cr
