/*
 * Drives the sound controller inside a running engine and checks it against two records: the
 * `sound` trace events, which name the controller operation that ran, and the null backend's
 * operation log, which shows what the voices then did. A test starts the scene, calls the
 * controller, runs frames so that the audio phase can reach the backend, and compares only what is
 * new since the last look. Two cursors in the fixture keep that place, so the tests drain the
 * records before the part they care about. The preference store, the master volume and
 * GamePlayManager's static flags are shared state that outlives a single call.
 */
#include "services/SoundController.h"

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/prefs/Preferences.h"
#include "play/GamePlayManager.h"
#include "services/SoundBank.h"
#include "support/EngineFixture.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using cr::NullAudioBackend;

// A running scene "Sounds" whose object "SoundController" carries the controller, on the null
// audio backend, with a memory preference store and the engine-sound flags back at their start.
class SoundControllerTest : public cr::test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine->AddSystem(cr::MakeAudioSystem(cr::AudioBackendKind::Null));
        // The cast is unchecked and holds only because the line above chose the Null kind.
        // Recording is switched on before a scene starts, so the sounds of the first frame are in
        // the log too.
        static_cast<NullAudioBackend&>(cr::AudioSystem::Current()->backend()).SetKeepsRecord(true);
        cr::Preferences::Install(std::make_unique<cr::MemoryPreferenceStore>());
        // This only registers the recipe. The scene is built when it is started or loaded, which
        // leaves a test time to set preferences that the controller reads at its start.
        cr::SceneRegistry::Register("Sounds", 0, [](cr::Scene& scene) {
            scene.CreateObject("SoundController").AddComponent<SoundController>();
        });
    }
    // The reverse of SetUp: the base fixture goes first, while the store is still installed for
    // whatever reads preferences on the way down.
    void TearDown() override {
        EngineFixture::TearDown();
        cr::Preferences::Uninstall();
    }
    // Uses EXPECT because gtest's ASSERT macros return without a value, which a function returning
    // a reference does not allow. The reference is good only while this scene is loaded, as
    // another load brings another instance.
    SoundController& Start() {
        EXPECT_TRUE(engine->Start("Sounds"));
        SoundController* sound = SoundController::Instance.Get();
        EXPECT_NE(sound, nullptr);
        return *sound;
    }
    const NullAudioBackend& backend() {
        return static_cast<const NullAudioBackend&>(cr::AudioSystem::Current()->backend());
    }
    // The `op` of every `sound` trace event since the last call.
    std::vector<std::string> NewSoundOps() {
        std::vector<std::string> ops;
        const std::vector<std::string> lines = TraceOf("sound");
        // The member itself is the loop counter, so it ends at the size of the list and the next
        // call starts there. With 3 lines read and 2 added since, the next call returns just those
        // 2.
        for (; seenSound_ < lines.size(); ++seenSound_) {
            const std::string& line = lines[seenSound_];
            // 6 is the length of `"op":"`, so `start` is the first character of the value and the
            // next quote ends it: `"op":"PlayBG"` gives PlayBG.
            const std::size_t start = line.find("\"op\":\"") + 6;
            ops.push_back(line.substr(start, line.find('"', start) - start));
        }
        return ops;
    }
    // Backend operations of the given kind since the last call, as "clip@pitch".
    std::vector<std::string> NewPlays(NullAudioBackend::Operation::Kind kind) {
        std::vector<std::string> plays;
        const auto& ops = backend().operations();
        // The cursor also moves past operations of other kinds, so they are used up as well: after
        // a call for Play, a Stop logged before it can no longer be found by a call for Stop.
        for (; seenOps_ < ops.size(); ++seenOps_) {
            if (ops[seenOps_].kind == kind) {
                char pitch[16];
                std::snprintf(pitch, sizeof pitch, "%.1f", ops[seenOps_].pitch);
                plays.push_back(ops[seenOps_].clip + "@" + pitch);
            }
        }
        return plays;
    }

private:
    std::size_t seenSound_ = 0;
    // One cursor for every kind of operation, not one per kind.
    std::size_t seenOps_ = 0;
};

