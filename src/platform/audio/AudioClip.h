#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace cr {

// A sound as mono 16-bit PCM samples at a sample rate. Clips are made in code and shared between
// sources as std::shared_ptr<const AudioClip>; a clip is immutable, so backends may upload it
// once and keep it until the last holder lets go. A clip may be made lazily: its length is known
// up front and its samples are synthesised the first time someone reads them (a real audio
// device uploading it), so a headless run, which only times clips, never pays for synthesis.
class AudioClip {
public:
    // `sampleRate` in samples per second, > 0 (contract).
    AudioClip(std::string name, int sampleRate, std::vector<std::int16_t> samples);
    // Float samples in −1 … 1; values beyond are clipped, NaN reads as silence.
    AudioClip(std::string name, int sampleRate, const std::vector<float>& samples);
    // A lazy clip of `sampleCount` samples: `synthesise` runs once, on the first call to
    // samples(), and must return exactly `sampleCount` float samples (a result of another length
    // is logged as an error and cut or padded with silence, so the clip's length never changes).
    using Synthesiser = std::function<std::vector<float>()>;
    AudioClip(std::string name, int sampleRate, std::size_t sampleCount, Synthesiser synthesise);

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    // Synthesises a lazy clip on the first call (thread-safe).
    const std::vector<std::int16_t>& samples() const;
    std::size_t sampleCount() const { return sampleCount_; }
    // Seconds the clip lasts at pitch 1.
    double length() const { return static_cast<double>(sampleCount_) / sampleRate_; }
    // Unique for the life of the process; backends key their uploaded copies by it.
    std::uint64_t id() const { return id_; }

private:
    std::string name_;
    int sampleRate_;
    std::size_t sampleCount_;
    std::uint64_t id_;
    mutable Synthesiser synthesise_; // empty once the samples are made
    mutable std::once_flag made_;
    mutable std::vector<std::int16_t> samples_;
};

} // namespace cr
