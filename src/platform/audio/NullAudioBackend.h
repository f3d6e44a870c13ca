#pragma once
#include "platform/audio/AudioBackend.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace cr {

// The backend of headless runs: no output, but every operation is kept in order and written to
// the trace as an `audio` event, and voices keep time as a device would (a clip that does not
// loop ends after its length ÷ pitch of real time), so isPlaying and one-shot reclaiming behave
// as with sound.
class NullAudioBackend : public AudioBackend {
public:
    struct Operation {
        enum class Kind { Play, OneShot, Stop, End, Pitch, Volume, Loop, Pause, Resume, MasterVolume };
        Kind kind;
        VoiceId voice = kNoVoice; // kNoVoice for MasterVolume
        std::string source;       // the source's object name ("" for MasterVolume)
        std::string clip;         // the voice's clip name ("" for MasterVolume)
        float value = 0.0f;       // Pitch, Volume, MasterVolume: the new value; Play, OneShot: the volume
        float pitch = 1.0f;       // Play, OneShot: the pitch
        bool loop = false;        // Play, OneShot, Loop: the loop flag
    };

    std::string_view name() const override { return "null"; }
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

    // The record keeps the latest operations only, so that a long run (every level of the game
    // one after another) does not grow with every pitch change of the engine's loop: once it
    // holds this many, the older half is dropped. The trace has every operation.
    static constexpr std::size_t kKeptOperations = 4096;

    // The operations kept, oldest first: all since this backend was made while `dropped()` is 0.
    const std::vector<Operation>& operations() const { return operations_; }
    // How many operations were dropped from the front of the record; the operation with index i
    // of all since the backend was made is `operations()[i - dropped()]`.
    std::size_t dropped() const { return dropped_; }
    std::size_t voiceCount() const { return voices_.size(); }

    // Trace and test name of an operation kind: "play", "one-shot", "stop", "end", "pitch",
    // "volume", "loop", "pause", "resume", "master-volume".
    static const char* KindName(Operation::Kind kind);

private:
    struct Voice {
        std::string source;
        std::string clip;
        double length = 0;   // seconds at pitch 1
        double position = 0; // seconds of the clip played
        float pitch = 1.0f;
        float volume = 1.0f;
        bool loop = false;
        bool ended = false;
        bool paused = false; // held: its position does not move
    };

    void Record(Operation operation);
    Voice* Find(VoiceId voice);

    std::unordered_map<VoiceId, Voice> voices_;
    std::vector<Operation> operations_;
    std::size_t dropped_ = 0;
    VoiceId nextVoice_ = 1;
};

} // namespace cr
