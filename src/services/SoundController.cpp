/*
 * Turns calls from game code into playback on a fixed set of audio sources, with a trace event for
 * each operation. The constructor takes the clips from SoundBank, Awake makes the missing sources
 * and publishes the controller as Instance, and Update then keeps the train loop and the caption
 * in step with time. The train loops share one source, so starting one replaces another. Which
 * engine loop is due depends on flags in GamePlayManager, which PlayBreakSound and
 * ApplyEngineLoopRule both write.
 */
#include "services/SoundController.h"

#include "platform/audio/AudioListener.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/core/Time.h"
#include "platform/core/Trace.h"
#include "platform/core/World.h"
#include "platform/prefs/Preferences.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "play/GamePlayManager.h"
#include "services/SoundBank.h"
#include "state/GlobalVariables.h"

namespace {

constexpr float kMusicVolume = 0.5f;
constexpr float kTrainVolume = 0.8f;
constexpr float kIdlePitch = 0.2f;

// Without a preference store (a scene built outside the game, in a tool or test) sound is on
// and the mute button changes nothing.
bool MutedInStore() {
    return cr::Preferences::Installed() && cr::Preferences::Store().GetInt(GlobalVariables::sSoundsString) == 1;
}

} // namespace

// The clips are shared pointers from the bank, so no samples are copied. They are in place before
// Awake runs, which needs TrainCrowd for the train source.
SoundController::SoundController() {
    const SoundBank& bank = SoundBank::Get();
    _ButtonClick = bank.buttonClick;
    _ButtonClick2 = bank.buttonClick2;
    _HornClip = bank.horn;
    _LFClip = bank.levelFailed;
    _LCClip = bank.levelCompleted;
    TrainCrowd = bank.trainCrowd;
    TrainSlow = bank.trainSlow;
    TrainSpeed = bank.trainFast;
    Trainidle = bank.trainIdle;
}

// Adds a new source to this component's own object at every call, so Awake first checks that the
// reference is still unset. A null clip suits the one-shot sources, which get their clip with each
// PlayOneShot.
cr::Ref<cr::AudioSource> SoundController::MakeSource(const Clip& clip, bool loop, float volume) {
    cr::AudioSource& source = gameObject().AddComponent<cr::AudioSource>();
    source.SetClip(clip);
    source.SetLoop(loop);
    source.SetVolume(volume);
    return source.SelfRefAs<cr::AudioSource>();
}

void SoundController::Awake() {
    const SoundBank& bank = SoundBank::Get();
    if (!_ButtonSource) {
        _ButtonSource = MakeSource(nullptr, false, 1.0f);
    }
    if (!_ButtonSource2) {
        _ButtonSource2 = MakeSource(nullptr, false, 1.0f);
    }
    if (!_HornSource) {
        _HornSource = MakeSource(bank.horn, true, 1.0f);
    }
    if (!_BreakSource) {
        _BreakSource = MakeSource(bank.brake, true, 0.7f);
    }
    if (!_BGSource) {
        _BGSource = MakeSource(bank.music, true, kMusicVolume);
    }
    // Applies to a music source set beforehand as well as to one made just above.
    if (cr::AudioSource* music = _BGSource.Get()) {
        music->SetKind(cr::AudioSource::Kind::Music); // under the player's music volume
    }
    if (!_TrainSource) {
        _TrainSource = MakeSource(TrainCrowd, true, kTrainVolume);
    }
    if (!_LevelFailed) {
        _LevelFailed = MakeSource(nullptr, false, 1.0f);
    }
    if (!_LevelCompleted) {
        _LevelCompleted = MakeSource(nullptr, false, 1.0f);
    }
    Instance = SelfRefAs<SoundController>();
    // The mute is applied before the music starts, so a muted player does not hear its opening.
    CheckForSoundEnable();
    PlayBG();
}

void SoundController::OnDestroy() {
    // Another controller may already have taken Instance in its own Awake; clearing it without
    // this check would cut callers off from that one.
    if (Instance.Get() == this) {
        Instance = nullptr;
    }
}

