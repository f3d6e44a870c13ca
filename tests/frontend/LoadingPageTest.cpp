#include "frontend/LoadingPage.h"
#include "content/scenes/LoadingSceneBuilder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneRegistry.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "state/GlobalVariables.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

namespace cr {
namespace {

// The loading screen with two scenes to go to: "MenuScene" (a stand-in for the main menu) and
// "FourStepScene", which builds in four steps, so its background load spans frames.
class LoadingPageTest : public test::EngineFixture {
protected:
    static constexpr int kTargetSteps = 4;

    void SetUp() override {
        EngineFixture::SetUp();
        Log::SetTraceLog(true);
        LoadingPage::factShowingtime = 0;
        LoadingSceneBuilder::Register();
        SceneRegistry::Register("MenuScene", 2, [](Scene& scene) { scene.CreateObject("MenuStandIn"); });
        std::vector<SceneBuildStep> steps;
        for (int i = 0; i < kTargetSteps; ++i) {
            steps.push_back([i](Scene& scene) { scene.CreateObject("Part" + std::to_string(i)); });
        }
        SceneRegistry::Register("FourStepScene", 5, std::move(steps));
    }
    void TearDown() override {
        EngineFixture::TearDown();
        Log::SetTraceLog(false);
        LoadingPage::factShowingtime = 0;
        GlobalVariables::sSceneToBeLoaded = "MenuScene";
    }

    // Opens the loading screen for `target` and runs frames until another scene is active (at
    // most 5 s), noting the bar's fill amount and the game time of each frame spent on it.
    void LoadThrough(const std::string& target) {
        GlobalVariables::sSceneToBeLoaded = target;
        traceLines.clear();
        ASSERT_TRUE(engine->Start(LoadingSceneBuilder::kSceneName));
        for (int frame = 0; frame < 300 && world().scenes().activeScene().name() == LoadingSceneBuilder::kSceneName;
             ++frame) {
            RunFrames(1);
            if (GameObject* fill = world().Find("LoadingBarFill")) {
                fills.push_back({Time::time(), fill->GetComponent<Image>()->fillAmount()});
            }
        }
    }
    std::vector<std::string> LoadingWarnings() const {
        std::vector<std::string> found;
        for (const std::string& line : TraceOf("log")) {
            if (line.find("[loading] warning") != std::string::npos) {
                found.push_back(line);
            }
        }
        return found;
    }

