/*
 * Chooses and opens the backend for a requested kind. Null is built directly, while Device and
 * Loopback go through OpenAlAudioBackend, and a failed open yields the recording Null backend in
 * its place.
 */
#include "platform/audio/AudioBackend.h"

#include "platform/audio/NullAudioBackend.h"
#include "platform/audio/OpenAlAudioBackend.h"
#include "platform/core/Log.h"

namespace cr {
namespace {
constexpr int kLoopbackSampleRate = 48000; // samples per second
} // namespace

std::unique_ptr<AudioBackend> OpenAudioBackend(AudioBackendKind kind, const std::string& deviceName) {
    std::string error;
    switch (kind) {
    case AudioBackendKind::Null:
        return std::make_unique<NullAudioBackend>();
    case AudioBackendKind::Device:
        if (auto device = OpenAlAudioBackend::OpenDevice(deviceName, error)) {
            return device;
        }
        break;
    case AudioBackendKind::Loopback:
        if (auto loopback = OpenAlAudioBackend::OpenLoopback(kLoopbackSampleRate, error)) {
            return loopback;
        }
        break;
    }
    // `error` was filled in by the opener that gave up; an explicit Null request has returned
    // before this, so it logs nothing.
    Log::Warning("audio", error + "; the game runs without sound");
    return std::make_unique<NullAudioBackend>();
}

} // namespace cr
