/*
 * Plays sources through the audio system and measures the samples that OpenAL's loopback device
 * renders, so pitch, level and silence are judged on the waveform itself. A test sets up sources
 * in an empty scene and makes requests on them, then calls FrameThenRender, whose engine frame has
 * to come before the rendering for those requests to be heard. The helpers at the top reduce the
 * samples to a frequency, a level or the strength of one tone. The master volume is static state,
 * so the fixture sets it to 1 both before and after a test.
 */
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/OpenAlAudioBackend.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "support/EngineFixture.h"

#include "SineClip.h"

#include <cmath>
#include <complex>
#include <functional>

namespace cr {
namespace {

constexpr int kRate = 48000; // loopback output, samples per second

// Sign changes in `samples`; a tone of f Hz over one second has 2f of them.
int ZeroCrossings(const std::vector<float>& samples) {
    int crossings = 0;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        // Zero counts as non-negative, so a sample that lands exactly on the axis adds no second
        // crossing: {-0.1, 0, 0.1} gives 1. Fewer than two samples give 0.
        if ((samples[i - 1] < 0.0f) != (samples[i] < 0.0f)) {
            ++crossings;
        }
    }
    return crossings;
}

// A full sine of peak A has an RMS of A/√2, so the test clips, with their peak of 0.25, come out
// near 0.177. An empty buffer gives 0.
double Rms(const std::vector<float>& samples) {
    double sum = 0;
    for (float s : samples) {
        sum += static_cast<double>(s) * s;
    }
    return samples.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(samples.size()));
}

double Peak(const std::vector<float>& samples) {
    double peak = 0;
    for (float s : samples) {
        peak = std::max(peak, static_cast<double>(std::fabs(s)));
    }
    return peak;
}

// Amplitude of the `hz` component of `samples` (a single-bin Fourier transform).
double AmplitudeAt(const std::vector<float>& samples, double hz) {
    // For a tone with whole periods in N samples the sum has magnitude A·N/2, hence the factor 2/N
    // at the end. The windows used here fit: 0.1 s is 4800 samples, which hold 50 periods of 500
    // Hz and 125 of 1250 Hz, so neither tone leaks into the other's reading. The samples must not
    // be empty, as their count is the divisor.
    std::complex<double> sum;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        sum += static_cast<double>(samples[i]) * std::polar(1.0, -2.0 * M_PI * hz * static_cast<double>(i) / kRate);
    }
    return 2.0 * std::abs(sum) / static_cast<double>(samples.size());
}

// An engine whose audio system renders into memory through OpenAL's loopback device, with one
// empty scene running.
class AudioLoopbackTest : public test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        AudioListener::SetVolume(1.0f);
        if (!OpenAlAudioBackend::LoopbackAvailable()) {
            GTEST_SKIP() << "this OpenAL library has no loopback device (ALC_SOFT_loopback)";
        }
        std::string error;
        std::unique_ptr<OpenAlAudioBackend> backend = OpenAlAudioBackend::OpenLoopback(kRate, error);
        ASSERT_TRUE(backend) << error;
        // The plain pointer is taken before the backend moves into the audio system, which the
        // engine then owns; it is good only while the engine lives.
        loopback = backend.get();
        audio = static_cast<AudioSystem*>(&engine->AddSystem(std::make_unique<AudioSystem>(std::move(backend))));
        SceneRegistry::Register("Audio", 0, [](Scene&) {});
        ASSERT_TRUE(engine->Start("Audio"));
    }
    void TearDown() override {
        EngineFixture::TearDown();
        AudioListener::SetVolume(1.0f);
    }

    AudioSource& MakeSource(const std::string& name) { return world().CreateObject(name).AddComponent<AudioSource>(); }
    // Runs one frame, whose audio phase hands the sources' requests to OpenAL, then renders
    // `seconds` of output.
    std::vector<float> FrameThenRender(double seconds) {
        // One frame runs however long `seconds` is, so rendered time and engine time advance
        // separately: a call with 0.25 runs one frame and renders 12000 samples.
        RunFrames(1);
        std::vector<float> out(static_cast<std::size_t>(seconds * kRate));
        loopback->Render(out.data(), static_cast<int>(out.size()));
        return out;
    }

    OpenAlAudioBackend* loopback = nullptr;
    AudioSystem* audio = nullptr;
};

TEST_F(AudioLoopbackTest, PitchScalesTheRenderedFrequency) {
    struct Case {
        float pitch;
        bool setWhilePlaying; // the pitch changes after the tone has started at pitch 1
        double expectedHz;
    };
    const Case cases[] = {{1.0f, false, 440.0}, {0.5f, false, 220.0}, {0.2f, false, 88.0}, {0.5f, true, 220.0}};
    auto tone = test::SineClip("tone440", 440.0, 1.0);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pitch " << c.pitch << (c.setWhilePlaying ? " set while playing" : ""));
        AudioSource& source = MakeSource("Tone");
        source.SetClip(tone);
        source.SetLoop(true);
        if (c.setWhilePlaying) {
            source.Play();
            // A quarter of a second at pitch 1 makes sure the voice is already sounding, so the
            // new pitch has to reach a live voice and not just the start of one.
            FrameThenRender(0.25);
            source.SetPitch(c.pitch);
        } else {
            source.SetPitch(c.pitch);
            source.Play();
        }
        std::vector<float> second = FrameThenRender(1.0);
        // Over exactly one second, half the crossings is the frequency in Hz; the margin of 2
        // allows for crossings gained or lost at the edges and at the change of pitch.
        EXPECT_NEAR(ZeroCrossings(second) / 2.0, c.expectedHz, 2.0);
        EXPECT_NEAR(Rms(second), 0.25 / std::sqrt(2.0), 0.01) << "the tone sounds at its own level";
        world().Destroy(source.gameObject());
        // Destruction waits for the end of a frame, so one is run here to keep this tone out of
        // the next case's measurement.
        RunFrames(1);
    }
}

