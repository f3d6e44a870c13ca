/*
 * Checks which backend operations the audio system produces from calls on AudioSource, using a
 * null backend that records operations without sounding them. Calls on a source change its own
 * state at once but reach the backend during a frame, so tests act, run frames, and then compare
 * NewOps, which turns each operation recorded since its last call into a line of text. Other tests
 * cover the fallback when a device cannot be opened, the conversion of float samples to 16 bits,
 * and clips synthesised on first read. Time scale, master volume and log tracing are static
 * switches, put back after use.
 */
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "support/EngineFixture.h"

#include "SineClip.h"

#include <cmath>
#include <limits>
#include <sstream>

namespace cr {
namespace {

using Ops = std::vector<std::string>;

// "kind source/clip" plus the value that matters for the kind, e.g. "pitch Horn/horn 0.2".
std::string Describe(const NullAudioBackend::Operation& op) {
    using Kind = NullAudioBackend::Operation::Kind;
    // Default stream formatting prints 1.0f as "1" and 0.2f as "0.2", which lets the tests compare
    // whole strings without a tolerance.
    std::ostringstream text;
    text << NullAudioBackend::KindName(op.kind);
    // The master volume belongs to no source or clip, so its line is just "master-volume 1".
    if (op.kind != Kind::MasterVolume) {
        text << ' ' << op.source << '/' << op.clip;
    }
    switch (op.kind) {
    case Kind::Play:
    case Kind::OneShot:
        text << " volume " << op.value << " pitch " << op.pitch << (op.loop ? " loop" : "");
        break;
    case Kind::Pitch:
    case Kind::Volume:
    case Kind::MasterVolume:
        text << ' ' << op.value;
        break;
    case Kind::Loop:
        text << ' ' << (op.loop ? "on" : "off");
        break;
    // The remaining kinds, such as stop, pause, resume and end, are fully told by the source and
    // clip already written.
    default:
        break;
    }
    return text.str();
}

// An engine with the headless audio system (null backend) and one empty scene running.
class AudioSourceTest : public test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        AudioListener::SetVolume(1.0f);
        auto backend = std::make_unique<NullAudioBackend>();
        // A null backend starts with its record off. It is turned on before the engine starts, so
        // that the first frame's operations are kept for NewOps.
        backend->SetKeepsRecord(true);
        // Ownership moves to the audio system on the next line, so this pointer and `audio` are
        // valid only as long as the engine is.
        null = backend.get();
        audio = static_cast<AudioSystem*>(&engine->AddSystem(std::make_unique<AudioSystem>(std::move(backend))));
        SceneRegistry::Register("Audio", 0, [](Scene&) {});
        ASSERT_TRUE(engine->Start("Audio"));
    }
    void TearDown() override {
        EngineFixture::TearDown();
        AudioListener::SetVolume(1.0f);
    }

    AudioSource& MakeSource(const std::string& name, std::shared_ptr<const AudioClip> clip, bool loop) {
        AudioSource& source = world().CreateObject(name).AddComponent<AudioSource>();
        source.SetClip(std::move(clip));
        source.SetLoop(loop);
        return source;
    }
    // The operations recorded since the last call.
    Ops NewOps() {
        Ops ops;
        for (; seen_ < null->operations().size(); ++seen_) {
            ops.push_back(Describe(null->operations()[seen_]));
        }
        return ops;
    }

    NullAudioBackend* null = nullptr;
    AudioSystem* audio = nullptr;

private:
    // Index of the first operation not yet returned by NewOps; it relies on the record only
    // growing.
    std::size_t seen_ = 0;
};