// Going up, the fast loop starts at 50; going down, the slow loop returns at 49. The gap between
// the two keeps a speed that hovers around the limit from switching loops back and forth.
TEST_F(SoundControllerTest, EngineLoopFollowsTheSpeedFromCrowdToSlowToFastToIdle) {
    SoundController& sound = Start();
    sound.playTrainCrowd();
    RunFrames(1);
    // Drops the operations of the scene start and of the crowd, so the first step is compared with
    // an empty list.
    NewSoundOps();
    EXPECT_EQ(NewPlays(NullAudioBackend::Operation::Kind::Play),
              (std::vector<std::string>{"Music@1.0", "TrainCrowd@1.0"}));

    struct Step {
        float speed;
        const char* op;    // the loop operation this speed starts, or "" for none
        const char* heard; // the train voice started in the next audio phase, "clip@pitch"
    };
    // The steps are one sequence and cannot be reordered, since the answer to a speed depends on
    // the loop already running: 0 starts nothing at first, starts the idle loop after a ride, and
    // starts nothing when repeated.
    const std::vector<Step> steps{
        {0, "", ""},                            // standing at the start: the crowd plays on
        {0.5f, "", ""},                         // below 1 changes nothing
        {1, "TrainSlowSound", "TrainSlow@1.0"}, // first move
        {30, "", ""},
        {49.5f, "", ""}, // between 49 and 50 keeps the slow loop
        {50, "TrainFastSound", "TrainSpeed@1.0"},
        {80, "", ""},
        {49, "TrainSlowSound", "TrainSlow@1.0"}, // slowing down
        {0.5f, "", ""},
        {0, "playTrainidle", "Trainidle@0.2"}, // stands: idle at pitch 0.2, once
        {0, "", ""},
        {1, "TrainSlowSound", "TrainSlow@1.0"},
    };
    for (const Step& step : steps) {
        SoundController::ApplyEngineLoopRule(step.speed);
        RunFrames(1);
        // An empty text becomes an empty list, so a step that should be silent fails if anything
        // at all starts.
        const std::vector<std::string> expectedOp =
            *step.op ? std::vector<std::string>{step.op} : std::vector<std::string>{};
        const std::vector<std::string> expectedPlay =
            *step.heard ? std::vector<std::string>{step.heard} : std::vector<std::string>{};
        EXPECT_EQ(NewSoundOps(), expectedOp) << "speed " << step.speed;
        EXPECT_EQ(NewPlays(NullAudioBackend::Operation::Kind::Play), expectedPlay) << "speed " << step.speed;
    }
}

// Braking from 60 leaves goingSpeed true and clears goingSlow. So 60 and 50 must not start the
// fast loop again under the squeal, while 49 can still start the slow loop and 0 the idle one.
TEST_F(SoundControllerTest, BrakeKeepsTheFastLoopOffThenSlowAndIdleFollowTheStop) {
    SoundController& sound = Start();
    SoundController::ApplyEngineLoopRule(60);
    EXPECT_TRUE(GamePlayManager::goingSpeed);

    sound.PlayBreakSound();
    EXPECT_FALSE(GamePlayManager::goingSlow);
    EXPECT_TRUE(GamePlayManager::goingSpeed);
    EXPECT_TRUE(GamePlayManager::crowdSnd);
    RunFrames(1);
    // Both records are drained so that the brake's own start is not counted in the steps below.
    NewSoundOps();
    NewPlays(NullAudioBackend::Operation::Kind::Play);

    const std::vector<std::pair<float, const char*>> steps{
        {60, ""}, {50, ""}, {49, "TrainSlowSound"}, {10, ""}, {0, "playTrainidle"}};
    for (const auto& [speed, op] : steps) {
        // No frame runs between these steps: the trace event is written during the call itself,
        // while the backend hears of it only in an audio phase.
        SoundController::ApplyEngineLoopRule(speed);
        const std::vector<std::string> expected = *op ? std::vector<std::string>{op} : std::vector<std::string>{};
        EXPECT_EQ(NewSoundOps(), expected) << "speed " << speed;
    }
    RunFrames(1);
    // The slow loop asked for at 49 was replaced by the idle loop before an audio phase came, so
    // the idle loop is the only one to reach the backend.
    EXPECT_EQ(NewPlays(NullAudioBackend::Operation::Kind::Play), (std::vector<std::string>{"Trainidle@0.2"}));
    sound.StopBreakSound();
    RunFrames(1);
    EXPECT_EQ(NewPlays(NullAudioBackend::Operation::Kind::Stop), (std::vector<std::string>{"BrakeSqueal@1.0"}));
}

