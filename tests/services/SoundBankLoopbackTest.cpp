#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/OpenAlAudioBackend.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "services/SoundBank.h"
#include "support/EngineFixture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 48000; // loopback output, samples per second

double Rms(const std::vector<float>& samples, std::size_t begin = 0, std::size_t end = SIZE_MAX) {
    end = std::min(end, samples.size());
    double sum = 0;
    for (std::size_t i = begin; i < end; ++i) {
        sum += static_cast<double>(samples[i]) * samples[i];
    }
    return end > begin ? std::sqrt(sum / static_cast<double>(end - begin)) : 0.0;
}

// Amplitude of the `hz` component of `samples` taken `rate` times a second (Goertzel).
double AmplitudeAt(const std::vector<double>& samples, double hz, double rate) {
    const double w = 2.0 * M_PI * hz / rate;
    const double coefficient = 2.0 * std::cos(w);
    double s1 = 0;
    double s2 = 0;
    for (double x : samples) {
        const double s0 = x + coefficient * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    const double power = s1 * s1 + s2 * s2 - coefficient * s1 * s2;
    return 2.0 * std::sqrt(std::max(power, 0.0)) / static_cast<double>(samples.size());
}

// The strongest whole-hertz component of `samples` between `lowHz` and `highHz`.
double DominantHz(const std::vector<double>& samples, double rate, int lowHz, int highHz) {
    int best = lowHz;
    double bestAmplitude = -1;
    for (int hz = lowHz; hz <= highHz; ++hz) {
        const double amplitude = AmplitudeAt(samples, hz, rate);
        if (amplitude > bestAmplitude) {
            bestAmplitude = amplitude;
            best = hz;
        }
    }
    return best;
}

// The tone the ear hears most: the dominant frequency of one second of output.
double PitchHz(const std::vector<float>& second) {
    return DominantHz(std::vector<double>(second.begin(), second.end()), kRate, 20, 400);
}

// The rhythm: the dominant rate (beats per second) at which the loudness swells, judged from the
// loudness of 20 ms blocks (long enough to smooth over the rumble's own waves).
double BeatsPerSecond(const std::vector<float>& samples) {
    constexpr std::size_t kBlock = kRate / 50;
    std::vector<double> loudness;
    for (std::size_t begin = 0; begin + kBlock <= samples.size(); begin += kBlock) {
        loudness.push_back(Rms(samples, begin, begin + kBlock));
    }
    double mean = 0;
    for (double l : loudness) {
        mean += l / static_cast<double>(loudness.size());
    }
    for (double& l : loudness) {
        l -= mean;
    }
    return DominantHz(loudness, 50.0, 1, 20);
}

// An engine whose audio system renders the game's clips into memory through OpenAL's loopback
// device, with one empty scene running.
class SoundBankLoopbackTest : public cr::test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        cr::AudioListener::SetVolume(1.0f);
        if (!cr::OpenAlAudioBackend::LoopbackAvailable()) {
            GTEST_SKIP() << "this OpenAL library has no loopback device (ALC_SOFT_loopback)";
        }
        std::string error;
        std::unique_ptr<cr::OpenAlAudioBackend> backend = cr::OpenAlAudioBackend::OpenLoopback(kRate, error);
        ASSERT_TRUE(backend) << error;
        loopback = backend.get();
        audio =
            static_cast<cr::AudioSystem*>(&engine->AddSystem(std::make_unique<cr::AudioSystem>(std::move(backend))));
        cr::SceneRegistry::Register("Sound", 0, [](cr::Scene&) {});
        ASSERT_TRUE(engine->Start("Sound"));
    }

    cr::AudioSource& MakeSource(const std::string& name) {
        return world().CreateObject(name).AddComponent<cr::AudioSource>();
    }
    // Runs one frame, whose audio phase hands the sources' requests to OpenAL, then renders
    // `seconds` of output.
    std::vector<float> FrameThenRender(double seconds) {
        RunFrames(1);
        std::vector<float> out(static_cast<std::size_t>(seconds * kRate));
        loopback->Render(out.data(), static_cast<int>(out.size()));
        return out;
    }
    // One second of `clip` looping at `pitch` on a source of its own, after a quarter second
    // to settle; the source is gone afterwards.
    std::vector<float> LoopSecond(const SoundBank::Clip& clip, float pitch) {
        cr::AudioSource& source = MakeSource(clip->name());
        source.SetClip(clip);
        source.SetLoop(true);
        source.SetPitch(pitch);
        source.Play();
        FrameThenRender(0.25);
        std::vector<float> second = FrameThenRender(1.0);
        world().Destroy(source.gameObject());
        FrameThenRender(0.05);
        return second;
    }

    cr::OpenAlAudioBackend* loopback = nullptr;
    cr::AudioSystem* audio = nullptr;
};

