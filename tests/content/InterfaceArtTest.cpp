#include "content/look/InterfaceArt.h"

#include "content/level/LevelCatalogue.h"
#include "content/level/LevelEnums.h"
#include "content/scenes/GameplayScenes.h"
#include "content/scenes/SceneRoots.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/Screen.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/SpriteArt.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/ControlPress.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "play/TrainBreakScript.h"
#include "state/GlobalVariables.h"
#include "support/EngineFixture.h"
#include "world/InstructionHandler.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace cr::test {
namespace {

std::shared_ptr<const LevelCatalogue> Shipped() {
    static std::shared_ptr<const LevelCatalogue> catalogue =
        std::make_shared<const LevelCatalogue>(LevelCatalogue::LoadShipped());
    return catalogue;
}

// Pixels of a picture at least half opaque.
int VisiblePixels(const PixelCanvas& picture) {
    int visible = 0;
    for (std::size_t i = 3; i < picture.rgba().size(); i += 4) {
        visible += picture.rgba()[i] >= 128 ? 1 : 0;
    }
    return visible;
}

class InterfaceArtTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        InterfaceArt::RegisterAll();
    }
    void TearDown() override {
        GlobalVariables::iCurrentLevel = 1;
        EngineFixture::TearDown();
        Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
    }

    // Starts the gameplay scene that holds `level`, with that level chosen.
    void StartLevel(int level) {
        engine.reset();
        Time::Reset();
        SceneRegistry::Clear();
        engine = std::make_unique<Engine>();
        engine->AddSystem(MakePhysicsSystem());
        engine->AddSystem(MakeTweenSystem());
        GameplayScenes::Register(Shipped());
        const LevelDefinition* definition = Shipped()->FindLevel(level).level;
        ASSERT_NE(definition, nullptr) << "level " << level;
        GlobalVariables::iCurrentLevel = level;
        ASSERT_TRUE(engine->Start(SceneNameOf(definition->theme)));
        RunFrames(1);
    }

    // The sprite names of every image of the scene's interface, shown or not, and of the
    // pictures the game swaps in.
    std::set<std::string> SpriteNames() {
        std::set<std::string> names;
        std::function<void(Transform&)> walk = [&](Transform& node) {
            if (const Image* image = node.gameObject().GetComponent<Image>(); image && image->sprite()) {
                names.insert(image->sprite()->name);
            }
            for (Transform* child : node.children()) {
                walk(*child);
            }
        };
        GameObject* scene = world().Find("GameplayScene");
        EXPECT_NE(scene, nullptr);
        if (!scene) {
            return names;
        }
        for (const Ref<GameObject>& root : scene->GetComponent<SceneRoots>()->interfaceRoots) {
            walk(root->transform());
        }
        for (const SpriteRef& sprite :
             world().Find("ReverseButton")->GetComponent<TrainBreakScript>()->ReverseButtons) {
            names.insert(sprite->name);
        }
        for (const SpriteRef& sprite : world().Find("InsHand")->GetComponent<InstructionHandler>()->_handTexture) {
            names.insert(sprite->name);
        }
        // The pause panel's sound button shows one of these as the sound is on or off.
        names.insert("SoundOn");
        names.insert("SoundOff");
        return names;
    }
};

TEST_F(InterfaceArtTest, EveryPictureOfTheGameplayInterfacePaintsSomethingAndStarsStartUnlit) {
    for (int level : {1, 2}) {
        SCOPED_TRACE("level " + std::to_string(level));
        StartLevel(level);
        // No star is lit before the XP earns it; the empty outlines show where they will be.
        for (const char* number : {"1", "2", "3"}) {
            EXPECT_FALSE(world().Find(std::string("Star") + number)->GetComponent<Image>()->enabled()) << number;
            EXPECT_TRUE(world().Find(std::string("StarSlot") + number)->GetComponent<Image>()->enabled()) << number;
        }
        std::set<std::string> names = SpriteNames();
        // Every button, slider part, star, card and pill carries one.
        EXPECT_GE(names.size(), 25u);
        for (const std::string& name : names) {
            EXPECT_TRUE(SpriteArt::Has(name)) << name;
            PixelCanvas picture = SpriteArt::Paint(name, 128, 128);
            EXPECT_GT(VisiblePixels(picture), 128 * 128 / 50) << name;
        }
    }
}

