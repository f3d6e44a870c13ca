#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace cr {

// A sound as mono 16-bit PCM samples at a sample rate. Clips are made in code (synthesised when
// the game starts) and shared between sources as std::shared_ptr<const AudioClip>; a clip is
// immutable, so backends may upload it once and keep it until the last holder lets go.
class AudioClip {
public:
    // `sampleRate` in samples per second, > 0 (contract).
    AudioClip(std::string name, int sampleRate, std::vector<std::int16_t> samples);
    // Float samples in −1 … 1; values beyond are clipped, NaN reads as silence.
    AudioClip(std::string name, int sampleRate, const std::vector<float>& samples);

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    const std::vector<std::int16_t>& samples() const { return samples_; }
    std::size_t sampleCount() const { return samples_.size(); }
    // Seconds the clip lasts at pitch 1.
    double length() const { return static_cast<double>(samples_.size()) / sampleRate_; }
    // Unique for the life of the process; backends key their uploaded copies by it.
    std::uint64_t id() const { return id_; }

private:
    std::string name_;
    int sampleRate_;
    std::vector<std::int16_t> samples_;
    std::uint64_t id_;
};

} // namespace cr