void SoundController::Update() {
    const bool held = cr::Time::timeScale() == 0;
    // Acts on the change alone, so Pause and UnPause are called once per hold and not every frame.
    // A time scale of exactly 0 counts as held; slow motion leaves the loop running.
    if (held != worldHeld_) {
        worldHeld_ = held;
        if (cr::AudioSource* train = _TrainSource.Get()) {
            if (held) {
                train->Pause();
            } else {
                train->UnPause();
            }
        }
    }
    UpdateCaption();
}

void SoundController::Caption(const std::string& text, const cr::Ref<cr::AudioSource>& cue) {
    if (!cr::Settings::Current().GetBool("interface.captions", false)) {
        return;
    }
    cr::Trace::Emit("caption", {{"text", text}});
    // The label is looked up again at each caption until it is found. Without one, the trace event
    // is still written and the timer still runs.
    if (!captionText_) {
        if (cr::GameObject* line = gameObject().world().Find("CaptionText")) {
            if (cr::Text* label = line->GetComponent<cr::Text>()) {
                captionText_ = label->SelfRefAs<cr::Text>();
            }
        }
    }
    if (cr::Text* label = captionText_.Get()) {
        label->SetText(text);
    }
    SetCaptionAlpha(1);
    captionCue_ = cue;
    // Unscaled time lets the caption run out even while the world is held at time scale 0.
    captionSince_ = cr::Time::unscaledTime();
}

void SoundController::UpdateCaption() {
    if (captionSince_ < 0) {
        return;
    }
    const double now = cr::Time::unscaledTime();
    const cr::AudioSource* cue = captionCue_.Get();
    if (cue && cue->isPlaying()) {
        // Renewing the start time each frame means the two seconds count from when the cue was
        // last seen playing. A horn held for five seconds keeps its caption for about seven.
        captionSince_ = now; // still sounding: the caption stays
    }
    const double shown = now - captionSince_;
    if (shown >= kCaptionSeconds) {
        if (cr::Text* label = captionText_.Get()) {
            label->SetText("");
        }
        SetCaptionAlpha(0);
        captionSince_ = -1;
        captionCue_ = nullptr;
        return;
    }
    const double fadeFrom = kCaptionSeconds - kCaptionFadeSeconds;
    // Full strength up to 1.5 s, then a straight fade: at 1.75 s the alpha is (2 - 1.75) / 0.5 =
    // 0.5.
    SetCaptionAlpha(shown <= fadeFrom ? 1.0f : static_cast<float>((kCaptionSeconds - shown) / kCaptionFadeSeconds));
}

void SoundController::SetCaptionAlpha(float alpha) {
    cr::Text* label = captionText_.Get();
    if (!label) {
        return;
    }
    cr::Color colour = label->color();
    colour.a = alpha;
    label->SetColor(colour);
    // The pill the caption sits on, if it has one, fades with it.
    const cr::Transform* parent = label->transform().parent();
    if (cr::Image* pill = parent ? parent->gameObject().GetComponent<cr::Image>() : nullptr) {
        cr::Color back = pill->color();
        back.a = alpha;
        pill->SetColor(back);
    }
}

// Operations call this before they check their source, so the event is written even when there is
// nothing to play on.
void SoundController::Traced(const char* op) const {
    cr::Trace::Emit("sound", {{"op", op}});
}

void SoundController::OnButtonClick() {
    Traced("OnButtonClick");
    cr::Log::Info("sound", "button sound");
    if (_ButtonSource) {
        _ButtonSource->PlayOneShot(_ButtonClick);
    }
}

void SoundController::OnButtonClick2() {
    Traced("OnButtonClick2");
    if (_ButtonSource2) {
        _ButtonSource2->PlayOneShot(_ButtonClick2);
    }
}

void SoundController::PlayBG() {
    Traced("PlayBG");
    if (_BGSource) {
        _BGSource->Play();
    }
}

void SoundController::StartHorn() {
    Traced("StartHorn");
    if (_HornSource) {
        _HornSource->Play();
    }
    Caption("[Horn]", _HornSource);
}