TEST_F(InterfaceArtTest, PicturesThatShowADifferenceDiffer) {
    struct Pair {
        const char* a;
        const char* b;
    };
    for (const Pair& pair :
         {Pair{"ForwardSelected", "ReverseSelected"}, Pair{"SoundOn", "SoundOff"}, Pair{"Star", "StarEmpty"},
          Pair{"HandPoint", "HandHold"}, Pair{"ReadoutPill", "SpeedPillOverLimit"}}) {
        SCOPED_TRACE(std::string(pair.a) + " / " + pair.b);
        PixelCanvas a = SpriteArt::Paint(pair.a, 128, 128);
        PixelCanvas b = SpriteArt::Paint(pair.b, 128, 128);
        int differing = 0;
        for (std::size_t i = 0; i < a.rgba().size(); i += 4) {
            int most = 0;
            for (std::size_t c = 0; c < 4; ++c) {
                most = std::max(most, std::abs(int(a.rgba()[i + c]) - int(b.rgba()[i + c])));
            }
            differing += most > 48 ? 1 : 0;
        }
        EXPECT_GT(differing, 128 * 128 / 40);
    }
}

// The keyboard focus's ring is hollow, so the control it surrounds shows through, with a
// yellow band between dark edges all round.
TEST_F(InterfaceArtTest, TheFocusRingIsAHollowYellowBandWithDarkEdges) {
    PixelCanvas ring = SpriteArt::Paint("FocusRing", 240, 90);
    EXPECT_EQ(ring.At(120, 45).a, 0) << "its middle is clear";
    EXPECT_EQ(ring.At(30, 45).a, 0);
    for (auto [x, y] : {std::pair{120, 5}, std::pair{120, 84}, std::pair{5, 45}, std::pair{234, 45}}) {
        SCOPED_TRACE(std::to_string(x) + ", " + std::to_string(y));
        const Color band = ring.At(x, y);
        EXPECT_GT(band.a, 0.95f);
        EXPECT_GT(band.r + band.g, 1.6f) << "yellow";
        EXPECT_LT(band.b, 0.5f);
    }
    const Color edge = ring.At(120, 0);
    EXPECT_LT(edge.r + edge.g + edge.b, 1.0f) << "a dark outer edge";
}

TEST_F(InterfaceArtTest, TheSignalPicturesTellTheAspectByTheBoardsShapeAndTheArmWithoutItsColour) {
    constexpr int kSize = 100;
    struct Seen {
        bool cornerFilled = false;                   // the board reaches into its picture's corner: a square
        int armWidth = 0, armHeight = 0;             // extent of the white arm in the middle of the board
        int risingDiagonal = 0, fallingDiagonal = 0; // white pixels in the quarters on either diagonal
    };
    auto look = [&](const char* name) {
        PixelCanvas picture = SpriteArt::Paint(name, kSize, kSize);
        Seen seen;
        seen.cornerFilled = picture.At(kSize * 13 / 100, kSize * 13 / 100).a > 0.8f;
        int minX = kSize, maxX = -1, minY = kSize, maxY = -1;
        for (int y = kSize / 4; y < kSize * 3 / 4; ++y) {
            for (int x = kSize / 4; x < kSize * 3 / 4; ++x) {
                const Color c = picture.At(x, y);
                if (c.a < 0.8f || c.r < 0.9f || c.g < 0.9f || c.b < 0.9f) {
                    continue;
                }
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
                // Picture rows run downwards: the rising diagonal joins bottom left and top right.
                ((x < kSize / 2) == (y >= kSize / 2) ? seen.risingDiagonal : seen.fallingDiagonal) += 1;
            }
        }
        seen.armWidth = maxX - minX + 1;
        seen.armHeight = maxY - minY + 1;
        return seen;
    };
    const Seen stop = look("SignalStop");
    EXPECT_TRUE(stop.cornerFilled);
    EXPECT_GT(stop.armWidth, 2 * stop.armHeight) << "stop: a level arm";
    const Seen clear = look("SignalClear");
    EXPECT_FALSE(clear.cornerFilled);
    EXPECT_GT(clear.armHeight, 2 * clear.armWidth) << "clear: an upright arm";
    const Seen caution = look("SignalCaution");
    EXPECT_FALSE(caution.cornerFilled);
    EXPECT_GT(caution.risingDiagonal, 4 * caution.fallingDiagonal) << "caution: an arm slanting up";
}

