#include "play/XPChangeMarker.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Text.h"
#include "play/GamePlayManager.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace cr::test {
namespace {

// Stands in for the gameplay manager, which sets the XP to 0 when the scene starts.
class StartsTheLevelsXP : public Component {
public:
    void Start() override { GamePlayManager::mi_XPPoint = 0; }
};

class XPChangeMarkerTest : public EngineFixture {
protected:
    void TearDown() override {
        GamePlayManager::mi_XPPoint = 0;
        EngineFixture::TearDown();
    }
};

TEST_F(XPChangeMarkerTest, SaysEachChangeWithItsSignForASecondAndAHalfAndNotTheXpItStartsWith) {
    GamePlayManager::mi_XPPoint = 640; // left from the last level played
    GameObject& object = world().CreateObject("XPChange");
    Text& text = object.AddComponent<Text>();
    object.AddComponent<XPChangeMarker>();
    world().CreateObject("GamePlayManager").AddComponent<StartsTheLevelsXP>();
    RunFrames(2);
    EXPECT_EQ(text.text(), "");

    GamePlayManager::mi_XPPoint = 5;
    RunFrames(1);
    EXPECT_EQ(text.text(), "+5 XP");
    GamePlayManager::mi_XPPoint = 0;
    RunFrames(1);
    EXPECT_EQ(text.text(), "\xE2\x88\x92"
                           "5 XP"); // with a minus sign
    RunFrames(80);                    // 1.33 s after the change
    EXPECT_EQ(text.text(), "\xE2\x88\x92"
                           "5 XP");
    RunFrames(12);
    EXPECT_EQ(text.text(), "");
}

} // namespace
} // namespace cr::test