TEST_F(AudioSourceTest, TheNullBackendRecordsEveryOperationInOrderAndTracesIt) {
    AudioSource& horn = MakeSource("Horn", test::SineClip("horn", 330, 1.0), true);
    auto click = test::SineClip("click", 1000, 1.0);
    RunFrames(1);
    // The first frame sends the master volume even though nothing has played. It therefore takes
    // index 0 in the record and the trace, and the play below takes index 1.
    EXPECT_EQ(NewOps(), (Ops{"master-volume 1"}));

    horn.Play();
    EXPECT_TRUE(horn.isPlaying()) << "a source plays from the call on";
    RunFrames(1);
    horn.SetPitch(0.2f);
    horn.SetVolume(0.5f);
    RunFrames(1);
    // A one-shot's scale multiplies the source's volume, 0.5 × 0.5 = 0.25, while the next one,
    // with no scale given, gets the plain 0.5. Both take the source's pitch of 0.2.
    horn.PlayOneShot(click, 0.5f);
    horn.PlayOneShot(click);
    RunFrames(1);
    horn.SetLoop(false);
    // Set after the loop flag but expected before it: within a frame the master volume goes out
    // ahead of the changes to sources.
    AudioListener::SetVolume(0.0f);
    RunFrames(1);
    EXPECT_TRUE(horn.isPlaying()) << "the master volume stops nothing";
    // Stop reaches the one-shots too, hence three stops below. At pitch 0.2 the one-second clicks
    // last five seconds, so neither has ended by itself.
    horn.Stop();
    EXPECT_FALSE(horn.isPlaying());
    RunFrames(1);
    EXPECT_EQ(NewOps(),
              (Ops{"play Horn/horn volume 1 pitch 1 loop", "pitch Horn/horn 0.2", "volume Horn/horn 0.5",
                   "one-shot Horn/click volume 0.25 pitch 0.2", "one-shot Horn/click volume 0.5 pitch 0.2",
                   "master-volume 0", "loop Horn/horn off", "stop Horn/horn", "stop Horn/click", "stop Horn/click"}));

    std::vector<std::string> traced = TraceOf("audio");
    // One trace line per recorded operation lets the same index be used in both. The play and the
    // later pitch change name the same voice, 1.
    ASSERT_EQ(traced.size(), null->operations().size());
    EXPECT_NE(traced[1].find(R"("op":"play","voice":1,"source":"Horn","clip":"horn","volume":1,"pitch":1,"loop":true)"),
              std::string::npos)
        << traced[1];
    EXPECT_NE(traced[2].find(R"("op":"pitch","voice":1,"source":"Horn","clip":"horn","value":0.2)"), std::string::npos)
        << traced[2];
}

// The game's own runs keep no record, so that level after level in one process does not grow
// with every operation; the trace has them all the same.
TEST_F(AudioSourceTest, ANullBackendKeepsNoRecordUnlessAskedButTracesEveryOperation) {
    // This test's own backend writes to the same trace as the fixture's, so only the growth from
    // here on is compared.
    const std::size_t tracedBefore = TraceOf("audio").size();
    NullAudioBackend backend;
    EXPECT_FALSE(backend.keepsRecord());
    for (int i = 0; i < 100; ++i) {
        backend.SetMasterVolume(static_cast<float>(i) / 100);
    }
    EXPECT_TRUE(backend.operations().empty());
    EXPECT_EQ(TraceOf("audio").size() - tracedBefore, 100u);
}

// The player's volumes: the output volume under the in-game master volume, and music and effects
// each under their own share, on sounding voices and on voices started later.
TEST_F(AudioSourceTest, ThePlayersVolumesScaleMusicAndEffectsApart) {
    AudioSource& music = MakeSource("Music", test::SineClip("music", 220, 1.0), true);
    music.SetKind(AudioSource::Kind::Music);
    music.SetVolume(0.5f);
    AudioSource& horn = MakeSource("Horn", test::SineClip("horn", 330, 1.0), true);
    // The kind's share is set before Play, so the voice starts at the product, 0.5 × 0.5 = 0.25,
    // with no separate volume operation.
    audio->SetKindVolume(AudioSource::Kind::Music, 0.5f);
    music.Play();
    RunFrames(1);
    EXPECT_EQ(NewOps(), (Ops{"master-volume 1", "play Music/music volume 0.25 pitch 1 loop"}));

    audio->SetOutputVolume(0.8f);
    audio->SetKindVolume(AudioSource::Kind::Music, 1.0f);
    // The horn was never given a kind and still follows this share, starting at 1 × 0.25: Effect
    // is the default. The sounding music voice gets an update instead, to 0.5 × 1.0 = 0.5.
    audio->SetKindVolume(AudioSource::Kind::Effect, 0.25f);
    horn.Play();
    RunFrames(1);
    EXPECT_EQ(NewOps(),
              (Ops{"master-volume 0.8", "volume Music/music 0.5", "play Horn/horn volume 0.25 pitch 1 loop"}));
    audio->SetKindVolume(AudioSource::Kind::Effect, 2.0f);
    EXPECT_EQ(audio->kindVolume(AudioSource::Kind::Effect), 1.0f) << "clamped";
}