// Loops keep sounding for as long as they are played; one-shots sound and then end on their own.
TEST_F(SoundBankLoopbackTest, EveryClipSoundsAndTheOneShotsEnd) {
    const SoundBank& bank = SoundBank::Get();
    struct Case {
        SoundBank::Clip clip;
        bool loop;
    };
    const Case cases[] = {
        {bank.buttonClick, false}, {bank.buttonClick2, false}, {bank.levelFailed, false}, {bank.levelCompleted, false},
        {bank.horn, true},         {bank.brake, true},         {bank.trainCrowd, true},   {bank.trainSlow, true},
        {bank.trainFast, true},    {bank.trainIdle, true},     {bank.music, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clip->name());
        ASSERT_GT(c.clip->length(), 0.0);
        cr::AudioSource& source = MakeSource(c.clip->name());
        if (c.loop) {
            source.SetClip(c.clip);
            source.SetLoop(true);
            source.Play();
            // Twice the clip's length: the loop goes on past its end.
            std::vector<float> out = FrameThenRender(2.0 * c.clip->length());
            EXPECT_GT(Rms(out), 0.05);
            EXPECT_GT(Rms(out, out.size() * 3 / 4), 0.05) << "still sounding after the clip's end";
            EXPECT_TRUE(source.isPlaying());
            world().Destroy(source.gameObject());
        } else {
            source.PlayOneShot(c.clip);
            // The clip's first 20 ms: a click is over by then, so its level is judged there.
            std::vector<float> out = FrameThenRender(std::min(c.clip->length(), 0.02));
            EXPECT_GT(Rms(out), 0.05);
            FrameThenRender(c.clip->length() + 0.05);
            RunFrames(1);
            EXPECT_FALSE(source.isPlaying()) << "the one-shot has ended";
            EXPECT_EQ(audio->voiceCount(), 0u);
            EXPECT_LT(Rms(FrameThenRender(0.1)), 1e-6);
            world().Destroy(source.gameObject());
        }
        FrameThenRender(0.05);
    }
}

TEST_F(SoundBankLoopbackTest, TheEngineLoopsPitchFollowsTheSourcesPitch) {
    const SoundBank& bank = SoundBank::Get();
    for (const SoundBank::Clip& clip : {bank.trainIdle, bank.trainSlow, bank.trainFast}) {
        SCOPED_TRACE(clip->name());
        const double full = PitchHz(LoopSecond(clip, 1.0f));
        const double half = PitchHz(LoopSecond(clip, 0.5f));
        EXPECT_NEAR(half, full / 2.0, 1.5) << "at pitch 1: " << full << " Hz";
    }
}