TEST_F(SoundControllerTest, MuteIsReadFromAndToggledInTheStoreAndAppliedToTheMasterVolume) {
    struct Case {
        std::optional<int> stored; // "CheckForSounds" before the scene starts; nullopt: missing
        float volumeAtStart;
        int storedAfterPress;
        float volumeAfterPress;
    };
    const std::vector<Case> cases{
        {std::nullopt, 1.0f, 1, 0.0f}, // fresh installation: sound on, first press mutes
        {0, 1.0f, 1, 0.0f},
        {1, 0.0f, 0, 1.0f},
        {2, 1.0f, 1, 0.0f}, // anything but 1 is sound on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "missing");
        // A new store for each case, installed before the start because the setting is read while
        // the scene starts.
        cr::Preferences::Install(std::make_unique<cr::MemoryPreferenceStore>());
        if (c.stored) {
            cr::Preferences::Store().SetInt("CheckForSounds", *c.stored);
        }
        // 0.5 is a volume no case expects, so a start that fails to set the volume shows up.
        cr::AudioListener::SetVolume(0.5f);
        SoundController& sound = Start();
        EXPECT_EQ(cr::AudioListener::volume(), c.volumeAtStart);

        sound.ChangeSoundState();
        EXPECT_EQ(cr::Preferences::Store().GetInt("CheckForSounds"), c.storedAfterPress);
        EXPECT_EQ(cr::AudioListener::volume(), c.volumeAfterPress);
        // The master volume reaches the backend in the audio phase, so a frame must pass before
        // the log is searched.
        RunFrames(1);
        const auto& ops = backend().operations();
        ASSERT_FALSE(ops.empty());
        // Searched from the back, because the log also holds the master volume set at the start
        // and the last one is what counts.
        const auto lastMaster = std::find_if(ops.rbegin(), ops.rend(), [](const NullAudioBackend::Operation& op) {
            return op.kind == NullAudioBackend::Operation::Kind::MasterVolume;
        });
        ASSERT_NE(lastMaster, ops.rend());
        EXPECT_EQ(lastMaster->value, c.volumeAfterPress);

        // The second press undoes the first in effect, not in the stored number: a stored 2
        // becomes 1 and then 0, with volumes 1, 0 and 1.
        sound.ChangeSoundState();
        EXPECT_EQ(cr::Preferences::Store().GetInt("CheckForSounds"), c.storedAfterPress == 1 ? 0 : 1);
        EXPECT_EQ(cr::AudioListener::volume(), c.volumeAfterPress == 0 ? 1.0f : 0.0f);
    }
}

TEST_F(SoundControllerTest, EachOperationTracesItsNameAndPlaysOnItsOwnVoice) {
    SoundController& sound = Start();
    RunFrames(1);
    // The scene start makes these two operations by itself; reading them here also clears them
    // away before the table.
    EXPECT_EQ(NewSoundOps(), (std::vector<std::string>{"CheckForSoundEnable", "PlayBG"}));
    NewPlays(NullAudioBackend::Operation::Kind::Play);

    using Kind = NullAudioBackend::Operation::Kind;
    struct Case {
        const char* op;
        std::function<void(SoundController&)> call;
        Kind kind;
        std::vector<std::string> heard;
    };
    // The order matters in one place: StopHorn follows StartHorn, so there is a sounding horn to
    // stop.
    const std::vector<Case> cases{
        {"OnButtonClick", [](SoundController& s) { s.OnButtonClick(); }, Kind::OneShot, {"ButtonClick@1.0"}},
        {"OnButtonClick2", [](SoundController& s) { s.OnButtonClick2(); }, Kind::OneShot, {"ButtonClick2@1.0"}},
        {"StartHorn", [](SoundController& s) { s.StartHorn(); }, Kind::Play, {"Horn@1.0"}},
        {"StopHorn", [](SoundController& s) { s.StopHorn(); }, Kind::Stop, {"Horn@1.0"}},
        {"PlayBreakSound", [](SoundController& s) { s.PlayBreakSound(); }, Kind::Play, {"BrakeSqueal@1.0"}},
        {"PlayLevelFailed", [](SoundController& s) { s.PlayLevelFailed(); }, Kind::OneShot, {"LevelFailed@1.0"}},
        {"PlayLevelComplete", [](SoundController& s) { s.PlayLevelComplete(); }, Kind::OneShot, {"LevelCompleted@1.0"}},
        {"TrainFastSound", [](SoundController& s) { s.TrainFastSound(); }, Kind::Play, {"TrainSpeed@1.0"}},
    };
    for (const Case& c : cases) {
        c.call(sound);
        RunFrames(1);
        EXPECT_EQ(NewSoundOps(), std::vector<std::string>{c.op});
        EXPECT_EQ(NewPlays(c.kind), c.heard) << c.op;
    }

    // Clicks overlap: two presses in one frame give two voices at once.
    sound.OnButtonClick();
    sound.OnButtonClick();
    RunFrames(1);
    EXPECT_EQ(NewPlays(Kind::OneShot), (std::vector<std::string>{"ButtonClick@1.0", "ButtonClick@1.0"}));

    // A held horn sounds until it is released, however long.
    sound.StartHorn();
    RunFrames(600);
    const std::vector<std::string> ended = NewPlays(Kind::End);
    // Only the horn is counted, as short clips such as the clicks above may well end during these
    // 600 frames.
    EXPECT_EQ(std::count(ended.begin(), ended.end(), "Horn@1.0"), 0) << "10 s of horn";
    EXPECT_TRUE(sound._HornSource->isPlaying());
    sound.StopHorn();
    RunFrames(1);
    EXPECT_EQ(NewPlays(Kind::Stop), (std::vector<std::string>{"Horn@1.0"}));
}

