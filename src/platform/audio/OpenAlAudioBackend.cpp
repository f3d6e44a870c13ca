/*
 * Plays clips as OpenAL voices: Start finds or uploads the clip's buffer, takes an idle or new
 * source, and returns the id under which later calls find that source. Stop and Release both put
 * the source back for reuse; a clip that ends by itself keeps its entry until one of them is
 * called. Advance deletes buffers whose clips are gone. The al calls act on the current context,
 * so CreateContext must succeed before any voice starts.
 */
#include "platform/audio/OpenAlAudioBackend.h"

#include "platform/core/Log.h"

#include <AL/al.h>
#include <AL/alc.h>
#ifdef __EMSCRIPTEN__
// The browser's OpenAL has no loopback extension: sound is captured to files on the desktop only.
using LPALCRENDERSAMPLESSOFT = void (*)(ALCdevice*, ALCvoid*, ALCsizei);
#else
#include <AL/alext.h>
#endif

#include <cassert>
#include <unordered_map>
#include <vector>

namespace cr {

// Holds what OpenAL has handed out. Its destructor gives it back, also when opening fails half-way
// and the Impl is dropped before a backend exists.
struct OpenAlAudioBackend::Impl {
    struct Voice {
        ALuint source = 0;
        std::shared_ptr<const AudioClip> clip; // kept alive while its voice sounds
    };
    struct Buffer {
        ALuint buffer = 0;
        std::weak_ptr<const AudioClip> clip; // the buffer goes once the clip has no holder
    };

    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    LPALCRENDERSAMPLESSOFT render = nullptr; // loopback devices only
    int sampleRate = 0;                      // loopback devices only
    std::unordered_map<VoiceId, Voice> voices;
    std::vector<ALuint> idleSources;                   // stopped, with no buffer attached, ready for the next voice
    std::unordered_map<std::uint64_t, Buffer> buffers; // by clip id
    // Ids count up and are not handed out twice, so an old id finds nothing, even when its source
    // already plays another voice.
    VoiceId nextVoice = 1;
    bool reportedShortage = false;

