/*
 * Records what a game object wants to hear as flags and pending one-shots, without starting a
 * voice itself. Play, PlayOneShot and the pause calls hand the source to the current AudioSystem,
 * whose audio phase reads and clears the requests and writes back clipPlaying_ and
 * soundingOneShots_. Disabling is the exception and silences the source at once.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace cr {
namespace {

// Clamps into lo … hi; NaN reads as lo.
float Clamp(float value, float lo, float hi) {
    return value > lo ? (value < hi ? value : hi) : lo;
}

} // namespace

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    // Compared by pointer, so setting the same clip again does not interrupt it.
    if (clip == clip_) {
        return;
    }
    clip_ = std::move(clip);
    if (clipPlaying_) {
        clipPlaying_ = false;
        // A Play still waiting was meant for the old clip; left set, it would start the new one.
        playRequested_ = false;
        stopClipRequested_ = true;
        RequestAudio();
    }
}

// No request is needed for settings: the audio phase compares them with the last applied values
// for as long as the source has voices.
void AudioSource::SetPitch(float pitch) {
    pitch_ = Clamp(pitch, kMinPitch, kMaxPitch);
}

void AudioSource::SetVolume(float volume) {
    volume_ = Clamp(volume, 0.0f, 1.0f);
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
}

void AudioSource::Play() {
    if (!CanPlay("Play")) {
        return;
    }
    if (!clip_) {
        Log::Warning("audio", "Play on \"" + gameObject().name() + "\": the source has no clip");
        return;
    }
    playRequested_ = true;
    clipPlaying_ = true;
    paused_ = false;
    RequestAudio();
}

void AudioSource::Pause() {
    if (!paused_) {
        paused_ = true;
        RequestAudio();
    }
}

void AudioSource::UnPause() {
    if (paused_) {
        paused_ = false;
        RequestAudio();
    }
}

void AudioSource::Stop() {
    // No RequestAudio here: a source with voices is still on the system's list, and one without
    // has nothing to stop.
    stopAllRequested_ = true;
    stopClipRequested_ = false;
    playRequested_ = false;
    pendingOneShots_.clear();
    clipPlaying_ = false;
    // Cleared now, not in the audio phase, so that isPlaying() is false straight after Stop.
    soundingOneShots_ = 0;
    paused_ = false;
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    if (!CanPlay("PlayOneShot")) {
        return;
    }
    if (!clip) {
        Log::Warning("audio", "PlayOneShot on \"" + gameObject().name() + "\" without a clip");
        return;
    }
    // The scale is kept apart from volume_ so that later volume changes can be multiplied by it
    // again.
    pendingOneShots_.push_back({std::move(clip), Clamp(volumeScale, 0.0f, 1.0f)});
    paused_ = false;
    RequestAudio();
}

void AudioSource::OnDisable() {
    Stop();
    // Silence below stops the voices immediately, so the request Stop has just made is withdrawn.
    stopAllRequested_ = false;
    if (AudioSystem* system = AudioSystem::Current()) {
        system->Silence(*this);
    }
}

void AudioSource::RequestAudio() {
    if (AudioSystem* system = AudioSystem::Current()) {
        system->Track(*this);
    }
}

bool AudioSource::CanPlay(const char* what) const {
    if (enabled() && gameObject().activeInHierarchy() && !gameObject().IsBeingDestroyed()) {
        return true;
    }
    Log::Warning("audio", std::string(what) + " on \"" + gameObject().name() +
                              "\": the source is disabled or its object is inactive");
    return false;
}

} // namespace cr
