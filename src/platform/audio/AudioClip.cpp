/*
 * Stores mono 16-bit sound, either converted when the clip is built or synthesised on the first
 * read of samples(). The sample count is fixed at construction, so length() can be asked for
 * without triggering synthesis.
 */
#include "platform/audio/AudioClip.h"

#include "platform/core/Log.h"

#include <atomic>
#include <cassert>
#include <cmath>
#include <string>
#include <utility>

namespace cr {
namespace {

// Clips may be synthesised off the main thread, so ids come from an atomic counter.
std::atomic<std::uint64_t> gNextClipId{1};

std::int16_t ToPcm16(float sample) {
    // NaN is the one value unequal to itself; it must be caught here because it would pass both
    // clipping comparisons and reach lround, whose result would then be unspecified.
    if (!(sample == sample)) {
        return 0;
    }
    float clipped = sample < -1.0f ? -1.0f : sample > 1.0f ? 1.0f : sample;
    // Scaling by 32767 keeps both ends symmetric: 1.0 gives 32767, −1.0 gives −32767, and 0.5
    // gives 16383.5, which rounds to 16384.
    return static_cast<std::int16_t>(std::lround(clipped * 32767.0f));
}

std::vector<std::int16_t> ToPcm16(const std::vector<float>& samples) {
    std::vector<std::int16_t> converted(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) {
        converted[i] = ToPcm16(samples[i]);
    }
    return converted;
}

} // namespace

// Members initialise in declaration order, so sampleCount_ must stay declared before samples_: the
// size has to be read before the vector is moved from.
AudioClip::AudioClip(std::string name, int sampleRate, std::vector<std::int16_t> samples)
    : name_(std::move(name)), sampleRate_(sampleRate), sampleCount_(samples.size()), id_(gNextClipId++),
      samples_(std::move(samples)) {
    assert(sampleRate > 0 && "AudioClip: the sample rate must be positive");
}

AudioClip::AudioClip(std::string name, int sampleRate, const std::vector<float>& samples)
    : AudioClip(std::move(name), sampleRate, ToPcm16(samples)) {
}

AudioClip::AudioClip(std::string name, int sampleRate, std::size_t sampleCount, Synthesiser synthesise)
    : name_(std::move(name)), sampleRate_(sampleRate), sampleCount_(sampleCount), id_(gNextClipId++),
      synthesise_(std::move(synthesise)) {
    assert(sampleRate > 0 && "AudioClip: the sample rate must be positive");
}

const std::vector<std::int16_t>& AudioClip::samples() const {
    // Concurrent first readers wait here until one has finished. If the synthesiser throws, the
    // flag stays unset and the next call tries again. The synthesiser must not call samples() on
    // its own clip.
    std::call_once(made_, [this] {
        if (synthesise_) {
            samples_ = ToPcm16(synthesise_());
            if (samples_.size() != sampleCount_) {
                Log::Error("audio", "clip \"" + name_ + "\" was synthesised with " + std::to_string(samples_.size()) +
                                        " samples in place of " + std::to_string(sampleCount_) +
                                        ": it keeps its stated length");
                // With 100 samples stated, a result of 90 gains 10 zeros and one of 120 loses its
                // last 20.
                samples_.resize(sampleCount_, 0);
            }
            // Dropping the callable also frees whatever it captured.
            synthesise_ = nullptr;
        }
    });
    return samples_;
}

} // namespace cr
