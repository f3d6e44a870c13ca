/*
 * Drives the rating panel, the store link and the like panel through a started engine whose
 * preferences live in memory. The fixture builds the rating panel by hand, object by object, and
 * the tests call its handlers directly, as button presses would. Results are read back from three
 * places: the active flags of the objects, the preference store and the "bridge" lines of the
 * trace. Settings, preferences, the rating text and the rating listeners are shared by the whole
 * process, so each test has to put back what it changes.
 */
#include "services/RatePopHandler.h"

#include "platform/core/GameObject.h"
#include "platform/core/Settings.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/prefs/Preferences.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Text.h"
#include "services/AdManager.h"
#include "services/FBLikeNewHandler.h"
#include "services/StoreLink.h"
#include "support/EngineFixture.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace cr {
namespace {

// The shipped settings for one test, and the run's own back afterwards.
class ShippedSettings {
public:
    // The copy is taken in the initialiser list, before the body loads the defaults over the
    // current settings.
    ShippedSettings() : kept_(Settings::Current()) {
        std::vector<std::string> errors;
        EXPECT_TRUE(
            Settings::Current().Load(std::string(CAB_RIDE_DATA_DIR) + "/settings/defaults.toml", std::nullopt, errors));
    }
    ~ShippedSettings() { Settings::Current() = kept_; }
    // A copy would write the kept settings back a second time, when it was destroyed itself.
    ShippedSettings(const ShippedSettings&) = delete;
    ShippedSettings& operator=(const ShippedSettings&) = delete;

private:
    Settings kept_;
};

// A rating panel of five stars with both buttons and its message, in a started scene with an
// in-memory preference store.
class RatePopHandlerTest : public test::EngineFixture {
protected:
    // The order matters: the store and the tween system are in place before the scene starts, and
    // objects are created only once there is a world with a running scene. The closing frame lets
    // the new components start, after which the panel is expected to be hidden.
    void SetUp() override {
        EngineFixture::SetUp();
        Preferences::Install(std::make_unique<MemoryPreferenceStore>());
        engine->AddSystem(MakeTweenSystem());
        SceneRegistry::Register("RatingTest", 0, [](Scene&) {});
        ASSERT_TRUE(engine->Start("RatingTest"));
        AdManager::Ratetext = "Enjoying the ride? Rate us!";

        GameObject& layer = world().CreateObject("RateUsCanvas");
        panel = &layer.AddComponent<RatePopHandler>();
        GameObject& body = world().CreateObject("RateUsPanel");
        body.transform().SetParent(&layer.transform());
        panel->PopUp = body.SelfRef();
        for (int i = 1; i <= 5; ++i) {
            GameObject& star = world().CreateObject("RateStarFill" + std::to_string(i));
            star.transform().SetParent(&body.transform());
            panel->FillStars.push_back(star.SelfRef());
        }
        panel->RateBtn = world().CreateObject("RateBtn").SelfRef();
        panel->ThankYouBtn = world().CreateObject("ThankYouBtn").SelfRef();
        panel->Desc = world().CreateObject("RateUsDesc").AddComponent<Text>().SelfRefAs<Text>();
        RunFrames(1);
    }
    // The store is uninstalled last, so code that runs during the engine's teardown can still
    // reach it.
    void TearDown() override {
        AdManager::Ratetext.clear();
        EngineFixture::TearDown();
        Preferences::Uninstall();
    }

    // Reads each star's own flag, which a hidden parent does not change.
    int LitStars() const {
        int lit = 0;
        for (const Ref<GameObject>& star : panel->FillStars) {
            lit += star->activeSelf() ? 1 : 0;
        }
        return lit;
    }
    // The requests traced since the lines were last cleared, in order. A line that is not JSON
    // throws and so fails the test.
    std::vector<nlohmann::json> BridgeRequests() const {
        std::vector<nlohmann::json> requests;
        for (const std::string& line : TraceOf("bridge")) {
            requests.push_back(nlohmann::json::parse(line));
        }
        return requests;
    }