    struct Sample {
        double time; // game seconds
        float fill;
    };
    std::vector<Sample> fills;
};

TEST_F(LoadingPageTest, BarStaysAtZeroForTwoSecondsThenFollowsTheLoadUntilTheTargetIsActive) {
    LoadThrough("FourStepScene");
    EXPECT_EQ(world().scenes().activeScene().name(), "FourStepScene");
    ASSERT_FALSE(fills.empty());
    const double opened = fills.front().time;
    std::vector<float> during;
    for (const Sample& sample : fills) {
        if (sample.time - opened < LoadingPage::kWaitSeconds - 1e-6) {
            EXPECT_EQ(sample.fill, 0) << "at " << sample.time;
        } else {
            during.push_back(sample.fill);
        }
    }
    // One build step a frame at the end of each frame, read by the page in the next frame's
    // update: 0 in the frame the load starts, then 1/5 … 3/5, and the frame that reads 4/5
    // activates the scene.
    ASSERT_EQ(during.size(), static_cast<std::size_t>(kTargetSteps));
    for (std::size_t i = 0; i < during.size(); ++i) {
        EXPECT_FLOAT_EQ(during[i], static_cast<float>(i) / (kTargetSteps + 1)) << "frame " << i;
    }
    const std::vector<std::string> scenes = TraceOf("scene");
    ASSERT_EQ(scenes.size(), 2u);
    EXPECT_NE(scenes[1].find("\"name\":\"FourStepScene\""), std::string::npos) << scenes[1];
    EXPECT_NE(traceLines.end(), std::find_if(traceLines.begin(), traceLines.end(), [](const std::string& line) {
                  return line.find("load scene : FourStepScene") != std::string::npos;
              }));
    EXPECT_TRUE(LoadingWarnings().empty());
}

// A target that is empty or names no scene opens the main menu, with one warning.
TEST_F(LoadingPageTest, TargetThatCannotBeLoadedOpensTheMainMenu) {
    for (const std::string target : {"", "NoSuchScene"}) {
        SCOPED_TRACE("target \"" + target + "\"");
        LoadThrough(target);
        EXPECT_EQ(world().scenes().activeScene().name(), "MenuScene");
        EXPECT_EQ(GlobalVariables::sSceneToBeLoaded.Get(), "MenuScene");
        const std::vector<std::string> states = TraceOf("state");
        ASSERT_FALSE(states.empty());
        EXPECT_NE(states.back().find("\"var\":\"sSceneToBeLoaded\",\"value\":\"MenuScene\""), std::string::npos)
            << states.back();
        const std::vector<std::string> warnings = LoadingWarnings();
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find("\\\"MenuScene\\\" instead"), std::string::npos) << warnings[0];
        if (!target.empty()) {
            EXPECT_NE(warnings[0].find("\\\"NoSuchScene\\\""), std::string::npos) << warnings[0];
        }
    }
}

// The tips as the game ships them. The apostrophes are U+2019 (written here as its UTF-8 bytes,
// so an ASCII apostrophe in the game's list fails), and the first tip has no final full stop.
TEST_F(LoadingPageTest, DefaultTipsAreTheThirteenFactsWordForWord) {
    const char* const kQuote = "\xE2\x80\x99";
    const std::vector<std::string> expected = {
        "It is possible to travel from Portugal to Vietnam solely by train. At 17,000 km, this is the longest train "
        "journey in the world",
        "In parts of Cambodia people have made their own trains out of bamboo after regular services stopped running.",
        std::string("The longest train station in England is little over 600 meters long. That") + kQuote +
            "s as large as 6 football fields.",
        "Current speed record for trains is held by French TGV bullet train. He reached the speed of 584km per hour "
        "and then braked for 16 kilometers before it managed to stop.",
        "The railroads also gave us standardized time zones.",
        std::string("Today") + kQuote + "s bullet trains can top 300 mph.",
        "Ore trains in Sweden traveling down to the coast generate five times the amount of electricity they use, "
        "powering nearby towns and the return trip for other trains.",
        std::string("America") + kQuote + "s first steam locomotive lost a race to a horse.",
        "", // our own words: checked below
        "In Moscow, stray dogs have learned to commute from the suburbs to the city. They reach the city, scavenge "
        "for food, then catch the train home in the evening.",
        "Most train horns are based on musical chords.",
        "There is a device known as a derailer. It is used to intentionally derail trains that enter into "
        "unauthorized areas.",
        "In 1869, Chinese and Irish laborers working on the Central Pacific Railway managed to lay down 10 miles of "
        "tracks in just one day. This accomplishment has not been matched even in modern times.",
    };
    const std::vector<std::string>& facts = LoadingPage::DefaultFacts();
    ASSERT_EQ(facts.size(), expected.size());
    for (std::size_t i = 0; i < facts.size(); ++i) {
        if (i != 8) {
            EXPECT_EQ(facts[i], expected[i]) << "tip " << i + 1;
        }
        EXPECT_EQ(facts[i].find('\''), std::string::npos) << "tip " << i + 1;
    }
    EXPECT_NE(facts[0].back(), '.');
    // Tip 9: one sentence about a Scottish steam train.
    const std::string& ninth = facts[8];
    EXPECT_NE(ninth.find("Scottish"), std::string::npos) << ninth;
    EXPECT_NE(ninth.find("steam train"), std::string::npos) << ninth;
    EXPECT_EQ(ninth.back(), '.');
    EXPECT_EQ(ninth.find(". "), std::string::npos) << ninth;
}

} // namespace
} // namespace cr