// As the game plays them (the idle loop at a fifth of its pitch), idle, slow and fast are told
// apart by ear: each has its own tone, and the beats come faster as the train goes faster.
TEST_F(SoundBankLoopbackTest, IdleSlowAndFastEngineLoopsDifferInToneAndRhythm) {
    const SoundBank& bank = SoundBank::Get();
    std::vector<float> idle = LoopSecond(bank.trainIdle, 0.2f);
    std::vector<float> slow = LoopSecond(bank.trainSlow, 1.0f);
    std::vector<float> fast = LoopSecond(bank.trainFast, 1.0f);
    const double idleHz = PitchHz(idle);
    const double slowHz = PitchHz(slow);
    const double fastHz = PitchHz(fast);
    EXPECT_GE(idleHz, 30.0) << "the idle rumble stays audible";
    EXPECT_GT(std::fabs(idleHz - slowHz), 5.0) << idleHz << " Hz vs " << slowHz << " Hz";
    EXPECT_GT(std::fabs(slowHz - fastHz), 5.0) << slowHz << " Hz vs " << fastHz << " Hz";
    EXPECT_GT(std::fabs(idleHz - fastHz), 5.0) << idleHz << " Hz vs " << fastHz << " Hz";

    const double idleBeats = BeatsPerSecond(idle);
    const double slowBeats = BeatsPerSecond(slow);
    const double fastBeats = BeatsPerSecond(fast);
    EXPECT_LT(idleBeats, slowBeats) << "beats a second: idle " << idleBeats << ", slow " << slowBeats;
    EXPECT_LT(slowBeats, fastBeats) << "beats a second: slow " << slowBeats << ", fast " << fastBeats;
    EXPECT_GT(Rms(idle), 0.05);
}

// The windowed game asks for the real device; a machine without one (forced here by naming an
// output device that does not exist) runs silent on the null backend after one log line.
// A loop's last sample runs on into its first: the step across the join is no bigger than the
// largest step the clip takes in the 50 ms on either side of it, so no click repeats.
TEST(SoundBankTest, LoopsJoinWithoutAClick) {
    const SoundBank& bank = SoundBank::Get();
    for (const SoundBank::Clip& clip :
         {bank.horn, bank.brake, bank.trainCrowd, bank.trainSlow, bank.trainFast, bank.trainIdle, bank.music}) {
        SCOPED_TRACE(clip->name());
        const std::vector<std::int16_t>& samples = clip->samples();
        const std::size_t near = SoundBank::kSampleRate / 20;
        ASSERT_GT(samples.size(), 4 * near);
        int largestNearStep = 0;
        for (std::size_t i = 1; i < near; ++i) {
            largestNearStep = std::max({largestNearStep, std::abs(samples[i] - samples[i - 1]),
                                        std::abs(samples[samples.size() - i] - samples[samples.size() - i - 1])});
        }
        EXPECT_LE(std::abs(samples.front() - samples.back()), largestNearStep);
    }
}

class SoundBankLengthTest : public cr::test::EngineFixture {};

// Every clip states its length before it is synthesised (a headless run times sounds by it);
// synthesising each one makes exactly that many samples, which a mismatch would log.
TEST_F(SoundBankLengthTest, EveryClipIsSynthesisedAtTheLengthItStates) {
    const SoundBank bank;
    cr::Log::SetTraceLog(true);
    for (const SoundBank::Clip& clip :
         {bank.buttonClick, bank.buttonClick2, bank.horn, bank.brake, bank.levelFailed, bank.levelCompleted,
          bank.trainCrowd, bank.trainSlow, bank.trainFast, bank.trainIdle, bank.music}) {
        EXPECT_GT(clip->sampleCount(), 0u) << clip->name();
        clip->samples();
    }
    cr::Log::SetTraceLog(false);
    EXPECT_EQ(TraceOf("log"), std::vector<std::string>{});
}

class AudioDeviceFactoryTest : public cr::test::EngineFixture {};

TEST_F(AudioDeviceFactoryTest, WithoutADeviceTheGameRunsSilentAfterOneLogLine) {
    cr::Log::SetTraceLog(true);
    std::unique_ptr<cr::AudioSystem> system =
        cr::MakeAudioSystem(cr::AudioBackendKind::Device, 0.8f, "no such output device");
    cr::Log::SetTraceLog(false);
    ASSERT_TRUE(system);
    EXPECT_EQ(system->backend().name(), "null");
    std::vector<std::string> logs = TraceOf("log");
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_NE(logs[0].find("[audio] warning:"), std::string::npos) << logs[0];
    EXPECT_NE(logs[0].find("runs without sound"), std::string::npos) << logs[0];
}

} // namespace
