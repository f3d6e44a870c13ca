/*
 * Brings the backend's voices in line with the sources once per audio phase. A source keeps its
 * requests in its own fields and calls Track, which adds a SourceVoices entry for it. Audio then
 * advances the backend, applies the master volume and takes each entry through reclaiming,
 * settings, requests and pause, in that order. An entry remembers the values last applied, so that
 * only differences are sent on. It is dropped once it has no voices, and the next request adds it
 * afresh. Silence bypasses the phase and stops a source's voices at once.
 */
#include "platform/audio/AudioSystem.h"

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Time.h"

#include <algorithm>

namespace cr {
namespace {
AudioSystem* gCurrent = nullptr;
} // namespace

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend, float outputVolume)
    : backend_(std::move(backend)), outputVolume_(Clamp01(outputVolume)), previous_(gCurrent) {
    gCurrent = this;
}

AudioSystem::~AudioSystem() {
    // The voices are stopped while backend_ still exists; members are destroyed only after this
    // body.
    for (SourceVoices& voices : sources_) {
        StopAll(voices);
    }
    // Only the current system hands the role back, so destroying one that a newer system has
    // replaced leaves Current() unchanged.
    if (gCurrent == this) {
        gCurrent = previous_;
    }
}

AudioSystem* AudioSystem::Current() {
    return gCurrent;
}

std::size_t AudioSystem::voiceCount() const {
    std::size_t count = 0;
    for (const SourceVoices& voices : sources_) {
        count += voices.oneShots.size() + (voices.clip != AudioBackend::kNoVoice ? 1 : 0);
    }
    return count;
}

void AudioSystem::SetOutputVolume(float volume) {
    outputVolume_ = Clamp01(volume);
}

float AudioSystem::kindVolume(AudioSource::Kind kind) const {
    return kind == AudioSource::Kind::Music ? musicVolume_ : effectsVolume_;
}

void AudioSystem::SetKindVolume(AudioSource::Kind kind, float volume) {
    (kind == AudioSource::Kind::Music ? musicVolume_ : effectsVolume_) = Clamp01(volume);
}

void AudioSystem::Track(AudioSource& source) {
    // An entry that exists needs no update, because Audio reads the requests from the source
    // itself.
    if (!Find(source)) {
        SourceVoices voices;
        voices.source = source.SelfRefAs<AudioSource>();
        // Starting from the source's present settings spares ApplySettings from seeing the
        // defaults as changes. If they change again before the phase, it updates the entry before
        // any voice starts.
        voices.pitch = source.pitch();
        voices.volume = source.volume() * kindVolume(source.kind());
        voices.loop = source.loop();
        sources_.push_back(std::move(voices));
    }
}

void AudioSystem::Silence(AudioSource& source) {
    auto it = std::find_if(sources_.begin(), sources_.end(),
                           [&](const SourceVoices& voices) { return voices.source.Get() == &source; });
    if (it != sources_.end()) {
        StopAll(*it);
        // Erasing invalidates references into sources_, so Silence must not run from inside the
        // loop in Audio.
        sources_.erase(it);
    }
}

void AudioSystem::Audio() {
    // Time moves first, so that voices which end during this frame are reclaimed in this same
    // phase.
    backend_->Advance(Time::unscaledDeltaTime());

    float master = outputVolume_ * AudioListener::volume();
    // appliedMasterVolume_ starts at −1, which no product of two gains in 0 … 1 can equal, so the
    // first phase sends the volume even when it is 0.
    if (master != appliedMasterVolume_) {
        backend_->SetMasterVolume(master);
        appliedMasterVolume_ = master;
    }

    for (SourceVoices& voices : sources_) {
        AudioSource* source = voices.source.Get();
        if (!source) {
            // Gone without being disabled first: its sound goes with it.
            StopAll(voices);
            continue;
        }
        // Ended voices go first, so that the later steps do not address them. Settings come before
        // requests so that new voices start with current values, and pause comes last so that it
        // also reaches voices started in this phase.
        ReclaimEnded(voices, *source);
        ApplySettings(voices, *source);
        ApplyRequests(voices, *source);
        ApplyPause(voices, *source);
        // Counted after the requests, once the pending one-shots have become voices; isPlaying()
        // depends on it from here on.
        source->soundingOneShots_ = voices.oneShots.size();
    }
    // This also removes the entries of vanished sources, which StopAll has just emptied. The
    // remaining entries keep their order.
    sources_.erase(std::remove_if(sources_.begin(), sources_.end(),
                                  [](const SourceVoices& voices) {
                                      return voices.clip == AudioBackend::kNoVoice && voices.oneShots.empty();
                                  }),
                   sources_.end());
}

AudioSystem::SourceVoices* AudioSystem::Find(const AudioSource& source) {
    for (SourceVoices& voices : sources_) {
        if (voices.source.Get() == &source) {
            return &voices;
        }
    }
    return nullptr;
}

