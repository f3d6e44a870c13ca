#pragma once
#include "content/StateAutomation.h"
#include "content/trains/TrainCatalogue.h"
#include "platform/app/InputScriptCommands.h"
#include "platform/app/Script.h"
#include "platform/app/ScriptRunner.h"
#include "platform/render/Camera.h"
#include "support/LevelInPlayFixture.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace cr::test {

// Level 2 in play (LevelInPlayFixture) with the catalogue's train GetParam() (1 … 20) and the
// automation interface: scripts click, slide and wait on conditions exactly as a player's
// fingers and the command line's scripts do. The drawn camera is "MainCamera".
class ScriptedLevelFixture : public LevelInPlayFixture, public ::testing::WithParamInterface<std::int32_t> {
public:
    // Names a test case by its train: "Train1" …
    static std::string TrainName(const ::testing::TestParamInfo<std::int32_t>& info) {
        return "Train" + std::to_string(info.param);
    }

protected:
    void SetUp() override {
        trainIndex = GetParam() - 1;
        LevelInPlayFixture::SetUp();
        ScriptCommands::RegisterCoreCommands();
        RegisterInputScriptCommands();
        RegisterStateAutomation();
        GameObject* cameraObject = world().Find("MainCamera");
        ASSERT_NE(cameraObject, nullptr);
        camera = cameraObject->GetComponent<Camera>();
        ASSERT_NE(camera, nullptr);
        train = &TrainCatalogue::At(GetParam() - 1);
    }
    // Plays a script to its end (at most `frames` frames); it must not fail.
    void Play(const std::string& source, int frames = 600) {
        std::vector<std::string> errors;
        Script script = ParseScript(source, "test.script", errors);
        ASSERT_TRUE(errors.empty()) << errors.front();
        auto runner = std::make_unique<ScriptRunner>(std::move(script));
        ScriptRunner* playing = runner.get();
        engine->AddSystem(std::move(runner));
        for (int frame = 0; frame < frames && !playing->finished(); ++frame) {
            RunFrames(1);
        }
        ASSERT_TRUE(playing->finished());
        ASSERT_FALSE(playing->failed()) << playing->failure();
    }
    // Presses the camera button once and waits for the view `mode` (an e_CAMERA_MODE member),
    // then lets it settle for a second.
    void ChooseView(const char* mode) {
        Play(std::string("click CameraButton\nwait-until camera=") + mode + " timeout 2\nwait 1\n");
    }

    Camera* camera = nullptr;
    const TrainTemplate* train = nullptr;
};

} // namespace cr::test