TEST_F(AudioSourceTest, VoicesKeepRealTimeWhateverTheTimeScale) {
    struct Case {
        const char* name;
        float pitch;
        float timeScale;
        bool loop;
        int endFrame; // the frame whose audio phase sees the clip end; 0: it never does
    };
    // A half-second clip: 30 frames of 1/60 s at pitch 1.
    const Case cases[] = {
        {"pitch 1", 1.0f, 1.0f, false, 30},      {"paused time", 1.0f, 0.0f, false, 30},
        {"slow motion", 1.0f, 0.25f, false, 30}, {"pitch 0.5 plays twice as long", 0.5f, 1.0f, false, 60},
        {"a loop goes on", 1.0f, 0.0f, true, 0},
    };
    auto clip = test::SineClip("bell", 440, 0.5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Time::SetTimeScale(c.timeScale);
        AudioSource& source = MakeSource("Bell", clip, c.loop);
        source.SetPitch(c.pitch);
        source.Play();
        // The one-shot uses the same clip and follows the source's pitch too, so in the cases
        // without a loop both voices end on the same frame.
        source.PlayOneShot(clip);
        RunFrames(1);
        // For the loop, 120 frames are two seconds, or four lengths of the clip; its one-shot has
        // long ended, which leaves one voice.
        int lastFrame = c.endFrame ? c.endFrame : 120;
        // With the frame above this makes lastFrame - 1 frames, 29 for an end at 30. The two
        // frames further down reach 31, one past the end, by which time the voices must be gone.
        RunFrames(lastFrame - 2);
        EXPECT_TRUE(source.isPlaying()) << "one frame before the end";
        EXPECT_EQ(audio->voiceCount(), c.loop ? 1u : 2u) << "the loop outlives its one-shot";
        RunFrames(2);
        EXPECT_EQ(source.isPlaying(), c.endFrame == 0);
        EXPECT_EQ(audio->voiceCount(), c.loop ? 1u : 0u) << "ended one-shots are reclaimed";
        world().Destroy(source.gameObject());
        // Lets the destruction take effect, so that the next case starts with no voice left over
        // in voiceCount.
        RunFrames(1);
        Time::SetTimeScale(1.0f);
    }
}

TEST_F(AudioSourceTest, PlayRestartsAndANewClipStopsTheOldOne) {
    auto slow = test::SineClip("slow", 100, 1.0);
    auto fast = test::SineClip("fast", 200, 1.0);
    AudioSource& train = MakeSource("Train", slow, true);
    train.Play();
    RunFrames(1);
    // Play on a playing source starts the clip again from a new voice, so one frame carries a stop
    // followed by a play.
    train.Play();
    RunFrames(1);
    EXPECT_EQ(NewOps(), (Ops{"master-volume 1", "play Train/slow volume 1 pitch 1 loop", "stop Train/slow",
                             "play Train/slow volume 1 pitch 1 loop"}));

    train.SetClip(fast);
    EXPECT_FALSE(train.isPlaying()) << "a new clip waits for Play";
    // The stop was already visible through isPlaying; this frame only carries it to the backend,
    // and no play for the new clip comes with it.
    RunFrames(1);
    EXPECT_EQ(NewOps(), (Ops{"stop Train/slow"}));
    // Set while nothing sounds, the pitch makes no operation of its own and travels with the play
    // as "pitch 0.2".
    train.SetPitch(0.2f);
    train.Play();
    // Were the same clip treated as a new one, this call would cancel the Play just requested.
    train.SetClip(fast);
    RunFrames(1);
    EXPECT_EQ(NewOps(), (Ops{"play Train/fast volume 1 pitch 0.2 loop"})) << "the same clip again changes nothing";
    EXPECT_EQ(audio->voiceCount(), 1u);
}

