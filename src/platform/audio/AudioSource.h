#pragma once
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

#include <memory>
#include <vector>

namespace cr {

// One playable voice of a game object: a clip with its pitch, volume and loop setting, started
// and stopped by Play and Stop, plus one-shots that overlap whatever the source plays.
//
// Requests take effect in the audio phase of the frame (AudioSystem::Audio), but the source's
// state answers at once: isPlaying() is true straight after Play. A source that is disabled, on
// an inactive object or destroyed stops all of its sound at that moment. The game's time scale
// does not touch sound: paused play keeps its music until the game stops it.
class AudioSource : public Component {
public:
    static constexpr float kMinPitch = 0.01f; // the pitch is clamped into kMinPitch … kMaxPitch
    static constexpr float kMaxPitch = 3.0f;

    // What the source plays, for the player's music and effects volumes (AudioSystem).
    enum class Kind { Effect, Music };

    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
    // A different clip stops the clip that plays (one-shots go on); it sounds from the next Play.
    void SetClip(std::shared_ptr<const AudioClip> clip);
    // Playback-rate factor: 0.5 plays an octave lower and twice as long. Default 1.
    float pitch() const { return pitch_; }
    void SetPitch(float pitch);
    // Gain of this source, 0 … 1 (clamped), under the master volume. Default 1.
    float volume() const { return volume_; }
    void SetVolume(float volume);
    // Music or an effect. Default Effect; a change reaches sounding voices in the next audio phase.
    Kind kind() const { return kind_; }
    void SetKind(Kind kind) { kind_ = kind; }
    // Whether Play repeats the clip until Stop. Default false.
    bool loop() const { return loop_; }
    void SetLoop(bool loop);

    // Plays the clip from its start, restarting it when it plays already. Without a clip, or on
    // a source that is disabled or whose object is inactive, nothing plays (logged).
    void Play();
    // Stops the clip and every one-shot of this source.
    void Stop();
    // Holds everything the source plays where it is, until UnPause lets it go on from there.
    // Play, PlayOneShot and Stop end the hold. isPlaying() stays true while held.
    void Pause();
    void UnPause();
    bool isPaused() const { return paused_; }
    // Plays `clip` once, from its start, over everything this source plays (earlier one-shots
    // included), at volume() × `volumeScale` (at most 1) and the source's pitch; it is
    // reclaimed when it ends. Neither the loop flag nor a change of clip affects it; Stop does.
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);
    // True while the clip or any one-shot of this source sounds, from the call that starts it
    // until it ends or is stopped.
    bool isPlaying() const { return clipPlaying_ || !pendingOneShots_.empty() || soundingOneShots_ > 0; }

    void OnDisable() override;

private:
    friend class AudioSystem;

    struct PendingOneShot {
        std::shared_ptr<const AudioClip> clip;
        float volumeScale = 1.0f;
    };

    // Hands this source to the audio system for its next audio phase (no system: nothing sounds).
    void RequestAudio();
    bool CanPlay(const char* what) const;

    std::shared_ptr<const AudioClip> clip_;
    float pitch_ = 1.0f;
    float volume_ = 1.0f;
    Kind kind_ = Kind::Effect;
    bool loop_ = false;
    bool paused_ = false;

    // Requests for the next audio phase, in the order they combine: stop everything, stop the
    // clip, start the clip, start one-shots.
    bool stopAllRequested_ = false;
    bool stopClipRequested_ = false;
    bool playRequested_ = false;
    std::vector<PendingOneShot> pendingOneShots_;

    bool clipPlaying_ = false;         // the clip is sounding or due to start
    std::size_t soundingOneShots_ = 0; // one-shot voices alive after the last audio phase
};

} // namespace cr