// Where the finger tip of the hand picture `sprite` lies from the hand's centre, in reference
// pixels (y up), for a hand `size` across: the middle of the topmost row of its dark outline.
Vector2 FingerTip(const std::string& sprite, int size) {
    PixelCanvas picture = SpriteArt::Paint(sprite, size, size);
    for (int y = 0; y < size; ++y) {
        int count = 0;
        float sum = 0;
        for (int x = 0; x < size; ++x) {
            Color c = picture.At(x, y);
            if (c.a > 0.6f && c.r < 0.35f && c.b < 0.45f) {
                ++count;
                sum += static_cast<float>(x) + 0.5f;
            }
        }
        if (count > 0) {
            return {sum / static_cast<float>(count) - size / 2.0f, size / 2.0f - static_cast<float>(y)};
        }
    }
    ADD_FAILURE() << sprite << " has no outline";
    return {0, 0};
}

TEST_F(InterfaceArtTest, TheTutorialHandPointsAtEachControlAndReadOutOnEveryScreenShape) {
    struct Aim {
        Vector3 InstructionHandler::*place;
        const char* target;
        bool control; // pressed by a finger, so LocateControl must find it
        bool slider;
        const char* pose; // the hand picture shown at that prompt
    };
    const std::vector<Aim> aims = {
        {&InstructionHandler::AcclerationPos, "Accelerometer", true, true, "HandPoint"},
        {&InstructionHandler::BreakPos, "BrakeButton", true, false, "HandHold"},
        {&InstructionHandler::CameraPos, "CameraButton", true, false, "HandPoint"},
        {&InstructionHandler::HornPos, "Horn", true, false, "HandPoint"},
        {&InstructionHandler::ChangeDirectionPos, "DirectionChangeSlider", true, true, "HandHold"},
        {&InstructionHandler::ReversePos, "ReverseButton", true, false, "HandPoint"},
        {&InstructionHandler::SpeedIndicatorPos, "SpeedText", false, false, "HandPoint"},
        {&InstructionHandler::XPPointsPos, "XPGained", false, false, "HandPoint"},
        {&InstructionHandler::TimePos, "TimerText", false, false, "HandPoint"},
        {&InstructionHandler::SpeedLimitPos, "MaxSpeedText", false, false, "HandPoint"},
    };
    const int shapes[][2] = {{1280, 720}, {2340, 1080}, {1080, 2340}, {1024, 768}};
    for (const auto& shape : shapes) {
        SCOPED_TRACE(std::to_string(shape[0]) + "x" + std::to_string(shape[1]));
        Screen::SetSize(shape[0], shape[1]);
        StartLevel(1);
        InstructionHandler* prompt = world().Find("InsHand")->GetComponent<InstructionHandler>();
        ASSERT_NE(prompt, nullptr);
        const int handSize = static_cast<int>(world().Find("InsHand")->GetComponent<RectTransform>()->size().x);
        for (const Aim& aim : aims) {
            SCOPED_TRACE(aim.target);
            // The hand hangs at the screen's bottom-left corner: its anchored place is its world place.
            const Vector3 place = prompt->HandPlace(prompt->*aim.place);
            const Vector2 hand{place.x, place.y};
            GameObject* target = world().Find(aim.target);
            ASSERT_NE(target, nullptr);
            const Rect rect = target->GetComponent<RectTransform>()->worldRect();
            Vector2 spot = rect.center();
            if (aim.control) {
                std::string problem;
                std::optional<ControlSpot> located = LocateControl(aim.target, aim.slider, problem);
                ASSERT_TRUE(located) << problem;
                spot = located->world;
            }
            EXPECT_LE(glm::length(spot - hand), 120.0f) << "the hand is not beside what it is about";
            // The finger tip lands on it (within a few pixels of its edge).
            const Vector2 tip = hand + FingerTip(aim.pose, handSize);
            const float slack = 12;
            EXPECT_TRUE(tip.x >= rect.min.x - slack && tip.x <= rect.max.x + slack && tip.y >= rect.min.y - slack &&
                        tip.y <= rect.max.y + slack)
                << "tip at " << tip.x << ", " << tip.y << "; target " << rect.min.x << ", " << rect.min.y << " – "
                << rect.max.x << ", " << rect.max.y;
        }
    }
}

} // namespace
} // namespace cr::test
