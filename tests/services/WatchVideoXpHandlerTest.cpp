#include "support/EngineFixture.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "play/GamePlayManager.h"
#include "services/WatchVideoXpHandler.h"

#include <cstdint>

namespace cr::test {
namespace {

class WatchVideoXpHandlerTest : public EngineFixture {
protected:
    void TearDown() override {
        GamePlayManager::mi_XPPoint = 0;
        Time::SetTimeScale(1);
        EngineFixture::TearDown();
    }
};

// What each result of the XP video does to the level's XP, from below and from above the
// reward: watched to the end the XP is raised to 100 and never lowered; skipped or failed it
// stays. Every result closes the offer and puts the level back to normal speed.
TEST_F(WatchVideoXpHandlerTest, ResultRaisesTheXpToTheRewardAndNeverLowersIt) {
    struct Case {
        std::int32_t before;
        ShowResult result;
        std::int32_t after;
    };
    const Case cases[] = {
        {40, ShowResult::Finished, 100}, {350, ShowResult::Finished, 350}, {100, ShowResult::Finished, 100},
        {40, ShowResult::Skipped, 40},   {40, ShowResult::Failed, 40},
    };
    GameObject& layer = world().CreateObject("XpVideoOffer");
    GameObject& pop = world().CreateObject("XpVideoPanel");
    pop.transform().SetParent(&layer.transform());
    WatchVideoXpHandler& offer = layer.AddComponent<WatchVideoXpHandler>();
    offer.MyPop = pop.SelfRef();
    RunFrames(1);
    ASSERT_FALSE(pop.activeSelf()) << "the offer starts hidden";
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(ShowResultName(c.result)) + " from " + std::to_string(c.before));
        GamePlayManager::mi_XPPoint = c.before;
        offer.Openvideo();
        ASSERT_TRUE(pop.activeSelf());
        EXPECT_EQ(Time::timeScale(), 0.0f);
        offer.HandleShowResult(c.result);
        EXPECT_EQ(GamePlayManager::mi_XPPoint, c.after);
        EXPECT_FALSE(pop.activeSelf());
        EXPECT_EQ(Time::timeScale(), 1.0f);
    }
}

} // namespace
} // namespace cr::test