// Resets the ids as well as stopping the voices, so a second call does nothing.
void AudioSystem::StopAll(SourceVoices& voices) {
    if (voices.clip != AudioBackend::kNoVoice) {
        backend_->Stop(voices.clip);
        voices.clip = AudioBackend::kNoVoice;
    }
    for (const OneShot& oneShot : voices.oneShots) {
        backend_->Stop(oneShot.voice);
    }
    voices.oneShots.clear();
}

void AudioSystem::ReclaimEnded(SourceVoices& voices, AudioSource& source) {
    if (voices.clip != AudioBackend::kNoVoice && !backend_->IsPlaying(voices.clip)) {
        backend_->Release(voices.clip);
        voices.clip = AudioBackend::kNoVoice;
        // A Play since then starts the clip again below.
        source.clipPlaying_ = source.playRequested_;
    }
    // Release happens inside the predicate; that works because remove_if applies it exactly once
    // to each element.
    auto ended = std::remove_if(voices.oneShots.begin(), voices.oneShots.end(), [&](const OneShot& oneShot) {
        if (backend_->IsPlaying(oneShot.voice)) {
            return false;
        }
        backend_->Release(oneShot.voice);
        return true;
    });
    voices.oneShots.erase(ended, voices.oneShots.end());
}

void AudioSystem::ApplySettings(SourceVoices& voices, const AudioSource& source) {
    if (source.pitch() != voices.pitch) {
        voices.pitch = source.pitch();
        if (voices.clip != AudioBackend::kNoVoice) {
            backend_->SetPitch(voices.clip, voices.pitch);
        }
        for (const OneShot& oneShot : voices.oneShots) {
            backend_->SetPitch(oneShot.voice, voices.pitch);
        }
    }
    // The product covers three causes at once: the source's volume, its kind, and the player's
    // volume for that kind. A source at 0.8 with music at 0.5 gives 0.4, and a one-shot scaled by
    // 0.5 then sounds at 0.2.
    if (const float volume = source.volume() * kindVolume(source.kind()); volume != voices.volume) {
        voices.volume = volume;
        if (voices.clip != AudioBackend::kNoVoice) {
            backend_->SetVolume(voices.clip, voices.volume);
        }
        for (const OneShot& oneShot : voices.oneShots) {
            backend_->SetVolume(oneShot.voice, voices.volume * oneShot.volumeScale);
        }
    }
    // One-shots are left out because they are started unlooped whatever the source's flag says.
    if (source.loop() != voices.loop) {
        voices.loop = source.loop();
        if (voices.clip != AudioBackend::kNoVoice) {
            backend_->SetLoop(voices.clip, voices.loop);
        }
    }
}

void AudioSystem::ApplyRequests(SourceVoices& voices, AudioSource& source) {
    // Stops come before starts. Stop followed by Play in one frame ends the old voices and starts
    // the clip, while Play followed by Stop starts nothing, since Stop has cleared the request.
    if (source.stopAllRequested_) {
        StopAll(voices);
    } else if ((source.stopClipRequested_ || source.playRequested_) && voices.clip != AudioBackend::kNoVoice) {
        // A restart is a stop and a new voice; one-shots go on sounding.
        backend_->Stop(voices.clip);
        voices.clip = AudioBackend::kNoVoice;
    }
    // VoiceStart holds only a view of this name, so it has to outlive the Start calls below.
    const std::string& name = source.gameObject().name();
    if (source.playRequested_) {
        if (source.clip_ && source.clip_->sampleCount() > 0) {
            voices.clip = backend_->Start({source.clip_, voices.pitch, voices.volume, voices.loop, false, name});
        }
        // Play set this flag in advance; it is taken back when the clip is empty or the backend
        // had no voice to give.
        source.clipPlaying_ = voices.clip != AudioBackend::kNoVoice;
    }
    for (const AudioSource::PendingOneShot& pending : source.pendingOneShots_) {
        if (pending.clip->sampleCount() == 0) {
            continue;
        }
        AudioBackend::VoiceId voice =
            backend_->Start({pending.clip, voices.pitch, voices.volume * pending.volumeScale, false, true, name});
        if (voice != AudioBackend::kNoVoice) {
            voices.oneShots.push_back({voice, pending.volumeScale});
        }
    }
    // Requests are cleared even when a start failed, so a failed one is not tried again in the
    // next phase.
    source.stopAllRequested_ = false;
    source.stopClipRequested_ = false;
    source.playRequested_ = false;
    source.pendingOneShots_.clear();
}

void AudioSystem::ApplyPause(SourceVoices& voices, const AudioSource& source) {
    if (source.paused_ == voices.paused) {
        return;
    }
    voices.paused = source.paused_;
    if (voices.clip != AudioBackend::kNoVoice) {
        backend_->SetPaused(voices.clip, voices.paused);
    }
    for (const OneShot& oneShot : voices.oneShots) {
        backend_->SetPaused(oneShot.voice, voices.paused);
    }
}

std::unique_ptr<AudioSystem> MakeAudioSystem(AudioBackendKind kind, float outputVolume, const std::string& deviceName) {
    // backend_ is used without null checks, relying on OpenAudioBackend to return a backend in
    // every case.
    return std::make_unique<AudioSystem>(OpenAudioBackend(kind, deviceName), outputVolume);
}

} // namespace cr
