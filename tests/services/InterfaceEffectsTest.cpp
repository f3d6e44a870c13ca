/*
 * Runs the animated interface components in a live scene and checks positions, scales, colours and
 * tween counts after a set number of frames. Time moves only through RunFrames, at a sixtieth of a
 * second a frame, so each delay or duration turns into a frame count. Components are mostly
 * configured on inactive objects and then activated, because they read their fields when they
 * wake. Click routing, the frame rate readout and survival across a scene load are covered in the
 * same fixture.
 */
#include "platform/core/GameObject.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/World.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/ClickRouter.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/ButtonAnims.h"
#include "services/ButtonScaleAnim.h"
#include "services/ClickEventManager.h"
#include "services/DontDestroy.h"
#include "services/FPSDisplay.h"
#include "services/MoveUIBase.h"
#include "services/PingPong.h"
#include "services/Services.h"
#include "services/pingPongMove.h"
#include "services/rotateComponent.h"
#include "state/GlobalVariables.h"
#include "support/EngineFixture.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

// Turns seconds into frames and has to agree with the fixture's frame time, or the waits below
// would end too early or too late.
constexpr int kFramesPerSecond = 60;

// A running scene "Effects" with the tween system.
class InterfaceEffectsTest : public cr::test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Added before Start so that tweens advance from the first frame; without it the elements
        // would stay at their start values.
        engine->AddSystem(cr::MakeTweenSystem());
        cr::SceneRegistry::Register("Effects", 0, [](cr::Scene&) {});
        cr::SceneRegistry::Register("Next", 1, [](cr::Scene&) {});
        ASSERT_TRUE(engine->Start("Effects"));
    }

    // An element at `position` under `parent`, with a MoveUIBase set up by `configure` before
    // the element is created (as scene data would be).
    MoveUIBase& Element(const std::string& name, cr::GameObject& parent, cr::Vector3 position,
                        const std::function<void(MoveUIBase&)>& configure, bool isText = false) {
        cr::GameObject& object = world().CreateObject(name);
        // Kept inactive while it is built, so that MoveUIBase does not wake with default fields
        // before `configure` has run.
        object.SetActive(false);
        object.transform().SetParent(&parent.transform());
        // This is the element's home. It must be set before activation, which is when a sliding
        // element moves itself to its start offset.
        object.transform().SetPosition(position);
        if (isText) {
            object.AddComponent<cr::Text>();
        } else {
            object.AddComponent<cr::Image>();
        }
        MoveUIBase& element = object.AddComponent<MoveUIBase>();
        configure(element);
        // Wakes the element with its final settings. Its start position or transparency is in
        // force at once, with no frame needed.
        object.SetActive(true);
        return element;
    }
};