    // Points into the current world. It is replaced by every SetUp and must not be used between a
    // TearDown and the next SetUp.
    RatePopHandler* panel = nullptr;
};

TEST_F(RatePopHandlerTest, TheStarsChosenOfferRateOrThankYouAndEitherEndsTheRatingForGood) {
    // Declared before the first Set, so the store address is undone even when an assertion leaves
    // the test early.
    const ShippedSettings settings;
    ASSERT_EQ(Settings::Current().Set("rating.store_web_page", std::string("https://store.example/apps?id=")), "");
    struct Case {
        std::vector<std::int32_t> picks; // star buttons pressed, in order
        int lit;                         // stars lit after the last
        bool rate;                       // the Rate button is offered (else Thank you)
    };
    // Three and four stars stand on either side of the point where the offer changes from Thank
    // you to Rate.
    const Case cases[] = {
        {{3}, 3, false},
        {{4}, 4, true},
        {{5}, 5, true},
        {{5, 2}, 5, false}, // a lower second choice leaves the stars lit and takes the offer back
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.picks));
        // The framework has already called SetUp once and calls TearDown after the last case, so
        // tearing down first keeps the calls paired. Each case gets a new panel and an empty
        // store; otherwise "IsRated" would still be "true" from the case before.
        TearDown();
        SetUp();
        traceLines.clear();
        EXPECT_FALSE(panel->gameObject().activeSelf()) << "the panel waits hidden until it is offered";
        int told = 0;
        // Listeners belong to the class, not to a panel, so rebuilding the fixture does not remove
        // them. This one refers to a local of the loop body and is removed at the end of the pass.
        const std::uint64_t listener = RatePopHandler::AddRateSuccessCallBack([&told] { ++told; });

        panel->Open();
        EXPECT_TRUE(panel->gameObject().activeSelf());
        EXPECT_EQ(LitStars(), 0);
        EXPECT_FALSE(panel->RateBtn->activeSelf());
        EXPECT_FALSE(panel->ThankYouBtn->activeSelf());
        EXPECT_EQ(panel->Desc->text(), "Enjoying the ride? Rate us!");
        // Checked before a frame has run, while the body is still at its starting height.
        EXPECT_GT(panel->PopUp->transform().localPosition().y, 900) << "the body drops in from above";
        RunFrames(30);
        EXPECT_NEAR(panel->PopUp->transform().localPosition().y, 0, 0.5) << "and lands in its place";

        for (std::int32_t pick : c.picks) {
            panel->StarClick(pick);
        }
        EXPECT_EQ(LitStars(), c.lit);
        EXPECT_EQ(panel->RateBtn->activeSelf(), c.rate);
        EXPECT_EQ(panel->ThankYouBtn->activeSelf(), !c.rate);

        if (c.rate) {
            panel->RateClick();
        } else {
            panel->ThankYouClick();
        }
        EXPECT_EQ(Preferences::Store().GetString("IsRated"), "true");
        EXPECT_FALSE(panel->gameObject().activeSelf());
        EXPECT_EQ(told, 1);
        const std::vector<nlohmann::json> requests = BridgeRequests();
        if (c.rate) {
            ASSERT_EQ(requests.size(), 1u);
            EXPECT_EQ(requests[0]["request"], "Rateit");
            EXPECT_EQ(requests[0]["data"], "https://store.example/apps?id=com.cabride.game");
        } else {
            EXPECT_TRUE(requests.empty()) << "thanking opens nothing";
        }
        RatePopHandler::RemoveRateSuccessCallBack(listener);
    }
    // A listener removed is told no more.
    int told = 0;
    const std::uint64_t listener = RatePopHandler::AddRateSuccessCallBack([&told] { ++told; });
    RatePopHandler::RemoveRateSuccessCallBack(listener);
    panel->Open();
    panel->ThankYouClick();
    EXPECT_EQ(told, 0);
}

