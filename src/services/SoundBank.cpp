#include "services/SoundBank.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRate = SoundBank::kSampleRate;

using Samples = std::vector<float>;

Samples Silence(double seconds) {
    return Samples(static_cast<std::size_t>(seconds * kRate), 0.0f);
}

double Sine(double frequency, double t) {
    return std::sin(2 * kPi * frequency * t);
}

// A soft sawtooth: the first few harmonics only, so it stays warm rather than buzzing.
double SoftSaw(double frequency, double t) {
    double value = 0;
    for (int harmonic = 1; harmonic <= 5; ++harmonic) {
        value += Sine(frequency * harmonic, t) / harmonic;
    }
    return value * 0.55;
}

// A small private noise source: the game's seeded generator is for play, and drawing from it
// here would change what every level does.
class Noise {
public:
    float Next() {
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
    }

private:
    std::uint32_t state_ = 0x2545F491u;
};

// Scales the samples so that the loudest one reaches `peak`.
void Normalise(Samples& samples, float peak) {
    float loudest = 0;
    for (float s : samples) {
        loudest = std::max(loudest, std::fabs(s));
    }
    if (loudest > 0) {
        for (float& s : samples) {
            s *= peak / loudest;
        }
    }
}

// Short fade-in and fade-out (seconds) so a one-shot starts and ends without a click.
void Edges(Samples& samples, double fadeIn, double fadeOut) {
    const std::size_t in = static_cast<std::size_t>(fadeIn * kRate);
    const std::size_t out = static_cast<std::size_t>(fadeOut * kRate);
    for (std::size_t i = 0; i < in && i < samples.size(); ++i) {
        samples[i] *= static_cast<float>(i) / in;
    }
    for (std::size_t i = 0; i < out && i < samples.size(); ++i) {
        samples[samples.size() - 1 - i] *= static_cast<float>(i) / out;
    }
}

SoundBank::Clip Make(const char* name, Samples samples) {
    return std::make_shared<const cr::AudioClip>(name, SoundBank::kSampleRate, samples);
}

// A tick: a tone that dies away within `seconds`.
Samples Click(double frequency, double seconds, float peak) {
    Samples out = Silence(seconds);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = i / kRate;
        out[i] = static_cast<float>(Sine(frequency, t) * std::exp(-t * 60.0) +
                                    0.3 * Sine(frequency * 2.01, t) * std::exp(-t * 120.0));
    }
    Normalise(out, peak);
    Edges(out, 0.001, 0.004);
    return out;
}

// Notes one after another (frequencies in Hz, each `noteSeconds` long, the last held twice as
// long), each with a soft attack and a decaying tail, like a small chime.
Samples Jingle(const std::vector<double>& notes, double noteSeconds) {
    const double total = noteSeconds * (notes.size() + 1) + 0.3;
    Samples out = Silence(total);
    for (std::size_t n = 0; n < notes.size(); ++n) {
        const double start = n * noteSeconds;
        const double length = (n + 1 == notes.size()) ? noteSeconds * 2 + 0.3 : noteSeconds * 1.5;
        for (std::size_t i = static_cast<std::size_t>(start * kRate); i < out.size(); ++i) {
            const double t = i / kRate - start;
            if (t > length) {
                break;
            }
            const double envelope = std::min(1.0, t / 0.01) * std::exp(-t * 3.0);
            out[i] += static_cast<float>(
                envelope * (Sine(notes[n], t) + 0.35 * Sine(notes[n] * 2, t) + 0.1 * Sine(notes[n] * 3, t)));
        }
    }
    Normalise(out, 0.8f);
    Edges(out, 0.002, 0.05);
    return out;
}

// An engine loop of `seconds`: a rumble at `base` Hz (a whole number of periods per loop) with
// `chugs` beats of the exhaust per loop, and a little noise in the beats.
Samples Engine(double base, int chugs, double seconds, float peak) {
    Samples out = Silence(seconds);
    Noise noise;
    const double chugRate = chugs / seconds;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = i / kRate;
        const double phase = std::fmod(t * chugRate, 1.0);
        const double beat = 0.45 + 0.55 * std::exp(-phase * 6.0);
        const double tone = SoftSaw(base, t) + 0.4 * Sine(base * 0.5, t);
        out[i] = static_cast<float>(beat * (tone + 0.25 * noise.Next() * std::exp(-phase * 10.0)));
    }
    Normalise(out, peak);
    return out;
}

