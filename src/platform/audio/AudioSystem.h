#pragma once
#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/Ref.h"

#include <memory>
#include <string>
#include <vector>

namespace cr {

// The audio phase of the frame. Late in each frame (after the interface) it brings the backend
// in line with the sources: starts and stops voices as Play, Stop and PlayOneShot asked, carries
// pitch, volume and loop changes to sounding voices, reclaims voices that have ended, and
// applies the master volume (AudioListener::volume() × the output volume). Each voice sounds at
// its source's volume × the player's volume for the source's kind (music or effects).
//
// Sources find the system through Current(): the most recently made system that still lives.
// Owns its backend.
class AudioSystem : public EngineSystem {
public:
    // `outputVolume`: the player's volume setting, 0 … 1, under the in-game master volume.
    explicit AudioSystem(std::unique_ptr<AudioBackend> backend, float outputVolume = 1.0f);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // The live system, or null when there is none (then sources keep their state but stay silent).
    static AudioSystem* Current();

    AudioBackend& backend() { return *backend_; }
    // The player's volumes, 0 … 1 (clamped), applied in the next audio phase: the output volume
    // under the in-game master volume, and the share of music and of every other sound.
    float outputVolume() const { return outputVolume_; }
    void SetOutputVolume(float volume);
    float kindVolume(AudioSource::Kind kind) const;
    void SetKindVolume(AudioSource::Kind kind, float volume);
    // Voices sounding or kept for a source after the last audio phase.
    std::size_t voiceCount() const;

    void Audio() override;

    // --- for AudioSource ---
    // The source has requests for the next audio phase.
    void Track(AudioSource& source);
    // Stops every voice of the source now and forgets it (the source is being disabled).
    void Silence(AudioSource& source);

private:
    struct OneShot {
        AudioBackend::VoiceId voice;
        float volumeScale;
    };
    // The voices of one source and the settings they were last given.
    struct SourceVoices {
        Ref<AudioSource> source;
        AudioBackend::VoiceId clip = AudioBackend::kNoVoice;
        std::vector<OneShot> oneShots;
        float pitch = 1.0f;
        float volume = 1.0f;
        bool loop = false;
        bool paused = false;
    };

    SourceVoices* Find(const AudioSource& source);
    void StopAll(SourceVoices& voices);
    void ReclaimEnded(SourceVoices& voices, AudioSource& source);
    void ApplySettings(SourceVoices& voices, const AudioSource& source);
    void ApplyRequests(SourceVoices& voices, AudioSource& source);
    // Holds or lets go every voice of the source as its pause asks.
    void ApplyPause(SourceVoices& voices, const AudioSource& source);

    std::unique_ptr<AudioBackend> backend_;
    float outputVolume_;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    float appliedMasterVolume_ = -1.0f; // none applied yet
    std::vector<SourceVoices> sources_; // sources with voices or requests, in the order they asked
    AudioSystem* previous_;             // the system that was current before this one
};

// The audio system of a run: headless runs pass AudioBackendKind::Null; the windowed game
// passes Device, which falls back to Null (one "audio" log line) on a machine without sound.
// `deviceName` picks an output device by its OpenAL name; empty means the default one.
std::unique_ptr<AudioSystem> MakeAudioSystem(AudioBackendKind kind, float outputVolume = 1.0f,
                                             const std::string& deviceName = {});

} // namespace cr
