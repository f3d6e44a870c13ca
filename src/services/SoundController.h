#pragma once
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <memory>
#include <string>

namespace cr {
class Text;
} // namespace cr

// The game's one audio component, one per scene that makes sounds (menu, train selection, level
// selection, gameplay). It plays the click sounds, the music, the horn, the brake, the train's
// loops and the level-end jingles, and applies the player's master mute ("CheckForSounds" in the
// preference store: 1 = muted, anything else or missing = sound on). Other components never touch
// audio sources: they call the operations below on `Instance`.
//
// Every operation that runs writes the trace event `sound` with `op` = its name.
//
// Sound follows the world: while the world is held (time scale 0: a hint, the pause panel, a
// panel over play) the train's loop is paused where it is, and it goes on from there when the
// world runs again. Music, clicks, horn and brake are the player's own and keep sounding.
//
// Captions: with the setting `interface.captions` on (read when each cue plays, so a change in
// the settings applies at once), the cues a player must hear write a caption: the horn
// "[Horn]", the brake "[Brakes squeal]", the platform's crowd "[Crowd chatter]" and the end
// tunes "[Level complete tune]" and "[Level failed tune]". A caption is the trace event `caption` with `text`, and
// is shown on the scene's "CaptionText" (if it has one) for kCaptionSeconds of real time, the
// last kCaptionFadeSeconds fading out; a cue that keeps sounding (a held horn) keeps its
// caption up until it stops.
//
// The clips default to the synthesised SoundBank. Sources left unset when the component is
// created are made on its own object (music, train, horn and brake loop; clicks and jingles are
// one-shots), so a scene needs only `AddComponent<SoundController>()`.
class SoundController : public cr::Component {
public:
    using Clip = std::shared_ptr<const cr::AudioClip>;

    SoundController();

    static constexpr float kCaptionSeconds = 2.0f;     // real seconds a caption stays up
    static constexpr float kCaptionFadeSeconds = 0.5f; // the last of them, fading out

    // The controller of the current scene; reads null once that scene is gone.
    static inline cr::Ref<SoundController> Instance;

    Clip _ButtonClick;  // the ordinary button click
    Clip _ButtonClick2; // the second click, for level buttons
    Clip _HornClip;     // kept for the scene's data; the horn source carries its own clip
    Clip _LFClip;       // level-failed jingle
    Clip _LCClip;       // level-completed jingle
    Clip TrainCrowd;    // crowd loop from the start of a level until the train first moves
    Clip TrainSlow;     // engine loop at low speed
    Clip TrainSpeed;    // engine loop at high speed
    Clip Trainidle;     // engine idle loop after the train has stopped

    cr::Ref<cr::AudioSource> _ButtonSource;   // plays _ButtonClick as one-shots
    cr::Ref<cr::AudioSource> _ButtonSource2;  // plays _ButtonClick2 as one-shots
    cr::Ref<cr::AudioSource> _HornSource;     // the horn, started and stopped
    cr::Ref<cr::AudioSource> _BreakSource;    // the brake sound
    cr::Ref<cr::AudioSource> _BGSource;       // background music
    cr::Ref<cr::AudioSource> _TrainSource;    // the one voice of whichever train loop is current
    cr::Ref<cr::AudioSource> _LevelFailed;    // plays _LFClip as a one-shot
    cr::Ref<cr::AudioSource> _LevelCompleted; // plays _LCClip as a one-shot

    // Becomes Instance, applies the mute setting and starts the music.
    void Awake() override;
    void OnDestroy() override;
    // Pauses and resumes the train loop with the world; fades the caption.
    void Update() override;

    void OnButtonClick();
    void OnButtonClick2();
    void PlayBG();
    void StartHorn();
    void StopHorn();
    // Also arms the loops for the stop: slow loop due again, fast loop not restarted, idle due.
    void PlayBreakSound();
    void StopBreakSound();
    void playTrainCrowd();
    void TrainSlowSound();
    void TrainFastSound();
    void playTrainidle(); // at pitch 0.2
    void PlayLevelFailed();
    void PlayLevelComplete();
    // Master volume 0 when "CheckForSounds" is 1, else 1. Stops no source.
    void CheckForSoundEnable();
    // Stores 0 when "CheckForSounds" is 1, else 1, then applies it.
    void ChangeSoundState();

    // The engine-loop rule, run by the gameplay manager every frame with the player train's
    // speed figure. The first case that matches applies:
    //   speed ≥ 50 and not goingSpeed:       fast loop;  goingSpeed, not goingSlow
    //   1 ≤ speed ≤ 49 and not goingSlow:     slow loop;  goingSlow, not goingSpeed, crowdSnd
    //   speed ≤ 0 and crowdSnd:               idle loop;  none of the three
    // Speeds between 49 and 50, and between 0 and 1, change nothing. The flags change even when
    // no controller is current; the loops sound only through Instance.
    static void ApplyEngineLoopRule(float speed);

private:
    void Traced(const char* op) const;
    // Writes `text` as a caption of the cue sounding on `cue`, when captions are on.
    void Caption(const std::string& text, const cr::Ref<cr::AudioSource>& cue);
    void UpdateCaption();
    void SetCaptionAlpha(float alpha);
    // Puts `clip` on the train voice at `pitch` and starts it, replacing the loop it played.
    void StartTrainLoop(const Clip& clip, float pitch);
    cr::Ref<cr::AudioSource> MakeSource(const Clip& clip, bool loop, float volume);

    bool worldHeld_ = false;              // the time scale was 0 at the last Update
    cr::Ref<cr::Text> captionText_;       // "CaptionText", found at the first caption
    cr::Ref<cr::AudioSource> captionCue_; // the source of the caption shown
    double captionSince_ = -1;            // unscaled time the caption was last renewed; −1: none
};
