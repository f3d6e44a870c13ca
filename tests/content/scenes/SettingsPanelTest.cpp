#include "content/scenes/SettingsPanelBuilder.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneRegistry.h"
#include "platform/core/Settings.h"
#include "platform/input/KeyBindings.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "services/SettingsPanelHandler.h"
#include "support/EngineFixture.h"
#include "support/RunCabRide.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace cr::test {
namespace {

// The trace lines of a run whose event is `ev`, in order.
std::vector<std::string> TraceLinesOf(const std::string& trace, const std::string& ev) {
    std::vector<std::string> found;
    std::istringstream lines(trace);
    for (std::string line; std::getline(lines, line);) {
        if (line.find("\"ev\":\"" + ev + "\"") != std::string::npos) {
            found.push_back(line);
        }
    }
    return found;
}

// The player opens the settings screen from the pause panel, turns the master and music volumes
// down and moves the horn from "h" to "b", then quits. The next run with the same settings file
// starts at those volumes, and "b" sounds the horn where "h" no longer does.
TEST(SettingsPanelRunTest, VolumeAndHornKeyChosenOnTheScreenHoldAfterARestart) {
    TempDir dir;
    const std::string settings = dir.Write("settings.toml", "");
    const std::string first = dir.Write("first.script", R"S(wait-until state=GamePlay timeout 10
click PauseButton
wait-until state=Pause timeout 5
expect hidden:SettingsPanel
click Settings
wait 0.1
expect visible:SettingsPanel
expect setting:audio.master_volume=1
slide MasterVolume 0.4
up MasterVolume
wait 0.1
expect setting:audio.master_volume=0.4
expect setting:audio.master_volume<0.41
slide MusicVolume 0.5
up MusicVolume
click Key_horn
wait 0.1
expect "text:SettingsMessage=Press a key for Horn… (Escape cancels)"
key b down
key b up
wait 0.1
expect setting:keys.horn=b
expect "text:SettingsMessage=Horn is now b"
click Key_brake
wait 0.1
key escape down
key escape up
wait 0.1
expect "text:SettingsMessage=Nothing changed"
expect visible:SettingsPanel
click Back
wait 0.1
expect hidden:SettingsPanel
expect state=Pause
)S");
    RunResult run =
        RunCabRide({"--headless", "--level", "2", "--prefs", ":memory:", "--settings", settings, "--script", first});
    ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;
    const std::string saved = ReadFile(settings);
    EXPECT_NE(saved.find("master_volume = 0.4"), std::string::npos) << saved;
    EXPECT_NE(saved.find("horn = \"b\""), std::string::npos) << saved;
    EXPECT_EQ(saved.find("brake"), std::string::npos) << "the cancelled choice wrote nothing: " << saved;

    const std::string trace = dir.path() + "/second.trace";
    const std::string second = dir.Write("second.script", R"S(wait-until state=GamePlay timeout 10
expect setting:audio.master_volume=0.4
expect setting:keys.horn=b
key h down
wait 0.3
key h up
wait 0.3
dump state
key b down
wait 0.3
key b up
wait 0.3
)S");
    run = RunCabRide({"--headless", "--level", "2", "--prefs", ":memory:", "--settings", settings, "--trace", trace,
                      "--script", second});
    ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;
    const std::string lines = ReadFile(trace);
    // The sound is made at the chosen volume from the start.
    const std::vector<std::string> audio = TraceLinesOf(lines, "audio");
    ASSERT_FALSE(audio.empty());
    bool masterAtChoice = false;
    for (const std::string& line : audio) {
        masterAtChoice = masterAtChoice || (line.find("\"op\":\"master-volume\"") != std::string::npos &&
                                            line.find("\"value\":0.4") != std::string::npos);
    }
    EXPECT_TRUE(masterAtChoice) << audio.front();
    // The music plays at its own share: half of its usual 0.5.
    bool musicAtChoice = false;
    for (const std::string& line : audio) {
        musicAtChoice = musicAtChoice || (line.find("\"op\":\"play\"") != std::string::npos &&
                                          line.find("\"clip\":\"Music\",\"volume\":0.25,") != std::string::npos);
    }
    EXPECT_TRUE(musicAtChoice) << audio.front();
    // "h" (pressed before the state dump) sounds nothing; "b" starts the horn.
    const std::size_t dump = lines.find("\"ev\":\"state-dump\"");
    ASSERT_NE(dump, std::string::npos);
    const std::size_t horn = lines.find("\"op\":\"StartHorn\"");
    ASSERT_NE(horn, std::string::npos) << "b sounds the horn";
    EXPECT_GT(horn, dump) << "h no longer sounds it";
}

// A screen over a scene of its own, its settings those of the game.
class SettingsPanelTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        saved = Settings::Current();
        std::vector<std::string> errors;
        ASSERT_TRUE(
            Settings::Current().Load(std::string(CAB_RIDE_DATA_DIR) + "/settings/defaults.toml", std::nullopt, errors));
        KeyBindings::Load(Settings::Current());
        SceneRegistry::Register("Screen", 0, [](Scene&) {});
        ASSERT_TRUE(engine->Start("Screen"));
        GameObject& layer = SettingsPanelBuilder::Build(world().scenes().activeScene(), nullptr);
        handler = layer.GetComponent<SettingsPanelHandler>();
        ASSERT_NE(handler, nullptr);
    }
    void TearDown() override {
        EngineFixture::TearDown(); // the screen goes (and saves) before the game's settings come back
        Settings::Current() = saved;
        KeyBindings::ResetToDefaults();
    }

    Settings saved;
    SettingsPanelHandler* handler = nullptr;
    TempDir dir;
};

TEST_F(SettingsPanelTest, ASettingThatCannotBeSavedIsSaidOnTheScreen) {
    dir.Write("plain", "");
    Settings::Current().SetUserFile(dir.path() + "/plain/settings.toml"); // a file stands where the folder goes
    handler->Open();
    RunFrames(1);
    handler->OnClick("Captions");
    EXPECT_TRUE(Settings::Current().GetBool("interface.captions", false)) << "applied even when it cannot be kept";
    EXPECT_EQ(handler->_Captions.Get()->text(), "Captions: On");
    handler->Close();
    EXPECT_EQ(handler->_Message.Get()->text().rfind(
                  "The settings could not be saved: cannot write " + dir.path() + "/plain/settings.toml", 0),
              0u)
        << handler->_Message.Get()->text();
}

TEST_F(SettingsPanelTest, AControllerButtonTakenFromAnotherActionIsSwapped) {
    Settings::Current().SetUserFile(dir.path() + "/settings.toml");
    ASSERT_EQ(KeyBindings::ActionOfButton("x"), "horn");
    ASSERT_EQ(KeyBindings::ActionOfButton("y"), "camera");
    handler->Open();
    handler->OnClick("Pad_horn");
    EXPECT_TRUE(KeyBindings::listeningForButton());
    KeyBindings::HearButton("y");
    RunFrames(1);
    EXPECT_FALSE(KeyBindings::listeningForButton());
    EXPECT_EQ(KeyBindings::ActionOfButton("y"), "horn");
    EXPECT_EQ(KeyBindings::ActionOfButton("x"), "camera");
    EXPECT_EQ(Settings::Current().GetString("controller.y", ""), "horn");
    EXPECT_EQ(Settings::Current().GetString("controller.x", ""), "camera");
    EXPECT_EQ(handler->_Message.Get()->text(), "Horn is now on y; Camera moved to x");
}

} // namespace
} // namespace cr::test
