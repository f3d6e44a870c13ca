/*
 * Simulates playback without output. Each voice is a position that Advance moves by real time, so
 * it ends when its clip would at the given pitch. Starts, stops, ends and changed settings pass
 * through Record, which sends them to the trace when tracing is enabled and keeps them in
 * operations_ when keepsRecord_ is set. An ended voice stays in voices_ until Release or Stop
 * removes it, which lets the caller learn of the end through IsPlaying.
 */
#include "platform/audio/NullAudioBackend.h"

#include "platform/core/Trace.h"

#include <algorithm>
#include <cmath>

namespace cr {

const char* NullAudioBackend::KindName(Operation::Kind kind) {
    switch (kind) {
    case Operation::Kind::Play:
        return "play";
    case Operation::Kind::OneShot:
        return "one-shot";
    case Operation::Kind::Stop:
        return "stop";
    case Operation::Kind::End:
        return "end";
    case Operation::Kind::Pitch:
        return "pitch";
    case Operation::Kind::Volume:
        return "volume";
    case Operation::Kind::Loop:
        return "loop";
    case Operation::Kind::Pause:
        return "pause";
    case Operation::Kind::Resume:
        return "resume";
    case Operation::Kind::MasterVolume:
        return "master-volume";
    }
    // There is no default case, so compilers that check enum switches can point out a kind added
    // without a name.
    return "?";
}

AudioBackend::VoiceId NullAudioBackend::Start(const VoiceStart& start) {
    VoiceId id = nextVoice_++;
    Voice voice;
    voice.source = std::string(start.source);
    voice.clip = start.clip->name();
    // Only the name and the length are read, never samples(), so a lazy clip stays unsynthesised.
    voice.length = start.clip->length();
    voice.pitch = start.pitch;
    voice.volume = start.volume;
    voice.loop = start.loop;
    voices_.emplace(id, voice);
    Record({start.oneShot ? Operation::Kind::OneShot : Operation::Kind::Play, id, voice.source, voice.clip,
            start.volume, start.pitch, start.loop});
    return id;
}

void NullAudioBackend::Stop(VoiceId voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) {
        return;
    }
    // A voice that reached its end already has an End in the record, so stopping it then frees it
    // without adding a Stop.
    if (!it->second.ended) {
        Record({Operation::Kind::Stop, voice, it->second.source, it->second.clip});
    }
    voices_.erase(it);
}

void NullAudioBackend::Release(VoiceId voice) {
    // Nothing is recorded here, as Advance recorded the End when the voice finished.
    voices_.erase(voice);
}

void NullAudioBackend::SetPitch(VoiceId id, float pitch) {
    // Setting the present value again leaves no entry, so the record shows real changes only;
    // volume, loop and pause work the same way.
    if (Voice* voice = Find(id); voice && voice->pitch != pitch) {
        voice->pitch = pitch;
        Record({Operation::Kind::Pitch, id, voice->source, voice->clip, pitch});
    }
}

void NullAudioBackend::SetVolume(VoiceId id, float volume) {
    if (Voice* voice = Find(id); voice && voice->volume != volume) {
        voice->volume = volume;
        Record({Operation::Kind::Volume, id, voice->source, voice->clip, volume});
    }
}

void NullAudioBackend::SetLoop(VoiceId id, bool loop) {
    if (Voice* voice = Find(id); voice && voice->loop != loop) {
        voice->loop = loop;
        // The fields are filled by position: 0 and 1 merely occupy value and pitch so that `loop`
        // lands in its own field.
        Record({Operation::Kind::Loop, id, voice->source, voice->clip, 0.0f, 1.0f, loop});
    }
}

void NullAudioBackend::SetPaused(VoiceId id, bool paused) {
    if (Voice* voice = Find(id); voice && !voice->ended && voice->paused != paused) {
        voice->paused = paused;
        Record({paused ? Operation::Kind::Pause : Operation::Kind::Resume, id, voice->source, voice->clip});
    }
}

bool NullAudioBackend::IsPlaying(VoiceId id) const {
    auto it = voices_.find(id);
    // A paused voice still counts as playing, which keeps AudioSystem from reclaiming it.
    return it != voices_.end() && !it->second.ended;
}

void NullAudioBackend::SetMasterVolume(float volume) {
    // Unlike the voice setters this records each call; AudioSystem::Audio filters out repeated
    // values beforehand.
    Record({Operation::Kind::MasterVolume, kNoVoice, "", "", volume});
}

void NullAudioBackend::Advance(double realSeconds) {
    // Ends are recorded in voice order so that the record does not depend on hashing.
    std::vector<VoiceId> ended;
    for (auto& [id, voice] : voices_) {
        if (voice.ended || voice.paused) {
            continue;
        }
        // The position is in clip seconds, not real ones: a 2-second clip at pitch 0.5 needs 4
        // real seconds to end.
        voice.position += realSeconds * voice.pitch;
        if (voice.loop) {
            // The remainder carries over, so 2.5 in a 2-second loop becomes 0.5 and no time is
            // lost at the seam. A zero length is kept away from fmod, which would return NaN. As
            // the position stays within one pass, a voice whose loop is switched off ends with the
            // pass it is in.
            voice.position = voice.length > 0 ? std::fmod(voice.position, voice.length) : 0.0;
        } else if (voice.position >= voice.length) {
            voice.ended = true;
            ended.push_back(id);
        }
    }
    std::sort(ended.begin(), ended.end());
    for (VoiceId id : ended) {
        // at() finds each id, since ended voices are only marked above and not erased.
        const Voice& voice = voices_.at(id);
        Record({Operation::Kind::End, id, voice.source, voice.clip});
    }
}

NullAudioBackend::Voice* NullAudioBackend::Find(VoiceId voice) {
    auto it = voices_.find(voice);
    return it == voices_.end() ? nullptr : &it->second;
}

void NullAudioBackend::Record(Operation operation) {
    if (Trace::Enabled()) {
        std::vector<TraceField> fields;
        fields.emplace_back("op", KindName(operation.kind));
        if (operation.kind == Operation::Kind::MasterVolume) {
            fields.emplace_back("value", operation.value);
        } else {
            fields.emplace_back("voice", static_cast<std::int64_t>(operation.voice));
            fields.emplace_back("source", operation.source);
            fields.emplace_back("clip", operation.clip);
            // Only the fields that mean something for the operation are traced; Stop, End, Pause
            // and Resume add none beyond voice, source and clip.
            switch (operation.kind) {
            case Operation::Kind::Play:
            case Operation::Kind::OneShot:
                fields.emplace_back("volume", operation.value);
                fields.emplace_back("pitch", operation.pitch);
                fields.emplace_back("loop", operation.loop);
                break;
            case Operation::Kind::Pitch:
            case Operation::Kind::Volume:
                fields.emplace_back("value", operation.value);
                break;
            case Operation::Kind::Loop:
                fields.emplace_back("value", operation.loop);
                break;
            default:
                break;
            }
        }
        Trace::Emit("audio", fields);
    }
    if (keepsRecord_) {
        // The move comes last because the trace fields above are built from the same operation.
        operations_.push_back(std::move(operation));
    }
}

} // namespace cr