TEST_F(InterfaceEffectsTest, ButtonAnimsShowsAndHidesItsElementsAndSkipsDestroyedOnes) {
    cr::GameObject& backdrop = world().CreateObject("Black");
    cr::Image& dim = backdrop.AddComponent<cr::Image>();
    // Starts disabled so that its switching on in CallAllAnims and off in ReverseAll can both be
    // seen.
    dim.SetEnabled(false);
    cr::GameObject& panel = world().CreateObject("LevelComplete");
    ButtonAnims& anims = panel.AddComponent<ButtonAnims>();
    anims.blackScreen = true;
    anims._blackTexture = backdrop.SelfRef();

    // Slides in from 3 left of home, exits to 1 left of home.
    MoveUIBase& fromLeft = Element("Next", panel, {100, 50, 0}, [](MoveUIBase& e) {
        e.xDir = true;
        e.left = true;
        e.addValue = 3;
    });
    // Slides up from 1 below home (addValue 0 means 1), exits to 1 below.
    MoveUIBase& fromBelow = Element("Retry", panel, {200, 80, 0}, [](MoveUIBase& e) { e.yDir = true; });
    // A title that fades in to 0.8 and out to nothing.
    MoveUIBase& title = Element(
        "Title", panel, {0, 0, 0},
        [](MoveUIBase& e) {
            e.alphaFade = true;
            e.IsText = true;
            e.alphaVal = 0.8f;
            e._textColor = {1, 0.5f, 0, 1};
        },
        true);
    // Fades, so does not slide in; slides out all the same.
    MoveUIBase& fadingSlide = Element("Menu", panel, {300, 0, 0}, [](MoveUIBase& e) {
        e.xDir = true;
        e.addValue = 5;
        e.alphaFade = true;
    });
    MoveUIBase& gone = Element("Gone", panel, {400, 0, 0}, [](MoveUIBase& e) { e.xDir = true; });

    const cr::Text& titleText = *title.gameObject().GetComponent<cr::Text>();
    // Start values before any frame: 100 - 3 = 97, 80 - 1 = 79 and 300 + 5 = 305, and the title
    // has its own colour with zero alpha.
    EXPECT_FLOAT_EQ(fromLeft.transform().position().x, 97);
    EXPECT_FLOAT_EQ(fromBelow.transform().position().y, 79);
    EXPECT_FLOAT_EQ(fadingSlide.transform().position().x, 305);
    EXPECT_EQ(titleText.color(), (cr::Color{1, 0.5f, 0, 0}));

    RunFrames(1); // ButtonAnims collects its elements
    ASSERT_EQ(anims._buttons.size(), 5u);
    // Destroyed after it was collected, so the list still has an entry for it. Both CallAllAnims
    // and ReverseAll have to step over that entry.
    world().Destroy(gone.gameObject());
    RunFrames(1);

    anims.CallAllAnims();
    EXPECT_TRUE(dim.enabled());
    // One second plus five frames, a margin so that the one-second tweens have surely ended.
    RunFrames(kFramesPerSecond + 5);
    EXPECT_NEAR(fromLeft.transform().position().x, 100, 1e-3);
    EXPECT_NEAR(fromBelow.transform().position().y, 80, 1e-3);
    EXPECT_NEAR(titleText.color().a, 0.8f, 1e-5);
    // The fade changes alpha and leaves the colour itself alone.
    EXPECT_EQ(titleText.color().r, 1);
    EXPECT_NEAR(fadingSlide.transform().position().x, 305, 1e-3) << "a fading element does not slide in";

    anims.ReverseAll();
    EXPECT_FALSE(dim.enabled());
    RunFrames(kFramesPerSecond + 5);
    // Every exit goes 1 unit from home, whatever addValue was on the way in: 100 - 1 = 99 although
    // this element came from 3 away, and 300 + 1 = 301 although the fading one started 5 away.
    EXPECT_NEAR(fromLeft.transform().position().x, 99, 1e-3);
    EXPECT_NEAR(fromBelow.transform().position().y, 79, 1e-3);
    EXPECT_EQ(titleText.color().a, 0);
    EXPECT_NEAR(fadingSlide.transform().position().x, 301, 1e-3) << "exits 1 unit off home";
}

// With blackScreen left off, the backdrop must stay enabled through both showing and hiding, even
// though _blackTexture is set.
TEST_F(InterfaceEffectsTest, ButtonAnimsWithoutBlackScreenLeavesTheBackdropAlone) {
    cr::GameObject& backdrop = world().CreateObject("Black");
    cr::Image& dim = backdrop.AddComponent<cr::Image>();
    cr::GameObject& panel = world().CreateObject("PausePopUp");
    // The panel stays inactive until its button exists and the start flag is set, so that its
    // first frame finds everything ready.
    panel.SetActive(false);
    ButtonAnims& anims = panel.AddComponent<ButtonAnims>();
    anims._blackTexture = backdrop.SelfRef();
    // Makes the panel play its show animation when it starts, which is why this test never calls
    // CallAllAnims.
    anims.mb_IsOnStart = true;
    MoveUIBase& button = Element("Resume", panel, {10, 10, 0}, [](MoveUIBase& e) {
        e.popup = true;
        e._val = 0.2f;
        e.time = 0.5f;
    });
    panel.SetActive(true);
    RunFrames(1); // starts, and shows itself at once
    EXPECT_TRUE(dim.enabled());
    // One frame into a half-second growth from 0.2 the scale has barely moved. A value near 1
    // would mean the popup had not begun small.
    EXPECT_LT(button.transform().localScale().x, 0.3f) << "grows in from the start scale";
    RunFrames(kFramesPerSecond);
    EXPECT_NEAR(button.transform().localScale().x, 1, 1e-4);
    anims.ReverseAll();
    EXPECT_TRUE(dim.enabled());
}