// Noise smoothed into a murmur, swelling slowly (whole cycles per loop).
Samples Crowd(double seconds) {
    Samples out = Silence(seconds);
    Noise noise;
    double low = 0;
    double band = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = i / kRate;
        low += (noise.Next() - low) * 0.08; // keeps the voice range
        band += (low - band) * 0.02;        // minus the rumble below it
        const double swell = 0.7 + 0.3 * Sine(1.0 / seconds, t) * Sine(3.0 / seconds, t);
        out[i] = static_cast<float>((low - band) * swell);
    }
    Normalise(out, 0.35f);
    return out;
}

// The horn: a three-note chord of soft sawtooths with a gentle vibrato-free body. Every
// frequency is a whole number of periods in one second, so the loop is seamless.
Samples Horn() {
    Samples out = Silence(1.0);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = i / kRate;
        out[i] = static_cast<float>(SoftSaw(277, t) + SoftSaw(349, t) + SoftSaw(415, t));
    }
    Normalise(out, 0.7f);
    return out;
}

// The brake: a high squeal that wavers, over a hiss.
Samples Brake() {
    Samples out = Silence(1.0);
    Noise noise;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = i / kRate;
        const double waver = 0.6 + 0.4 * Sine(6, t);
        out[i] = static_cast<float>(waver * (Sine(2200, t) + 0.5 * Sine(3300, t)) + 0.3 * noise.Next());
    }
    Normalise(out, 0.45f);
    return out;
}

// Background music: four bars of a gentle arpeggio over held bass notes, in C major
// (C, A minor, F, G), 2 s a bar. Notes end on their own within the bar, so the loop is seamless.
Samples Music() {
    const double bar = 2.0;
    const std::vector<std::vector<double>> chords{
        {261.63, 329.63, 392.00, 523.25},
        {220.00, 261.63, 329.63, 440.00},
        {174.61, 220.00, 261.63, 349.23},
        {196.00, 246.94, 293.66, 392.00},
    };
    Samples out = Silence(bar * chords.size());
    for (std::size_t c = 0; c < chords.size(); ++c) {
        const double barStart = c * bar;
        const double bass = chords[c][0] / 2;
        for (int step = 0; step < 8; ++step) {
            const double noteStart = barStart + step * bar / 8;
            const double frequency = chords[c][step % 4];
            for (std::size_t i = static_cast<std::size_t>(noteStart * kRate);
                 i < out.size() && i < static_cast<std::size_t>((barStart + bar) * kRate); ++i) {
                const double t = i / kRate - noteStart;
                const double envelope = std::min(1.0, t / 0.01) * std::exp(-t * 5.0);
                out[i] += static_cast<float>(0.5 * envelope * (Sine(frequency, t) + 0.2 * Sine(frequency * 2, t)));
            }
        }
        for (std::size_t i = static_cast<std::size_t>(barStart * kRate);
             i < static_cast<std::size_t>((barStart + bar) * kRate) && i < out.size(); ++i) {
            const double t = i / kRate - barStart;
            const double envelope = std::min(1.0, t / 0.05) * std::min(1.0, (bar - t) / 0.1);
            out[i] += static_cast<float>(0.35 * envelope * Sine(bass, t));
        }
    }
    Normalise(out, 0.5f);
    return out;
}

} // namespace

const SoundBank& SoundBank::Get() {
    static const SoundBank bank;
    return bank;
}

SoundBank::SoundBank()
    : buttonClick(Make("ButtonClick", Click(1200, 0.06, 0.7f))),
      buttonClick2(Make("ButtonClick2", Click(1600, 0.08, 0.55f))), horn(Make("Horn", Horn())),
      brake(Make("BrakeSqueal", Brake())),
      levelFailed(Make("LevelFailed", Jingle({392.00, 311.13, 261.63, 196.00}, 0.22))),
      levelCompleted(Make("LevelCompleted", Jingle({261.63, 329.63, 392.00, 523.25}, 0.16))),
      trainCrowd(Make("TrainCrowd", Crowd(2.0))), trainSlow(Make("TrainSlow", Engine(60, 4, 1.0, 0.6f))),
      trainFast(Make("TrainSpeed", Engine(90, 12, 1.0, 0.65f))), trainIdle(Make("Trainidle", Engine(225, 10, 1.0, 0.5f))),
      music(Make("Music", Music())) {
}