TEST_F(AudioLoopbackTest, MasterVolumeScalesEverySourceWithoutStoppingAny) {
    AudioSource& music = MakeSource("Music");
    music.SetClip(test::SineClip("music", 300.0, 1.0));
    music.SetLoop(true);
    music.Play();
    double fullRms = Rms(FrameThenRender(0.5));
    // The later ratios divide by this level, so a silent or faint reference must end the test
    // here.
    ASSERT_GT(fullRms, 0.15);

    struct Case {
        float volume;
        double expectedRatio;
    };
    // One voice goes through all three volumes. Ending on 1 after 0 shows that it survived the
    // silence and comes back at full level without another Play.
    for (const Case& c : {Case{0.5f, 0.5}, Case{0.0f, 0.0}, Case{1.0f, 1.0}}) {
        SCOPED_TRACE(testing::Message() << "master volume " << c.volume);
        AudioListener::SetVolume(c.volume);
        FrameThenRender(0.05); // the gain glides over a few milliseconds
        std::vector<float> out = FrameThenRender(0.5);
        EXPECT_NEAR(Rms(out) / fullRms, c.expectedRatio, 0.01);
        // The ratio check alone would let through an RMS of about 0.0018, 1% of 0.177, so silence
        // gets this much tighter bound on the peak.
        if (c.volume == 0.0f) {
            EXPECT_LT(Peak(out), 1e-6) << "master volume 0 renders silence";
        }
        EXPECT_TRUE(music.isPlaying());
    }
}

TEST_F(AudioLoopbackTest, StoppedDisabledOrDestroyedSourcesRenderNothing) {
    struct Case {
        const char* how;
        std::function<void(AudioSource&)> silence;
    };
    const Case cases[] = {
        {"Stop", [](AudioSource& s) { s.Stop(); }},
        {"component disabled", [](AudioSource& s) { s.SetEnabled(false); }},
        {"object deactivated", [](AudioSource& s) { s.gameObject().SetActive(false); }},
        {"object destroyed", [this](AudioSource& s) { world().Destroy(s.gameObject()); }},
    };
    auto hum = test::SineClip("hum", 200.0, 1.0);
    auto chime = test::SineClip("chime", 900.0, 2.0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        AudioSource& source = MakeSource("Engine");
        source.SetClip(hum);
        source.SetLoop(true);
        source.Play();
        source.PlayOneShot(chime);
        // Each clip peaks at about 0.25 alone, so a peak above 0.3 is possible only if both are
        // sounding.
        ASSERT_GT(Peak(FrameThenRender(0.1)), 0.3) << "the loop and the one-shot sound first";
        // Destroy acts at the end of the frame, so nothing is expected of isPlaying straight after
        // the call, and once a frame has run `source` no longer refers to a live component. Both
        // uses below are guarded for that reason.
        bool destroyed = std::string(c.how) == "object destroyed";
        c.silence(source);
        if (!destroyed) {
            EXPECT_FALSE(source.isPlaying());
        }
        FrameThenRender(0.01); // a stopped voice fades out within a few samples
        EXPECT_LT(Peak(FrameThenRender(0.2)), 1e-6);
        EXPECT_EQ(audio->voiceCount(), 0u);
        if (!destroyed) {
            world().Destroy(source.gameObject());
        }
        RunFrames(1);
    }
}

TEST_F(AudioLoopbackTest, OneShotsOverlapEarlierOnesAndAreReclaimedWhenTheyEnd) {
    auto low = test::SineClip("low", 500.0, 0.5);
    auto high = test::SineClip("high", 1250.0, 0.5);
    AudioSource& clicks = MakeSource("Clicks");

    clicks.PlayOneShot(low);
    std::vector<float> first = FrameThenRender(0.1);
    EXPECT_NEAR(AmplitudeAt(first, 500.0), 0.25, 0.02);
    EXPECT_LT(AmplitudeAt(first, 1250.0), 0.01);

    clicks.PlayOneShot(high);
    std::vector<float> both = FrameThenRender(0.2);
    EXPECT_NEAR(AmplitudeAt(both, 500.0), 0.25, 0.02) << "the earlier one-shot goes on";
    EXPECT_NEAR(AmplitudeAt(both, 1250.0), 0.25, 0.02);
    EXPECT_EQ(audio->voiceCount(), 2u);
    // No clip was ever set on this source, so isPlaying answers for its one-shots as well.
    EXPECT_TRUE(clicks.isPlaying());

    // By now `low` has played 0.3 s and `high` 0.2 s of their 0.5 s, so half a second more passes
    // both ends.
    FrameThenRender(0.5); // both have ended
    // The ends fell during the rendering, after that call's frame had run, so another frame is
    // needed for the system to notice them and free the voices.
    RunFrames(1);
    EXPECT_FALSE(clicks.isPlaying());
    EXPECT_EQ(audio->voiceCount(), 0u);
    EXPECT_LT(Peak(FrameThenRender(0.1)), 1e-6);
}

} // namespace
} // namespace cr