    // The order matters: OpenAL refuses to delete a buffer still attached to a source, so sources
    // go first, then buffers, and both need the context that is destroyed after them. The device
    // closes last.
    ~Impl() {
        for (auto& [id, voice] : voices) {
            alSourceStop(voice.source);
            alDeleteSources(1, &voice.source);
        }
        if (!idleSources.empty()) {
            alDeleteSources(static_cast<ALsizei>(idleSources.size()), idleSources.data());
        }
        for (auto& [id, buffer] : buffers) {
            alDeleteBuffers(1, &buffer.buffer);
        }
        if (context) {
            // A context must not be current when it is destroyed.
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
        if (device) {
            alcCloseDevice(device);
        }
    }

    // Makes `attributes` the context of the open device and makes it current; false and
    // `error` set when OpenAL refuses.
    bool CreateContext(const ALCint* attributes, std::string& error) {
        assert(!alcGetCurrentContext() && "OpenAlAudioBackend: another OpenAL backend is live");
        context = alcCreateContext(device, attributes);
        // When only making it current fails, the context stays in the field and the destructor
        // destroys it.
        if (!context || alcMakeContextCurrent(context) != ALC_TRUE) {
            error = "OpenAL could not create a context on the device";
            return false;
        }
        return true;
    }

    // The buffer holding `clip`, uploaded on first use; 0 when OpenAL refuses it.
    ALuint BufferFor(const std::shared_ptr<const AudioClip>& clip) {
        auto it = buffers.find(clip->id());
        if (it != buffers.end()) {
            return it->second.buffer;
        }
        ALuint buffer = 0;
        // Drops any error left by earlier calls, so that the check below tells only of this
        // upload.
        alGetError();
        alGenBuffers(1, &buffer);
        // The size is in bytes: 1000 mono samples of 16 bits give 2000.
        alBufferData(buffer, AL_FORMAT_MONO16, clip->samples().data(),
                     static_cast<ALsizei>(clip->sampleCount() * sizeof(std::int16_t)), clip->sampleRate());
        if (alGetError() != AL_NO_ERROR) {
            // Zero is silently ignored here, so this also holds when no buffer was generated.
            alDeleteBuffers(1, &buffer);
            alGetError();
            Log::Warning("audio", "OpenAL refused the clip \"" + clip->name() + "\"; it stays silent");
            // The refusal is not remembered: the next Start of this clip tries the upload again.
            return 0;
        }
        buffers.emplace(clip->id(), Buffer{buffer, clip});
        return buffer;
    }

    // A source ready to play; 0 when OpenAL has none left.
    ALuint TakeSource() {
        // Idle sources already have the non-spatial settings made below; pitch, gain and looping
        // are left from their last voice, and Start sets them anew.
        if (!idleSources.empty()) {
            ALuint source = idleSources.back();
            idleSources.pop_back();
            return source;
        }
        ALuint source = 0;
        alGetError();
        alGenSources(1, &source);
        if (alGetError() != AL_NO_ERROR) {
            return 0;
        }
        // Non-spatial: at the listener, whatever the listener does.
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
        alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
        return source;
    }

    // Ends a voice and keeps its source for the next one. An unknown id does nothing, so Release
    // after Stop is harmless.
    void Free(VoiceId id) {
        auto it = voices.find(id);
        if (it == voices.end()) {
            return;
        }
        ALuint source = it->second.source;
        alSourceStop(source);
        // Detaching lets Advance delete the buffer later; OpenAL allows this change only on a
        // source that is not playing or paused, hence the stop first.
        alSourcei(source, AL_BUFFER, 0);
        idleSources.push_back(source);
        // Drops the voice's hold on its clip, which may have been the last one.
        voices.erase(it);
    }

    // Zero for an unknown or freed voice; OpenAL does not use 0 as a source name, so callers test
    // for it.
    ALuint SourceOf(VoiceId id) const {
        auto it = voices.find(id);
        return it == voices.end() ? 0 : it->second.source;
    }
};

OpenAlAudioBackend::OpenAlAudioBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {
}

// Defined here, where Impl is complete, as unique_ptr needs to delete it.
OpenAlAudioBackend::~OpenAlAudioBackend() = default;

std::unique_ptr<OpenAlAudioBackend> OpenAlAudioBackend::OpenDevice(const std::string& deviceName, std::string& error) {
    auto impl = std::make_unique<Impl>();
    impl->device = alcOpenDevice(deviceName.empty() ? nullptr : deviceName.c_str());
    if (!impl->device) {
        error = deviceName.empty() ? "no audio output device could be opened"
                                   : "the audio output device \"" + deviceName + "\" could not be opened";
        return nullptr;
    }
    if (!impl->CreateContext(nullptr, error)) {
        return nullptr;
    }
    // The constructor is private, out of reach of make_unique.
    return std::unique_ptr<OpenAlAudioBackend>(new OpenAlAudioBackend(std::move(impl)));
}

bool OpenAlAudioBackend::LoopbackAvailable() {
    // A null device asks about the library itself, so this works before anything is opened.
    return alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") == ALC_TRUE;
}

std::unique_ptr<OpenAlAudioBackend> OpenAlAudioBackend::OpenLoopback(int sampleRate, std::string& error) {
    if (!LoopbackAvailable()) {
        error = "the OpenAL library has no loopback device (ALC_SOFT_loopback)";
        return nullptr;
    }
#ifdef __EMSCRIPTEN__
    (void)sampleRate;
    return nullptr;
#else
    // Extension functions are looked up at run time, so a library without them gives an error here
    // instead of failing to link.
    auto openLoopback =
        reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto formatSupported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
        alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
    auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!openLoopback || !formatSupported || !render) {
        error = "the OpenAL library lacks the loopback functions";
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->device = openLoopback(nullptr);
    if (!impl->device) {
        error = "OpenAL could not open a loopback device";
        return nullptr;
    }
    if (formatSupported(impl->device, sampleRate, ALC_MONO_SOFT, ALC_FLOAT_SOFT) != ALC_TRUE) {
        error = "the loopback device cannot render mono float samples at " + std::to_string(sampleRate) + " Hz";
        return nullptr;
    }
    // Pairs of key and value, closed by a 0.
    const ALCint attributes[] = {
        ALC_FORMAT_CHANNELS_SOFT, ALC_MONO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT, ALC_FREQUENCY, sampleRate, 0};
    if (!impl->CreateContext(attributes, error)) {
        return nullptr;
    }
    // From here on the backend counts as loopback: name() and the assertion in Render go by this
    // pointer.
    impl->render = render;
    impl->sampleRate = sampleRate;
    return std::unique_ptr<OpenAlAudioBackend>(new OpenAlAudioBackend(std::move(impl)));
#endif
}

std::string_view OpenAlAudioBackend::name() const {
    return impl_->render ? "openal-loopback" : "openal";
}

AudioBackend::VoiceId OpenAlAudioBackend::Start(const VoiceStart& start) {
    // The buffer comes before the source, so a refused clip leaves without having taken a source
    // from the idle list.
    ALuint buffer = impl_->BufferFor(start.clip);
    if (buffer == 0) {
        return kNoVoice;
    }
    ALuint source = impl_->TakeSource();
    if (source == 0) {
        // Warns once per backend; later shortages drop their sounds without a message.
        if (!impl_->reportedShortage) {
            impl_->reportedShortage = true;
            Log::Warning("audio", "OpenAL has no voice left (" + std::to_string(impl_->voices.size()) +
                                      " sounding); sounds beyond that are dropped");
        }
        return kNoVoice;
    }
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcef(source, AL_PITCH, start.pitch);
    alSourcef(source, AL_GAIN, start.volume);
    alSourcei(source, AL_LOOPING, start.loop ? AL_TRUE : AL_FALSE);
    alSourcePlay(source);
    VoiceId id = impl_->nextVoice++;
    impl_->voices.emplace(id, Impl::Voice{source, start.clip});
    return id;
}

void OpenAlAudioBackend::Stop(VoiceId voice) {
    impl_->Free(voice);
}

void OpenAlAudioBackend::Release(VoiceId voice) {
    impl_->Free(voice);
}

void OpenAlAudioBackend::SetPitch(VoiceId voice, float pitch) {
    if (ALuint source = impl_->SourceOf(voice)) {
        alSourcef(source, AL_PITCH, pitch);
    }
}

void OpenAlAudioBackend::SetVolume(VoiceId voice, float volume) {
    if (ALuint source = impl_->SourceOf(voice)) {
        alSourcef(source, AL_GAIN, volume);
    }
}

void OpenAlAudioBackend::SetLoop(VoiceId voice, bool loop) {
    if (ALuint source = impl_->SourceOf(voice)) {
        alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    }
}

void OpenAlAudioBackend::SetPaused(VoiceId voice, bool paused) {
    ALuint source = impl_->SourceOf(voice);
    if (source == 0) {
        return;
    }
    // A voice whose clip has ended is stopped, and neither branch touches it: resuming must not
    // play it again from the start.
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    if (paused && state == AL_PLAYING) {
        alSourcePause(source);
    } else if (!paused && state == AL_PAUSED) {
        alSourcePlay(source); // from where it was held
    }
}

bool OpenAlAudioBackend::IsPlaying(VoiceId voice) const {
    ALuint source = impl_->SourceOf(voice);
    if (source == 0) {
        return false;
    }
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    // A paused voice still counts as playing, so it is not taken for one that has ended.
    return state == AL_PLAYING || state == AL_PAUSED;
}

void OpenAlAudioBackend::SetMasterVolume(float volume) {
    // The listener's gain scales the whole mix, including voices started later.
    alListenerf(AL_GAIN, volume);
}

void OpenAlAudioBackend::Advance(double /*realSeconds*/) {
    // The device keeps its own time; here only clips that nobody holds any more are let go.
    for (auto it = impl_->buffers.begin(); it != impl_->buffers.end();) {
        // A voice shares ownership of its clip, so an expired clip has no voice left and its
        // buffer is attached to no source.
        if (it->second.clip.expired()) {
            alDeleteBuffers(1, &it->second.buffer);
            it = impl_->buffers.erase(it);
        } else {
            ++it;
        }
    }
}

void OpenAlAudioBackend::Render(float* out, int frames) {
    assert(impl_->render && "OpenAlAudioBackend::Render: only a loopback device renders on request");
    // One frame is one mono float, so `out` needs room for `frames` floats: 480 frames at 48000 Hz
    // are 10 ms of sound.
    impl_->render(impl_->device, out, frames);
}

int OpenAlAudioBackend::sampleRate() const {
    return impl_->sampleRate;
}

} // namespace cr
