#include "services/SoundBank.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRate = SoundBank::kSampleRate;

using Samples = std::vector<float>;

// Samples in `seconds` of sound, rounded down.
std::size_t SampleCount(double seconds) {
    return static_cast<std::size_t>(seconds * kRate);
}

// Samples in a loop of `seconds` made by JoinLoop from `overlap` seconds more.
std::size_t LoopSampleCount(double seconds, double overlap) {
    return SampleCount(seconds + overlap) - SampleCount(overlap);
}

Samples Silence(double seconds) {
    return Samples(SampleCount(seconds), 0.0f);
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

// A clip of `sampleCount` samples, synthesised by `synthesise` only when something reads them.
SoundBank::Clip Make(const char* name, std::size_t sampleCount, cr::AudioClip::Synthesiser synthesise) {
    return std::make_shared<const cr::AudioClip>(name, SoundBank::kSampleRate, sampleCount, std::move(synthesise));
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
double JingleSeconds(const std::vector<double>& notes, double noteSeconds) {
    return noteSeconds * (notes.size() + 1) + 0.3;
}

Samples Jingle(const std::vector<double>& notes, double noteSeconds) {
    Samples out = Silence(JingleSeconds(notes, noteSeconds));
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

// Makes a loop of `samples` (synthesised `overlap` seconds longer than the loop) join without a
// click: the extra tail is faded into the loop's start, so the last sample runs on into the first.
void JoinLoop(Samples& samples, double overlap) {
    const std::size_t tail = static_cast<std::size_t>(overlap * kRate);
    const std::size_t length = samples.size() - tail;
    for (std::size_t i = 0; i < tail; ++i) {
        const float fade = static_cast<float>(i) / static_cast<float>(tail);
        samples[i] = samples[i] * fade + samples[length + i] * (1.0f - fade);
    }
    samples.resize(length);
}

// A two-pole resonator: passes a band around `frequency` (Hz) of width about frequency ÷ q.
class Resonator {
public:
    Resonator(double frequency, double q) {
        const double radius = std::exp(-kPi * frequency / q / kRate);
        a1_ = 2 * radius * std::cos(2 * kPi * frequency / kRate);
        a2_ = -radius * radius;
        gain_ = 1 - radius;
    }
    double Next(double in) {
        const double out = gain_ * in + a1_ * y1_ + a2_ * y2_;
        y2_ = y1_;
        y1_ = out;
        return out;
    }

private:
    double a1_ = 0;
    double a2_ = 0;
    double gain_ = 0;
    double y1_ = 0;
    double y2_ = 0;
};

// A station crowd: a murmur of filtered noise under a dozen voices, each a buzz at its own speaking
// pitch through two vowel resonances that change with every syllable (4 to 6 syllables a second,
// with pauses), so it babbles rather than hisses.
constexpr double kCrowdOverlap = 0.25;

Samples Crowd(double seconds) {
    constexpr double kOverlap = kCrowdOverlap;
    Samples out = Silence(seconds + kOverlap);
    Noise noise;
    double low = 0;
    double band = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        low += (noise.Next() - low) * 0.08; // keeps the voice range
        band += (low - band) * 0.02;        // minus the rumble below it
        out[i] = static_cast<float>(0.6 * (low - band));
    }
    // Vowel resonances (first and second formant, Hz): a, e, i, o, u.
    const double vowels[][2] = {{750, 1200}, {500, 1800}, {300, 2200}, {500, 900}, {350, 800}};
    constexpr int kVoices = 12;
    for (int v = 0; v < kVoices; ++v) {
        const double pitch = 100 + 120 * (noise.Next() * 0.5 + 0.5); // 100 … 220 Hz
        const double gain = 0.5 + 0.5 * (noise.Next() * 0.5 + 0.5);
        double syllableEnd = 0;
        double syllableStart = 0;
        bool speaking = false;
        int vowel = 0;
        Resonator first(vowels[0][0], 6);
        Resonator second(vowels[0][1], 8);
        double phase = noise.Next() * 0.5 + 0.5;
        for (std::size_t i = 0; i < out.size(); ++i) {
            const double t = i / kRate;
            if (t >= syllableEnd) {
                syllableStart = t;
                syllableEnd = t + 0.16 + 0.08 * (noise.Next() * 0.5 + 0.5);
                speaking = noise.Next() > -0.5; // one syllable in four is a pause
                vowel = static_cast<int>((noise.Next() * 0.5 + 0.5) * 4.999);
                first = Resonator(vowels[vowel][0], 6);
                second = Resonator(vowels[vowel][1], 8);
            }
            phase += pitch * (1 + 0.05 * Sine(3, t)) / kRate;
            phase -= std::floor(phase);
            const double buzz = (phase - 0.5) + 0.2 * noise.Next();
            const double along = (t - syllableStart) / (syllableEnd - syllableStart);
            const double envelope = speaking ? std::sin(kPi * along) : 0.0;
            out[i] += static_cast<float>(gain * envelope * (first.Next(buzz) + 0.6 * second.Next(buzz)));
        }
    }
    JoinLoop(out, kOverlap);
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
constexpr double kBrakeOverlap = 0.05;

Samples Brake() {
    constexpr double kOverlap = kBrakeOverlap;
    Samples out = Silence(1.0 + kOverlap);
    Noise noise;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = i / kRate;
        const double waver = 0.6 + 0.4 * Sine(6, t);
        out[i] = static_cast<float>(waver * (Sine(2200, t) + 0.5 * Sine(3300, t)) + 0.3 * noise.Next());
    }
    JoinLoop(out, kOverlap);
    Normalise(out, 0.45f);
    return out;
}

constexpr double kMusicBarSeconds = 2.0;
constexpr int kMusicBars = 4;

// Background music: four bars of a gentle arpeggio over held bass notes, in C major
// (C, A minor, F, G), 2 s a bar. Each note rings on into the next bar, and the last bar's notes
// into the first, so neither the bar lines nor the loop's join click.
Samples Music() {
    const double bar = kMusicBarSeconds;
    const std::vector<std::vector<double>> chords{
        {261.63, 329.63, 392.00, 523.25},
        {220.00, 261.63, 329.63, 440.00},
        {174.61, 220.00, 261.63, 349.23},
        {196.00, 246.94, 293.66, 392.00},
    };
    constexpr double kRing = 1.2; // seconds a note sounds, by then e^-6 of its start
    static_assert(kMusicBars == 4, "the music has four chords, one a bar");
    Samples out = Silence(bar * kMusicBars);
    // Adds `value` at `seconds` into the loop, wrapping past its end to its start.
    auto add = [&out](double seconds, double value) {
        std::size_t i = static_cast<std::size_t>(std::lround(seconds * kRate)) % out.size();
        out[i] += static_cast<float>(value);
    };
    const auto ringSamples = static_cast<std::size_t>(kRing * kRate);
    for (std::size_t c = 0; c < chords.size(); ++c) {
        const double barStart = c * bar;
        const double bass = chords[c][0] / 2;
        for (int step = 0; step < 8; ++step) {
            const double noteStart = barStart + step * bar / 8;
            const double frequency = chords[c][step % 4];
            for (std::size_t i = 0; i < ringSamples; ++i) {
                const double t = i / kRate;
                const double envelope =
                    std::min(1.0, t / 0.01) * std::exp(-t * 5.0) * std::min(1.0, (kRing - t) / 0.05);
                add(noteStart + t, 0.5 * envelope * (Sine(frequency, t) + 0.2 * Sine(frequency * 2, t)));
            }
        }
        const auto barSamples = static_cast<std::size_t>(bar * kRate);
        for (std::size_t i = 0; i < barSamples; ++i) {
            const double t = i / kRate;
            const double envelope = std::min(1.0, t / 0.05) * std::min(1.0, (bar - t) / 0.1);
            add(barStart + t, 0.35 * envelope * Sine(bass, t));
        }
    }
    Normalise(out, 0.5f);
    return out;
}

// The jingles' notes, Hz.
const std::vector<double> kFailedNotes{392.00, 311.13, 261.63, 196.00};
const std::vector<double> kCompletedNotes{261.63, 329.63, 392.00, 523.25};

} // namespace

const SoundBank& SoundBank::Get() {
    static const SoundBank bank;
    return bank;
}

SoundBank::SoundBank()
    : buttonClick(Make("ButtonClick", SampleCount(0.06), [] { return Click(1200, 0.06, 0.7f); })),
      buttonClick2(Make("ButtonClick2", SampleCount(0.08), [] { return Click(1600, 0.08, 0.55f); })),
      horn(Make("Horn", SampleCount(1.0), [] { return Horn(); })),
      brake(Make("BrakeSqueal", LoopSampleCount(1.0, kBrakeOverlap), [] { return Brake(); })),
      levelFailed(Make("LevelFailed", SampleCount(JingleSeconds(kFailedNotes, 0.22)),
                       [] { return Jingle(kFailedNotes, 0.22); })),
      levelCompleted(Make("LevelCompleted", SampleCount(JingleSeconds(kCompletedNotes, 0.16)),
                          [] { return Jingle(kCompletedNotes, 0.16); })),
      trainCrowd(Make("TrainCrowd", LoopSampleCount(2.0, kCrowdOverlap), [] { return Crowd(2.0); })),
      trainSlow(Make("TrainSlow", SampleCount(1.0), [] { return Engine(60, 4, 1.0, 0.6f); })),
      trainFast(Make("TrainSpeed", SampleCount(1.0), [] { return Engine(90, 12, 1.0, 0.65f); })),
      trainIdle(Make("Trainidle", SampleCount(1.0), [] { return Engine(220, 10, 1.0, 0.5f); })),
      music(Make("Music", SampleCount(kMusicBarSeconds * kMusicBars), [] { return Music(); })) {
}
