#pragma once
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <memory>

// The game's one audio component, one per scene that makes sounds (menu, train selection, level
// selection, gameplay). It plays the click sounds, the music, the horn, the brake, the train's
// loops and the level-end jingles, and applies the player's master mute ("CheckForSounds" in the
// preference store: 1 = muted, anything else or missing = sound on). Other components never touch
// audio sources: they call the operations below on `Instance`.
//
// Every operation that runs writes the trace event `sound` with `op` = its name.
//
// The clips default to the synthesised SoundBank. Sources left unset when the component is
// created are made on its own object (music, train, horn and brake loop; clicks and jingles are
// one-shots), so a scene needs only `AddComponent<SoundController>()`.
class SoundController : public cr::Component {
public:
    using Clip = std::shared_ptr<const cr::AudioClip>;

    SoundController();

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
    // Puts `clip` on the train voice at `pitch` and starts it, replacing the loop it played.
    void StartTrainLoop(const Clip& clip, float pitch);
    cr::Ref<cr::AudioSource> MakeSource(const Clip& clip, bool loop, float volume);
};