TEST_F(InterfaceEffectsTest, ClickEventManagerRoutesByTheCurrentScreenAndIgnoresMoreGames) {
    std::vector<std::string> heard;
    const std::vector<eCURRENT_SCENE> screens{eCURRENT_SCENE::Menu, eCURRENT_SCENE::TrainSelection,
                                              eCURRENT_SCENE::LevelSelection, eCURRENT_SCENE::GamePlay};
    for (eCURRENT_SCENE screen : screens) {
        // The handlers are kept outside the test and refer to its local `heard`, so they must all
        // be removed before the test returns.
        ClickEventManager::SetScreenHandler(screen, [&heard, screen](const std::string& name) {
            heard.push_back(std::string(EnumName(screen)) + ":" + name);
        });
    }
    // Connects the click router to ClickEventManager; the clicks below depend on it.
    RegisterServices();

    struct Case {
        eCURRENT_SCENE screen;
        std::string name;
        std::vector<std::string> expected;
    };
    // Both names containing "MoreGames" are dropped on either screen, and so is an empty name. The
    // other clicks reach just the handler of the current screen.
    const std::vector<Case> cases{
        {eCURRENT_SCENE::Menu, "Play", {"Menu:Play"}},
        {eCURRENT_SCENE::TrainSelection, "Next", {"TrainSelection:Next"}},
        {eCURRENT_SCENE::LevelSelection, "Level3", {"LevelSelection:Level3"}},
        {eCURRENT_SCENE::GamePlay, "SystemBackButton", {"GamePlay:SystemBackButton"}},
        {eCURRENT_SCENE::Menu, "MoreGames", {}},
        {eCURRENT_SCENE::GamePlay, "BtnMoreGamesTop", {}},
        {eCURRENT_SCENE::Menu, "", {}},
    };
    for (const Case& c : cases) {
        heard.clear();
        GlobalVariables::mCurrentScene = c.screen;
        cr::ClickRouter::Click(c.name);
        EXPECT_EQ(heard, c.expected) << c.name;
    }

    ClickEventManager::ClearScreenHandler(eCURRENT_SCENE::Menu);
    GlobalVariables::mCurrentScene = eCURRENT_SCENE::Menu;
    heard.clear();
    cr::ClickRouter::Click("Play");
    EXPECT_TRUE(heard.empty()) << "a screen that has gone takes no presses";

    // Menu is cleared a second time here, which does no harm.
    for (eCURRENT_SCENE screen : screens) {
        ClickEventManager::ClearScreenHandler(screen);
    }
    // Undoes the routing that RegisterServices set up, so later tests start without a click
    // handler.
    cr::ClickRouter::SetHandler({});
    GlobalVariables::mCurrentScene = eCURRENT_SCENE::GamePlay;
}

TEST_F(InterfaceEffectsTest, LoopingEffectsPulseBobAndSpin) {
    cr::GameObject& button = world().CreateObject("Play");
    button.AddComponent<ButtonScaleAnim>();
    cr::GameObject& wheel = world().CreateObject("Wheel");
    wheel.SetActive(false);
    rotateComponent& spin = wheel.AddComponent<rotateComponent>();
    spin.yy = 90;
    spin.speed = 2;
    wheel.SetActive(true);
    cr::GameObject& arrow = world().CreateObject("Arrow");
    arrow.SetActive(false);
    pingPongMove& bob = arrow.AddComponent<pingPongMove>();
    bob.startPos = {0, -1, 0};
    bob.endPos = {0, 1, 0};
    // The factor stretches the swing beyond the two positions and the result is clamped, so the
    // arrow rests at each end for a while.
    bob.factor = 2;
    arrow.SetActive(true);

    // The pulse reaches 1.1 after 0.2 s and is back at 1 after 0.4 s, then again.
    const std::vector<std::pair<int, float>> pulse{{12, 1.1f}, {24, 1.0f}, {36, 1.1f}};
    int frames = 0;
    int resting = 0;
    for (const auto& [atFrame, scale] : pulse) {
        // The frame counter carries on from row to row, so each row adds 12 frames and the loop
        // ends at 36.
        for (; frames < atFrame; ++frames) {
            RunFrames(1);
            const float y = arrow.transform().position().y;
            // Counts frames spent within 0.001 of either end, to be checked once the loop is over.
            resting += (std::fabs(y) > 0.999f) ? 1 : 0;
        }
        EXPECT_NEAR(button.transform().localScale().x, scale, 0.009f) << "frame " << atFrame;
        EXPECT_NEAR(button.transform().localScale().z, scale, 0.009f) << "frame " << atFrame;
    }
    // 2 × 90 degrees a second × the first frame's 1/60 s = 3 degrees a frame.
    EXPECT_NEAR(wheel.transform().localEulerAngles().y, 3.0f * frames, 1e-2);

    // Six more seconds take the arrow through further cycles, to show that it stays within its two
    // ends.
    RunFrames(6 * kFramesPerSecond);
    const float y = arrow.transform().position().y;
    EXPECT_GE(y, -1.0f);
    EXPECT_LE(y, 1.0f);
    EXPECT_GT(resting, 0) << "factor 2 clamps the bob at its ends for part of the cycle";
}

