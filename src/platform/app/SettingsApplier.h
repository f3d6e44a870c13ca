#pragma once
#include "platform/core/EngineSystem.h"

#include <cstdint>

namespace cr {

class Settings;

// Carries the sound settings to the live audio system whenever they change (the settings
// screen): "audio.master_volume" is the output volume under the in-game master volume,
// "audio.music_volume" and "audio.effects_volume" the shares of music and of every other source.
// Added before the audio system, so that a change sounds in the same frame.
class SettingsApplier : public EngineSystem {
public:
    // `settings` must outlive the system.
    explicit SettingsApplier(const Settings& settings) : settings_(settings) {}

    void Audio() override;

private:
    const Settings& settings_;
    std::uint64_t applied_ = 0;
    bool any_ = false; // nothing applied yet
};

} // namespace cr
