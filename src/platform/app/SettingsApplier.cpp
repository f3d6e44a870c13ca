/*
 * Compares the settings' revision with the last one applied and, when it differs, pushes the
 * volumes to the current audio system.
 */
#include "platform/app/SettingsApplier.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/Settings.h"

namespace cr {

void SettingsApplier::Audio() {
    AudioSystem* audio = AudioSystem::Current();
    // any_ lets the first pass through even at revision 0, where applied_ starts. Without an audio
    // system nothing is marked as applied, so a later frame tries again.
    if (!audio || (any_ && settings_.revision() == applied_)) {
        return;
    }
    any_ = true;
    applied_ = settings_.revision();
    audio->SetOutputVolume(static_cast<float>(settings_.GetDouble("audio.master_volume", 1.0)));
    audio->SetKindVolume(AudioSource::Kind::Music, static_cast<float>(settings_.GetDouble("audio.music_volume", 1.0)));
    audio->SetKindVolume(AudioSource::Kind::Effect,
                         static_cast<float>(settings_.GetDouble("audio.effects_volume", 1.0)));
}

} // namespace cr