// A paused source holds its clip and its one-shots where they are: held for longer than the
// one-shot lasts, neither ends; let go, each plays out only what was left of it.
TEST_F(AudioSourceTest, PauseHoldsEveryVoiceWhereItIsUntilUnPause) {
    auto loop = test::SineClip("engine", 100, 1.0);
    auto bell = test::SineClip("bell", 440, 0.5); // 30 frames of 1/60 s
    AudioSource& train = MakeSource("Train", loop, true);
    train.Play();
    train.PlayOneShot(bell);
    // The bell has played about 10 of its 30 frames when the pause comes, so about 20 remain.
    RunFrames(10);
    // Dropped on purpose, so that the next comparison begins with the pause.
    NewOps();
    train.Pause();
    RunFrames(1);
    EXPECT_EQ(NewOps(), (Ops{"pause Train/engine", "pause Train/bell"}));
    // Twice the bell's whole length: if time still ran for held voices, it would have ended here.
    RunFrames(60);
    EXPECT_TRUE(train.isPlaying());
    EXPECT_TRUE(train.isPaused());
    EXPECT_EQ(audio->voiceCount(), 2u) << "a held one-shot is not reclaimed";
    EXPECT_EQ(NewOps(), Ops{}) << "nothing ends while held";

    train.UnPause();
    RunFrames(1);
    EXPECT_EQ(NewOps(), (Ops{"resume Train/engine", "resume Train/bell"}));
    // Counting the frame that carried the resume, this is 16 frames since the release, short of
    // the 20 or so left; the next ten make 26 and pass the end.
    RunFrames(15);
    EXPECT_EQ(NewOps(), Ops{}) << "about 20 frames of the bell were left";
    RunFrames(10);
    EXPECT_EQ(NewOps(), (Ops{"end Train/bell"}));
    EXPECT_EQ(audio->voiceCount(), 1u);

    train.Pause();
    // Both calls fall between two frames, so the pause never reaches the backend: what goes out is
    // the stop of the held voice and a fresh play.
    train.Play();
    EXPECT_FALSE(train.isPaused()) << "Play ends the hold";
    RunFrames(1);
    EXPECT_EQ(NewOps(), (Ops{"stop Train/engine", "play Train/engine volume 1 pitch 1 loop"}));
}

TEST_F(AudioSourceTest, DisabledSourcesAndMissingClipsPlayNothing) {
    auto clip = test::SineClip("jingle", 440, 1.0);
    AudioSource& disabled = MakeSource("Disabled", clip, false);
    disabled.SetEnabled(false);
    AudioSource& inactive = MakeSource("Inactive", clip, false);
    inactive.gameObject().SetActive(false);
    AudioSource& empty = MakeSource("Empty", nullptr, false);
    for (AudioSource* source : {&disabled, &inactive, &empty}) {
        source->Play();
        // The source without a clip gets a null one-shot as well, so neither of its requests has
        // anything to play. All three sources refuse at the call itself, before any frame runs.
        source->PlayOneShot(source == &empty ? nullptr : clip);
        EXPECT_FALSE(source->isPlaying()) << source->gameObject().name();
    }
    RunFrames(1);
    EXPECT_EQ(NewOps(), (Ops{"master-volume 1"}));
    EXPECT_EQ(audio->voiceCount(), 0u);
}

