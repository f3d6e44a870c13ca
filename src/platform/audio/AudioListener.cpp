/*
 * Holds the process-wide master gain, which AudioSystem::Audio multiplies by the player's output
 * volume.
 */
#include "platform/audio/AudioListener.h"

namespace cr {
namespace {
float gVolume = 1.0f;
} // namespace

float AudioListener::volume() {
    return gVolume;
}

void AudioListener::SetVolume(float volume) {
    // NaN fails the first comparison and becomes 0.
    gVolume = volume > 0.0f ? (volume < 1.0f ? volume : 1.0f) : 0.0f;
}

} // namespace cr
