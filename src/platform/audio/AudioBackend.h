#pragma once
#include "platform/audio/AudioClip.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace cr {

// Where the sound goes.
enum class AudioBackendKind {
    Null,     // no output; every operation is recorded and traced (headless runs)
    Device,   // OpenAL on the default output device; falls back to Null when there is none
    Loopback, // OpenAL rendering into memory on request (tests); falls back to Null when missing
};

// What a new voice plays: `clip` from its first sample, at `pitch` and `volume`, once or looped.
struct VoiceStart {
    std::shared_ptr<const AudioClip> clip; // not null, not empty
    float pitch = 1.0f;                    // playback-rate factor, > 0
    float volume = 1.0f;                   // gain, 0 … 1 before the master volume
    bool loop = false;
    bool oneShot = false;    // started by PlayOneShot (for the record)
    std::string_view source; // name of the source's object (for the record)
};

// The audio boundary: voices that play clips, and the master volume. A voice is one clip
// sounding; it lives from Start until Stop, or until Release once it has played to its end.
// Implementations: NullAudioBackend (records), OpenAlAudioBackend (a device or loopback).
// Main thread only.
class AudioBackend {
public:
    using VoiceId = std::uint32_t;
    static constexpr VoiceId kNoVoice = 0;

    virtual ~AudioBackend() = default;

    // "null", "openal" or "openal-loopback".
    virtual std::string_view name() const = 0;

    // Starts a voice; kNoVoice (logged once) when the backend has none left.
    virtual VoiceId Start(const VoiceStart& start) = 0;
    // Silences and frees a voice the game stops. Unknown ids are ignored.
    virtual void Stop(VoiceId voice) = 0;
    // Frees a voice that has played to its end (IsPlaying false). Unknown ids are ignored.
    virtual void Release(VoiceId voice) = 0;
    virtual void SetPitch(VoiceId voice, float pitch) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    virtual void SetLoop(VoiceId voice, bool loop) = 0;
    // Holds a voice where it is (true) or lets it go on from there (false). A held voice keeps
    // playing in the sense of IsPlaying: it is neither ended nor reclaimed.
    virtual void SetPaused(VoiceId voice, bool paused) = 0;
    // True from Start until the voice is stopped or, when it does not loop, reaches its end.
    virtual bool IsPlaying(VoiceId voice) const = 0;
    // Gain over every voice, 0 … 1.
    virtual void SetMasterVolume(float volume) = 0;
    // Once per frame, with the frame's real (unscaled) seconds: sound keeps time with the wall
    // clock, not with the game's time scale.
    virtual void Advance(double realSeconds) = 0;
};

// Opens the backend of `kind`. When OpenAL cannot be had (no sound card, no loopback extension)
// the result is a NullAudioBackend and one "audio" log line says why; it never fails.
// `deviceName` picks an output device by its OpenAL name; empty means the default one.
std::unique_ptr<AudioBackend> OpenAudioBackend(AudioBackendKind kind, const std::string& deviceName = {});

} // namespace cr