TEST_F(AudioSourceTest, WithoutAnAudioDeviceTheGameRunsOnTheNullBackendWithOneLogLine) {
    // Log lines enter the trace only while this is on; holding it to the one call makes the count
    // of exactly one line meaningful.
    Log::SetTraceLog(true);
    std::unique_ptr<AudioBackend> backend = OpenAudioBackend(AudioBackendKind::Device, "no such output device");
    Log::SetTraceLog(false);
    EXPECT_EQ(backend->name(), "null");
    std::vector<std::string> logs = TraceOf("log");
    ASSERT_EQ(logs.size(), 1u);
    // The trace stores the message with its quotes escaped, so the text searched for contains a
    // backslash before each quote.
    EXPECT_NE(
        logs[0].find("[audio] warning: the audio output device \\\"no such output device\\\" could not be opened"),
        std::string::npos)
        << logs[0];
}

TEST(AudioClipTest, FloatSamplesBecomeClipped16BitPcm) {
    const std::vector<float> in = {0.0f, 0.5f, 1.0f, -1.0f, 2.0f, -3.0f, std::numeric_limits<float>::quiet_NaN()};
    AudioClip clip("test", 8000, in);
    // Samples are scaled by 32767 and rounded, so 0.5 gives 16383.5 and then 16384. Values beyond
    // ±1 are clamped first, which makes the lowest result -32767 and not -32768, and NaN becomes
    // 0.
    EXPECT_EQ(clip.samples(), (std::vector<std::int16_t>{0, 16384, 32767, -32767, 32767, -32767, 0}));
    EXPECT_DOUBLE_EQ(AudioClip("second", 8000, std::vector<std::int16_t>(4000)).length(), 0.5);
    // Equal samples and rate do not make two clips the same: each has its own id.
    EXPECT_NE(clip.id(), AudioClip("other", 8000, in).id());
}

class LazyAudioClipTest : public test::EngineFixture {};

// A lazy clip states its length at once and synthesises on the first read only; a synthesiser
// that makes the wrong length is logged and the clip keeps the length it stated, so a headless
// run (which only times clips) and a real device agree on when a sound ends.
TEST_F(LazyAudioClipTest, SynthesisesOnceOnTheFirstReadAndKeepsItsStatedLength) {
    struct Case {
        // Number of samples the synthesiser returns, against the 4 the clip states. Two are padded
        // with zeros to 4, six are cut to 4, and both mismatches are logged.
        std::size_t made;
        std::vector<std::int16_t> expected;
        bool logged;
    };
    for (const Case& c : {Case{4, {16384, 16384, 16384, 16384}, false}, Case{2, {16384, 16384, 0, 0}, true},
                          Case{6, {16384, 16384, 16384, 16384}, true}}) {
        SCOPED_TRACE(c.made);
        int calls = 0;
        AudioClip clip("lazy", 8000, 4, [&calls, &c] {
            ++calls;
            return std::vector<float>(c.made, 0.5f);
        });
        EXPECT_EQ(clip.sampleCount(), 4u);
        // 4 samples / 8000 per second = 0.0005 s, worked out from the stated count; the zero calls
        // below prove that nothing was synthesised for it.
        EXPECT_DOUBLE_EQ(clip.length(), 0.0005);
        EXPECT_EQ(calls, 0);
        Log::SetTraceLog(true);
        EXPECT_EQ(clip.samples(), c.expected);
        // The second read must come from the stored samples: the call count stays at 1 and a
        // mismatch is not logged again.
        EXPECT_EQ(clip.samples(), c.expected);
        Log::SetTraceLog(false);
        EXPECT_EQ(calls, 1);
        std::vector<std::string> logs = TraceOf("log");
        ASSERT_EQ(logs.size(), c.logged ? 1u : 0u);
        if (c.logged) {
            EXPECT_NE(logs[0].find("[audio] error: clip \\\"lazy\\\" was synthesised with " + std::to_string(c.made) +
                                   " samples in place of 4"),
                      std::string::npos)
                << logs[0];
        }
        // TraceOf would otherwise still return this case's log line and upset the next case's
        // count.
        traceLines.clear();
    }
}

} // namespace
} // namespace cr
