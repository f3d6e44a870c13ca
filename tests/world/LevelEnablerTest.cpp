/*
 * Builds small scenes to check what the level set-up does as a scene starts: it leaves active only
 * the roots named after the played level, resets its static driving values and looks up the
 * interface objects by name. The tests set the globals first and then call StartScene, because the
 * level number is used during the start. Results are read through the static handle
 * LevelEnabler::mee. The static values outlive the engine, so TearDown puts them back.
 */
#include "world/LevelEnabler.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneRegistry.h"
#include "platform/core/World.h"
#include "services/ButtonAnims.h"
#include "state/GlobalVariables.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace cr::test {
namespace {

// A scene built as a gameplay scene is: the level set-up first, then level roots, each with a
// child, listed in levels_all while the scene is still being built.
class LevelSetupTest : public EngineFixture {
protected:
    // A level left at 3, for instance, would carry over into the missing-panel test, which sets no
    // level and lists only "Level1".
    void TearDown() override {
        GlobalVariables::iCurrentLevel = 1;
        GlobalVariables::mCurrentScene = eCURRENT_SCENE::GamePlay;
        LevelEnabler::TrainDirection = 1;
        LevelEnabler::ReverseDone = false;
        LevelEnabler::SharedDone = false;
        Log::SetTraceLog(false);
        EngineFixture::TearDown();
    }

    // Starts a scene with roots named `roots` (in that order) and, when `panels` is set, the
    // interface objects the set-up looks up, each with its panel animator.
    void StartScene(const std::vector<std::string>& roots, bool panels = true) {
        // The lists are captured by value because the registry keeps this builder after the call
        // returns and runs it when the engine starts the scene.
        SceneRegistry::Register("Levels", 0, [roots, panels](Scene& scene) {
            // levels_all is still empty when the component is added, so switching roots off has to
            // wait until the rest of the scene is built.
            LevelEnabler& enabler = scene.CreateObject("LevelEnabler").AddComponent<LevelEnabler>();
            for (const std::string& name : roots) {
                GameObject& root = scene.CreateObject(name);
                // Each root gets a child of the same name, so finding a "Track" by name tells
                // whether some root is active.
                scene.CreateObject("Track").transform().SetParent(&root.transform());
                enabler.levels_all.push_back(root.SelfRef());
            }
            if (panels) {
                for (const char* name :
                     {"LevelComplete", "LevelFailed", "PausePopUp", "ExitCanvas", "RateCanvas", "ShareCanvas"}) {
                    scene.CreateObject(name).AddComponent<ButtonAnims>();
                }
                scene.CreateObject("GamePlayUICanvas");
            }
        });
        ASSERT_TRUE(engine->Start("Levels"));
        RunFrames(1);
    }

