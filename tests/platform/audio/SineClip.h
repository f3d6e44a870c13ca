#pragma once
#include "platform/audio/AudioClip.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace cr::test {

// A sine tone of `hz` lasting `seconds`, as a clip of float samples (peak `amplitude`).
// Whole periods per second keep a looped tone free of clicks.
inline std::shared_ptr<const AudioClip> SineClip(const std::string& name, double hz, double seconds,
                                                 float amplitude = 0.25f, int sampleRate = 44100) {
    std::vector<float> samples(static_cast<std::size_t>(std::lround(seconds * sampleRate)));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] = amplitude * static_cast<float>(std::sin(2.0 * M_PI * hz * static_cast<double>(i) / sampleRate));
    }
    return std::make_shared<const AudioClip>(name, sampleRate, samples);
}

} // namespace cr::test
