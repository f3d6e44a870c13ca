#pragma once
#include "platform/audio/AudioBackend.h"

#include <memory>
#include <string>

namespace cr {

// Voices as OpenAL sources in one OpenAL context, on an output device or on a loopback device
// that renders only when asked (tests). Sources are non-spatial: every voice sounds at the
// listener, so the mix is the plain sum of the voices times the master volume.
//
// Owns its device and context; the context is made current while the backend lives, so at most
// one OpenAL backend exists at a time (contract). Clips are uploaded once per clip and freed
// once no one holds the clip any more and no voice plays it.
class OpenAlAudioBackend : public AudioBackend {
public:
    // The output device named `deviceName` (empty: the default one). Null, with `error` set,
    // when there is none (a machine without a sound card).
    static std::unique_ptr<OpenAlAudioBackend> OpenDevice(const std::string& deviceName, std::string& error);
    // A loopback device rendering mono float samples at `sampleRate` (samples per second).
    // Null, with `error` set, when the OpenAL library lacks the loopback extension.
    static std::unique_ptr<OpenAlAudioBackend> OpenLoopback(int sampleRate, std::string& error);
    // Whether the OpenAL library offers loopback devices at all.
    static bool LoopbackAvailable();

    ~OpenAlAudioBackend() override;

    std::string_view name() const override;
    VoiceId Start(const VoiceStart& start) override;
    void Stop(VoiceId voice) override;
    void Release(VoiceId voice) override;
    void SetPitch(VoiceId voice, float pitch) override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetLoop(VoiceId voice, bool loop) override;
    void SetPaused(VoiceId voice, bool paused) override;
    bool IsPlaying(VoiceId voice) const override;
    void SetMasterVolume(float volume) override;
    void Advance(double realSeconds) override;

    // Loopback only (contract): mixes the next `frames` samples of output into `out`, advancing
    // every voice by frames ÷ sampleRate seconds.
    void Render(float* out, int frames);
    // Output samples per second of the loopback device (0 for an output device).
    int sampleRate() const;

private:
    struct Impl;
    explicit OpenAlAudioBackend(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

} // namespace cr