// A held world (time scale 0) pauses the train's loop, and only it: the music and a horn held
// by the player sound on. The loop goes on when the world runs again.
TEST_F(SoundControllerTest, TheTrainLoopPausesWhileTheWorldIsHeldAndNothingElseDoes) {
    using Kind = NullAudioBackend::Operation::Kind;
    SoundController& sound = Start();
    sound.TrainSlowSound();
    sound.StartHorn();
    RunFrames(2);
    // The result is dropped on purpose; the call moves the cursor up to the moment before the
    // hold.
    NewPlays(Kind::Pause);
    cr::Time::SetTimeScale(0);
    RunFrames(30);
    // One entry for 30 held frames: the pause is sent once, when the hold begins, and not again in
    // each frame.
    EXPECT_EQ(NewPlays(Kind::Pause), (std::vector<std::string>{"TrainSlow@1.0"}));
    EXPECT_TRUE(sound._HornSource->isPlaying() && !sound._HornSource->isPaused());
    EXPECT_FALSE(sound._BGSource->isPaused());
    cr::Time::SetTimeScale(1);
    RunFrames(2);
    EXPECT_EQ(NewPlays(Kind::Resume), (std::vector<std::string>{"TrainSlow@1.0"}));
    EXPECT_FALSE(sound._TrainSource->isPaused());
}

TEST_F(SoundControllerTest, EachSceneHasItsOwnInstance) {
    Start();
    // Kept only to compare addresses; it must not be dereferenced once the next scene has loaded.
    const SoundController* first = SoundController::Instance.Get();
    ASSERT_TRUE(cr::SceneManager::LoadScene("Sounds"));
    RunFrames(1);
    EXPECT_NE(SoundController::Instance.Get(), nullptr);
    EXPECT_NE(SoundController::Instance.Get(), first);

    cr::SceneRegistry::Register("Silent", 1, [](cr::Scene&) {});
    ASSERT_TRUE(cr::SceneManager::LoadScene("Silent"));
    // A scene without a controller must leave Instance null rather than pointing at the one that
    // went with the old scene.
    RunFrames(1);
    EXPECT_EQ(SoundController::Instance.Get(), nullptr);
}

TEST_F(SoundControllerTest, LoopsAreWholeAndOneShotsShort) {
    const SoundBank& bank = SoundBank::Get();
    for (const auto& clip :
         {bank.trainCrowd, bank.trainSlow, bank.trainFast, bank.trainIdle, bank.music, bank.horn, bank.brake}) {
        EXPECT_GE(clip->length(), 1.0) << clip->name();
    }
    for (const auto& clip : {bank.buttonClick, bank.buttonClick2}) {
        EXPECT_LT(clip->length(), 0.1) << clip->name();
        // A last sample of 0 means the wave is back at rest when the voice ends; a jump from
        // another value would be heard as a click.
        EXPECT_EQ(clip->samples().back(), 0) << clip->name() << " ends in silence";
    }
    for (const auto& clip : {bank.levelCompleted, bank.levelFailed}) {
        EXPECT_GT(clip->length(), 0.5) << clip->name();
        EXPECT_EQ(clip->samples().back(), 0) << clip->name() << " ends in silence";
    }
}

} // namespace