TEST_F(InterfaceEffectsTest, PingPongStartsADelayedPulseEachTimeItIsEnabled) {
    cr::GameObject& star = world().CreateObject("Star");
    star.AddComponent<PingPong>();
    // 28 frames are about 0.47 s, just short of the delay. Four more make about 0.53 s, just past
    // it, so the tween must appear between the two checks.
    RunFrames(kFramesPerSecond / 2 - 2);
    EXPECT_EQ(cr::TweenSystem::Current()->CountOf(star), 0u) << "waits 0.5 s";
    RunFrames(4);
    EXPECT_EQ(cr::TweenSystem::Current()->CountOf(star), 1u);
    float top = 0;
    for (int frame = 0; frame < 36; ++frame) { // one whole pulse
        RunFrames(1);
        // The peak need not fall on a known frame, so the largest scale over the whole pulse is
        // kept.
        top = std::max(top, star.transform().localScale().x);
        EXPECT_FLOAT_EQ(star.transform().localScale().y, star.transform().localScale().x);
    }
    EXPECT_NEAR(top, 1.3f, 0.01f);
    // The pulse scales x and y together and leaves depth alone.
    EXPECT_EQ(star.transform().localScale().z, 1.0f);

    // Switching off and on starts the delay again without ending the first pulse, so after one
    // more second two tweens run on the star.
    star.SetActive(false);
    star.SetActive(true);
    RunFrames(kFramesPerSecond);
    EXPECT_EQ(cr::TweenSystem::Current()->CountOf(star), 2u) << "a second delayed pulse";
}

TEST_F(InterfaceEffectsTest, FrameRateReadoutSmoothsTheFrameTimeAndSizesItsLabel) {
    FPSDisplay& fps = world().CreateObject("FPS").AddComponent<FPSDisplay>();
    EXPECT_EQ(fps.ReadoutText(), "0.0 ms (0 fps)");
    // The smoothed time starts at zero and nears the real one little by little, so it takes many
    // frames to settle at 1/60 s, which is 16.7 ms.
    RunFrames(200);
    EXPECT_EQ(fps.ReadoutText(), "16.7 ms (60 fps)");
    // The label is laid out from the screen size passed in, and its width is the full 1920.
    const FPSDisplay::Label label = fps.OverlayLabel(1920, 1080);
    EXPECT_EQ(label.height, 21);
    EXPECT_EQ(label.fontSize, 27);
    EXPECT_EQ(label.width, 1920);
    EXPECT_EQ(label.color, (cr::Color{0, 0, 0.5f, 1}));
}

TEST_F(InterfaceEffectsTest, DontDestroySurvivesASceneLoad) {
    cr::GameObject& kept = world().CreateObject("AdManager");
    kept.AddComponent<DontDestroy>();
    // An ordinary object for comparison: it must vanish with the old scene, which proves that the
    // load really cleared it.
    world().CreateObject("Panel");
    ASSERT_TRUE(cr::SceneManager::LoadScene("Next"));
    RunFrames(1);
    EXPECT_EQ(cr::SceneManager::GetActiveScene().name(), "Next");
    EXPECT_NE(world().Find("AdManager"), nullptr);
    EXPECT_EQ(world().Find("Panel"), nullptr);
}

} // namespace