    // Goes through the enabler's own list, so the names come in list order and two active roots of
    // the same name are both returned.
    std::vector<std::string> ActiveRoots() {
        std::vector<std::string> active;
        for (const Ref<GameObject>& root : LevelEnabler::mee->levels_all) {
            if (root->activeInHierarchy()) {
                active.push_back(root->name());
            }
        }
        return active;
    }
};

TEST_F(LevelSetupTest, OnlyTheRootNamedAfterThePlayedLevelStaysActive) {
    struct Case {
        std::int32_t level;
        std::vector<std::string> roots;
        std::vector<std::string> active;
    };
    const std::vector<Case> cases = {
        {12, {"Level1", "Level12", "Level2"}, {"Level12"}}, // "Level1" is a prefix, not a match
        {1, {"Level1", "Level12", "Level2"}, {"Level1"}},
        {7, {"Level1", "Level12", "Level2"}, {}}, // no root for the level: all off
        {2, {"Level2", "Level3", "Level2"}, {"Level2", "Level2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        // Each row needs a scene started from nothing. The old engine goes first, then the
        // registry is emptied so that "Levels" can be registered with the new roots, and only then
        // is the next engine made.
        engine.reset();
        SceneRegistry::Clear();
        engine = std::make_unique<Engine>();
        GlobalVariables::iCurrentLevel = c.level;
        StartScene(c.roots);
        ASSERT_TRUE(LevelEnabler::mee);
        EXPECT_EQ(LevelEnabler::mee->LevelName, "Level" + std::to_string(c.level));
        EXPECT_EQ(ActiveRoots(), c.active);
        // The inactive roots' objects cannot be found by name; the played one's can.
        GameObject* track = world().Find("Track");
        // Level 7 matches no root, so the lookup must give null; level 2 keeps both its roots, and
        // finding either one's child is enough.
        EXPECT_EQ(track != nullptr, !c.active.empty());
    }
}

// The statics and the scene marker are first set to the opposite of what is expected, so the
// checks pass only if starting the scene resets them.
TEST_F(LevelSetupTest, CreationResetsTheSharedDrivingValuesAndStartLooksUpThePanels) {
    LevelEnabler::TrainDirection = -1;
    LevelEnabler::ReverseDone = true;
    LevelEnabler::SharedDone = true;
    GlobalVariables::mCurrentScene = eCURRENT_SCENE::Menu;
    GlobalVariables::iCurrentLevel = 3;
    StartScene({"Level3"});

    EXPECT_EQ(LevelEnabler::TrainDirection, 1);
    EXPECT_FALSE(LevelEnabler::ReverseDone);
    EXPECT_FALSE(LevelEnabler::SharedDone);
    LevelEnabler& enabler = *LevelEnabler::mee;
    EXPECT_EQ(&enabler.gameObject(), world().Find("LevelEnabler"));
    EXPECT_EQ(GlobalVariables::mCurrentScene, eCURRENT_SCENE::GamePlay);
    // Pairs each object's name with the address of the field meant to hold it. The loop can then
    // check that the handle points at the animator on that very object, not merely that it is set.
    const std::vector<std::pair<const char*, const Ref<ButtonAnims>*>> panels = {
        {"LevelComplete", &enabler._LevelComplete},
        {"LevelFailed", &enabler._LevelFailed},
        {"PausePopUp", &enabler._Pause},
        {"ExitCanvas", &enabler._ExitPopUp},
        {"RateCanvas", &enabler._RatePopUp},
        {"ShareCanvas", &enabler._SharePopUp}};
    for (const auto& [name, field] : panels) {
        ASSERT_TRUE(*field) << name;
        EXPECT_EQ(&(*field)->gameObject(), world().Find(name)) << name;
    }
    ASSERT_TRUE(enabler._GamePlayUI);
    EXPECT_EQ(enabler._GamePlayUI->name(), "GamePlayUICanvas");

    // The scene goes: the instance handle reads null, the shared values stay for the next level.
    LevelEnabler::TrainDirection = -1;
    world().Destroy(enabler.gameObject());
    // A frame is run after Destroy, so the check holds whether objects go at once or at the end of
    // a frame.
    RunFrames(1);
    EXPECT_FALSE(LevelEnabler::mee);
    EXPECT_EQ(LevelEnabler::TrainDirection, -1);
}

TEST_F(LevelSetupTest, EachMissingInterfaceObjectIsReportedOnceByName) {
    // Tracing is switched on before the start because that is when the lookups fail and report.
    Log::SetTraceLog(true);
    StartScene({"Level1"}, false);
    LevelEnabler& enabler = *LevelEnabler::mee;
    EXPECT_FALSE(enabler._LevelComplete);
    EXPECT_FALSE(enabler._GamePlayUI);
    std::vector<std::string> errors = TraceOf("log");
    for (const char* name : {"LevelComplete", "LevelFailed", "GamePlayUICanvas", "PausePopUp", "ExitCanvas",
                             "RateCanvas", "ShareCanvas"}) {
        // The trace keeps the name inside escaped quotes, so the backslashes are part of the text
        // searched for. Including the quotes keeps a name from matching inside a longer one.
        const std::string quoted = std::string("\\\"") + name + "\\\"";
        long count = 0;
        for (const std::string& line : errors) {
            // Adds 1 for a line that holds both the error mark and the name. Expecting exactly 1
            // catches a silent miss as well as a repeated report.
            count += line.find("[level] error") != std::string::npos && line.find(quoted) != std::string::npos;
        }
        EXPECT_EQ(count, 1) << name;
    }
}

} // namespace
} // namespace cr::test