void SoundController::StopHorn() {
    Traced("StopHorn");
    if (_HornSource) {
        _HornSource->Stop();
    }
}

void SoundController::PlayBreakSound() {
    Traced("PlayBreakSound");
    if (_BreakSource) {
        _BreakSource->Play();
    }
    Caption("[Brakes squeal]", _BreakSource);
    // Braking from 60, goingSpeed keeps the fast loop from starting again; at 49 the slow loop
    // starts because goingSlow is false, and at 0 crowdSnd lets the idle loop follow.
    GamePlayManager::goingSlow = false;
    GamePlayManager::goingSpeed = true;
    GamePlayManager::crowdSnd = true;
}

void SoundController::StopBreakSound() {
    Traced("StopBreakSound");
    if (_BreakSource) {
        _BreakSource->Stop();
    }
}

void SoundController::StartTrainLoop(const Clip& clip, float pitch) {
    if (!_TrainSource) {
        return;
    }
    // Pitch is set at every start because the source is shared: after the idle loop it would
    // otherwise stay at 0.2 for the next engine loop.
    _TrainSource->SetPitch(pitch);
    _TrainSource->SetClip(clip);
    _TrainSource->Play();
}

void SoundController::playTrainCrowd() {
    Traced("playTrainCrowd");
    StartTrainLoop(TrainCrowd, 1.0f);
    Caption("[Crowd chatter]", {}); // the train's loop plays on after it: the caption stays its 2 s
}

void SoundController::TrainSlowSound() {
    Traced("TrainSlowSound");
    StartTrainLoop(TrainSlow, 1.0f);
}

void SoundController::TrainFastSound() {
    Traced("TrainFastSound");
    StartTrainLoop(TrainSpeed, 1.0f);
}

void SoundController::playTrainidle() {
    Traced("playTrainidle");
    StartTrainLoop(Trainidle, kIdlePitch);
}

void SoundController::PlayLevelFailed() {
    Traced("PlayLevelFailed");
    if (_LevelFailed) {
        _LevelFailed->PlayOneShot(_LFClip);
    }
    Caption("[Level failed tune]", _LevelFailed);
}

void SoundController::PlayLevelComplete() {
    Traced("PlayLevelComplete");
    if (_LevelCompleted) {
        _LevelCompleted->PlayOneShot(_LCClip);
    }
    Caption("[Level complete tune]", _LevelCompleted);
}

void SoundController::CheckForSoundEnable() {
    Traced("CheckForSoundEnable");
    cr::AudioListener::SetVolume(MutedInStore() ? 0.0f : 1.0f);
}

void SoundController::ChangeSoundState() {
    Traced("ChangeSoundState");
    if (cr::Preferences::Installed()) {
        // The store is written first because CheckForSoundEnable reads it again to set the volume.
        cr::Preferences::Store().SetInt(GlobalVariables::sSoundsString, MutedInStore() ? 0 : 1);
    }
    CheckForSoundEnable();
}

// The flags remember which loop was started last, so a steady speed does not restart it every
// frame. From rest with all three clear, 30 starts the slow loop and sets crowdSnd, 55 starts the
// fast loop, 30 the slow loop again, and 0 starts the idle loop and clears all three, so further
// frames at 0 start nothing.
void SoundController::ApplyEngineLoopRule(float speed) {
    SoundController* sound = Instance.Get();
    if (speed >= 50 && !GamePlayManager::goingSpeed) {
        if (sound) {
            sound->TrainFastSound();
        }
        GamePlayManager::goingSpeed = true;
        GamePlayManager::goingSlow = false;
    } else if (speed >= 1 && speed <= 49 && !GamePlayManager::goingSlow) {
        if (sound) {
            sound->TrainSlowSound();
        }
        GamePlayManager::goingSlow = true;
        GamePlayManager::goingSpeed = false;
        GamePlayManager::crowdSnd = true;
    } else if (speed <= 0 && GamePlayManager::crowdSnd) {
        GamePlayManager::crowdSnd = false;
        if (sound) {
            sound->playTrainidle();
        }
        GamePlayManager::goingSlow = false;
        GamePlayManager::goingSpeed = false;
    }
}