TEST_F(RatePopHandlerTest, TheStoreLinkBecomesTheStoresWebPageOnlyWhenOneIsSet) {
    const ShippedSettings settings;
    // Read before any case sets a web page, so this is the link under the shipped settings.
    EXPECT_EQ(StoreLink::AppPage(), "market://details?id=com.cabride.game");
    struct Case {
        const char* webPage;
        const char* link;
        const char* opened;
    };
    // With a page set, the id is moved from the market link to the end of that page. An empty page
    // leaves the market link as it is, and a link that is not a market link passes through even
    // when a page is set.
    const Case cases[] = {
        {"https://store.example/apps?id=", "market://details?id=com.cabride.game",
         "https://store.example/apps?id=com.cabride.game"},
        {"", "market://details?id=com.cabride.game", "market://details?id=com.cabride.game"},
        {"https://store.example/apps?id=", "https://cabride.example/news", "https://cabride.example/news"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        ASSERT_EQ(Settings::Current().Set("rating.store_web_page", std::string(c.webPage)), "");
        EXPECT_EQ(StoreLink::ForThisPlatform(c.link), c.opened);
    }
}

TEST_F(RatePopHandlerTest, TheLikePanelDrawsItsCountOnceCountsEachShowingAndRemembersTheFirstPress) {
    GameObject& like = world().CreateObject("LikePanel");
    // Hidden before the handler is added, so that the first SetActive(true) in the loop is showing
    // 1 and the count matches the loop variable.
    like.SetActive(false);
    FBLikeNewHandler& handler = like.AddComponent<FBLikeNewHandler>();
    PreferenceStore& store = Preferences::Store();
    std::int32_t drawn = 0;
    for (int showing = 1; showing <= 3; ++showing) {
        like.SetActive(true);
        RunFrames(1);
        ASSERT_TRUE(store.HasKey("FBLikeCount"));
        if (showing == 1) {
            drawn = store.GetInt("FBLikeCount");
        }
        EXPECT_EQ(store.GetInt("FBLikeCount"), drawn) << "drawn once, never again";
        EXPECT_EQ(store.GetInt("ThisPageNavCount"), showing);
        // Hiding the panel makes the next SetActive(true) a new showing; on an active object it
        // would change nothing.
        like.SetActive(false);
    }
    EXPECT_GE(drawn, 103);
    EXPECT_LE(drawn, 199);

    EXPECT_FALSE(store.HasKey("FBlikeEvent"));
    handler.LikeBtnClick();
    // The default of -1 tells a missing key from a stored 0.
    EXPECT_EQ(store.GetInt("FBlikeEvent", -1), 1);
    store.SetInt("FBlikeEvent", 0); // stored, whatever its value: the press is remembered already
    handler.LikeBtnClick();
    EXPECT_EQ(store.GetInt("FBlikeEvent", -1), 0);
}

TEST_F(RatePopHandlerTest, TheLikeCountsDrawnCoverTheirWholeRange) {
    // Both start outside the range of 103 to 199, so the first draw replaces them both.
    std::int32_t lowest = 1000;
    std::int32_t highest = 0;
    for (int run = 0; run < 400; ++run) {
        GameObject& like = world().CreateObject("LikePanel");
        like.SetActive(false);
        like.AddComponent<FBLikeNewHandler>();
        // Must come before the panel is shown: with "FBLikeCount" already stored, the handler
        // would keep the old number and every run would repeat the first draw. The store is also
        // fetched anew below, as each run replaces it.
        Preferences::Install(std::make_unique<MemoryPreferenceStore>()); // a first showing each time
        like.SetActive(true);
        RunFrames(1);
        const std::int32_t drawn = Preferences::Store().GetInt("FBLikeCount");
        lowest = std::min(lowest, drawn);
        highest = std::max(highest, drawn);
    }
    EXPECT_EQ(lowest, 103);
    EXPECT_EQ(highest, 199);
}

} // namespace
} // namespace cr
