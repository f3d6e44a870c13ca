#pragma once
#include "platform/audio/AudioBackend.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace cr {

// The backend of headless runs: no output, but every operation is written to the trace as an
// `audio` event (and kept in order when asked), and voices keep time as a device would (a clip that does not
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

    // Whether the backend keeps a record of its operations, for tests that read them back; off
    // by default, so that a long run (level after level in one process) does not grow with every
    // pitch change of the engine's loop. The trace has every operation either way.
    bool keepsRecord() const { return keepsRecord_; }
    void SetKeepsRecord(bool keep) { keepsRecord_ = keep; }
    // Every operation since the record was switched on, oldest first.
    const std::vector<Operation>& operations() const { return operations_; }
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
    bool keepsRecord_ = false;
    VoiceId nextVoice_ = 1;
};

} // namespace cr
