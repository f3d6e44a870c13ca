#include "content/scenes/StartupSceneBuilder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneRegistry.h"
#include "platform/core/Settings.h"
#include "platform/core/World.h"
#include "platform/net/NetworkSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "services/AdManager.h"
#include "services/PromoApp.h"
#include "services/XMLMenu.h"
#include "support/EngineFixture.h"
#include "support/LocalHttpServer.h"

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <chrono>
#include <thread>

namespace cr {
namespace {

using Server = test::LocalHttpServer;

// One entry of a promotion list, its six child nodes in order.
std::string Entry(const std::string& link, const std::string& picture, const std::string& flag,
                  const std::string& level, const std::string& text, const std::string& adverts) {
    return "<app><link>" + link + "</link><image>" + picture + "</image><show>" + flag + "</show><rate>" + level +
           "</rate><ratetext>" + text + "</ratetext><ads>" + adverts + "</ads></app>";
}

// A 2 × 1 picture.
const std::string kPicture = std::string("P6\n2 1\n255\n") + std::string("\xff\x00\x00\x00\x00\xff", 6);

// A 64 × 64 PNG cut short within its pixel data: its header still says what it is.
std::string CutPng() {
    std::vector<unsigned char> rgb(64 * 64 * 3);
    for (std::size_t i = 0; i < rgb.size(); ++i) {
        rgb[i] = static_cast<unsigned char>(i * 7919 % 251);
    }
    std::string png;
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
        },
        &png, 64, 64, 3, rgb.data(), 64 * 3);
    return png.substr(0, png.size() * 3 / 5);
}

// The start-up scene with a promotion address on the local server, and the scene after it
// ("NextScene", build index 1). Downloads are bounded to well under a second.
class PromotionListTest : public test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        kept = Settings::Current();
        std::vector<std::string> errors;
        ASSERT_TRUE(
            Settings::Current().Load(std::string(CAB_RIDE_DATA_DIR) + "/settings/defaults.toml", std::nullopt, errors));
        for (const auto& [key, value] :
             std::vector<std::pair<std::string, long long>>{{"promotion.connect_timeout_ms", 300},
                                                            {"promotion.timeout_ms", 400},
                                                            {"promotion.max_bytes", 64 * 1024},
                                                            {"promotion.max_picture_pixels", 1 << 20}}) {
            ASSERT_EQ(Settings::Current().Set(key, value), "");
        }
        ASSERT_EQ(Settings::Current().Set("promotion.address", server.Url("/Apps.xml")), "");
        engine->AddSystem(std::make_unique<NetworkSystem>());
        StartupSceneBuilder::Register();
        SceneRegistry::Register("NextScene", 1, [](Scene& scene) { scene.CreateObject("NextStandIn"); });
        Log::SetTraceLog(true);
        AdManager::Ratelvlnum = 0;
        AdManager::Ratetext.clear();
        AdManager::Adsinpagesnum.clear();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        Log::SetTraceLog(false);
        Settings::Current() = kept;
        AdManager::Ratelvlnum = 0;
        AdManager::Ratetext.clear();
        AdManager::Adsinpagesnum.clear();
    }

    std::string SceneName() { return world().scenes().activeScene().name(); }
    // Runs frames, letting the worker run between them, until `done` holds (at most 10 s of
    // real time, so that a broken download cannot hang the suite).
    template <class Done>
    bool RunUntil(Done done) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            RunFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    bool StartAndReachNextScene() {
        EXPECT_TRUE(engine->Start(StartupSceneBuilder::kSceneName));
        return RunUntil([this] { return SceneName() == "NextScene"; });
    }
    bool Logged(const std::string& text) const {
        for (const std::string& line : TraceOf("log")) {
            if (line.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    Server server;
    Settings kept;
};

// Nothing to show and every failure go on to the next scene, bounded in time; the values of a
// list that arrived are kept.
TEST_F(PromotionListTest, EveryListWithNothingToShowAndEveryFailureGoesOnToTheNextScene) {
    struct Case {
        const char* what;
        Server::Route list;
        Server::Route picture;
        std::int32_t ratelvl;
        std::string ratetext;
        std::string log; // a part of the log line it writes (none: its list never ends in this scene)
    };
    const std::string apps = "<?xml version=\"1.0\"?><apps>";
    const Case cases[] = {
        {"flag 0",
         {Server::Kind::Answer, 200, apps + Entry("L", "/pic", "0", "5", "Rate us", "on") + "</apps>"},
         {},
         5,
         "Rate us",
         "Loading Menu Ad"},
        {"flag ' 1'",
         {Server::Kind::Answer, 200, apps + Entry("L", "/pic", " 1", "7", "T", "x") + "</apps>"},
         {},
         7,
         "T",
         "Loading Menu Ad"},
        {"flag true, level not a number",
         {Server::Kind::Answer, 200, apps + Entry("L", "/pic", "true", "five", "T", "x") + "</apps>"},
         {},
         0,
         "T",
         "Loading Menu Ad"},
        // The first entry already moved on: the second one's picture answers a scene that is gone.
        {"flag 0, then 1",
         {Server::Kind::Answer, 200,
          apps + Entry("L", "/pic", "0", "5", "A", "x") + Entry("L", server.Url("/pic"), "1", "6", "B", "x") +
              "</apps>"},
         {Server::Kind::Answer, 200, kPicture},
         6,
         "B",
         ""},
        {"404", {Server::Kind::Answer, 404, "gone"}, {}, 0, "", "error"},
        {"never answers", {Server::Kind::Silent, 0, ""}, {}, 0, "", "error"},
        {"endless body", {Server::Kind::Endless, 0, ""}, {}, 0, "", "error"},
        {"redirect loop", {Server::Kind::Redirect, 0, "/Apps.xml"}, {}, 0, "", "error"},
        {"malformed", {Server::Kind::Answer, 200, apps + "<app><link>L</link>"}, {}, 0, "", "not well-formed XML"},
        {"no entry", {Server::Kind::Answer, 200, "<apps><other/></apps>"}, {}, 0, "", "no app entry"},
        {"short entry",
         {Server::Kind::Answer, 200, "<apps><app><a>L</a><b>P</b><c>1</c><d>4</d><e>T</e></app></apps>"},
         {},
         0,
         "",
         "entry 1 has 5 child nodes, 6 needed"},
        {"picture bomb",
         {Server::Kind::Answer, 200, apps + Entry("L", server.Url("/pic"), "1", "3", "T", "x") + "</apps>"},
         {Server::Kind::Answer, 200, "P6\n60000 60000\n255\n" + std::string(64, '\0')},
         3,
         "T",
         "picture of entry 1 (" + server.Url("/pic") + "): picture 60000 x 60000 is over the cap"},
        {"picture cut short",
         {Server::Kind::Answer, 200, apps + Entry("L", server.Url("/pic"), "1", "3", "T", "x") + "</apps>"},
         {Server::Kind::Answer, 200, CutPng()},
         3,
         "T",
         "picture of entry 1 (" + server.Url("/pic") + "): not a picture: PNG chunk longer than the file"},
        {"picture missing",
         {Server::Kind::Answer, 200, apps + Entry("L", server.Url("/pic"), "1", "3", "T", "x") + "</apps>"},
         {Server::Kind::Answer, 404, ""},
         3,
         "T",
         "error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        traceLines.clear();
        AdManager::Ratelvlnum = 0;
        AdManager::Ratetext.clear();
        server.Serve("/Apps.xml", c.list);
        server.Serve("/pic", c.picture);
        EXPECT_TRUE(StartAndReachNextScene());
        EXPECT_EQ(AdManager::Ratelvlnum, c.ratelvl);
        EXPECT_EQ(AdManager::Ratetext, c.ratetext);
        if (!c.log.empty()) {
            EXPECT_TRUE(Logged(c.log)) << c.log;
        }
        EXPECT_FALSE(TraceOf("promotion").empty());
    }
    EXPECT_EQ(server.Hits("/Apps.xml"), 17); // one request a case, and the redirect loop's three redirects
    EXPECT_EQ(server.Hits("/pic"), 4);       // only the entries flagged "1" fetch their picture
}

TEST_F(PromotionListTest, WithoutAnAddressNothingIsFetchedAndTheGameGoesStraightOn) {
    ASSERT_EQ(Settings::Current().Set("promotion.address", std::string()), "");
    ASSERT_TRUE(engine->Start(StartupSceneBuilder::kSceneName));
    RunFrames(2);
    EXPECT_EQ(SceneName(), "NextScene");
    EXPECT_EQ(server.Hits("/Apps.xml"), 0);
}

// Two shown entries: one panel with two picture buttons and the second entry's values; each
// button opens exactly its own link; the close button comes 4 s after and moves on.
TEST_F(PromotionListTest, TwoShownEntriesMakeOnePanelWithTwoButtonsUntilItIsClosed) {
    server.Serve("/Apps.xml",
                 {Server::Kind::Answer, 200,
                  "<apps>" +
                      Entry("HTTPS://a.example/app?x=1&amp;y=2#top", server.Url("/one"), "1", "4", "First", "a") +
                      Entry("https://b.example/", server.Url("/two"), "1", "9", "Second", "b") + "</apps>"});
    server.Serve("/one", {Server::Kind::Answer, 200, kPicture});
    server.Serve("/two", {Server::Kind::Answer, 200, kPicture});
    ASSERT_TRUE(engine->Start(StartupSceneBuilder::kSceneName));
    ASSERT_TRUE(RunUntil([this] { return world().Find("PromoApp2") != nullptr; }));
    const double shownAt = Time::time();
    EXPECT_EQ(AdManager::Ratelvlnum, 9);
    EXPECT_EQ(AdManager::Ratetext, "Second");
    EXPECT_EQ(AdManager::Adsinpagesnum, "b");
    GameObject* panel = world().Find("PromoPanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->activeInHierarchy());
    EXPECT_EQ(world().Find("PromoApp3"), nullptr);
    const Sprite* first = world().Find("PromoApp1")->GetComponent<Image>()->sprite().get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->width, 2);
    EXPECT_EQ(first->rgba.size(), 8u);

    world().Find("PromoApp1")->GetComponent<Button>()->onClick.Invoke();
    world().Find("PromoApp2")->GetComponent<Button>()->onClick.Invoke();
    const std::vector<std::string> opened = TraceOf("open-url");
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_NE(opened[0].find("\"url\":\"HTTPS://a.example/app?x=1&y=2#top\""), std::string::npos) << opened[0];
    EXPECT_NE(opened[1].find("\"url\":\"https://b.example/\""), std::string::npos) << opened[1];

    // A link that is not a web page or the store is never asked for.
    PromoApp& app = *world().Find("PromoApp1")->GetComponent<PromoApp>();
    for (const char* link :
         {"file:///etc/passwd", "javascript:alert(1)", " https://a.example/", "smb://host/share", "https://"}) {
        app._url = link;
        app.OnClick();
    }
    EXPECT_EQ(TraceOf("open-url").size(), 2u);

    GameObject* close = world().Find("StartupPage")->GetComponent<XMLMenu>()->_closemenuadbutton.Get();
    ASSERT_NE(close, nullptr);
    RunUntil([&] { return Time::time() >= shownAt + 3.5; });
    EXPECT_FALSE(close->activeSelf());
    RunUntil([&] { return Time::time() >= shownAt + 4.1; });
    EXPECT_TRUE(close->activeSelf());
    EXPECT_EQ(SceneName(), StartupSceneBuilder::kSceneName); // the panel never closes by itself

    close->GetComponent<Button>()->onClick.Invoke();
    RunFrames(2);
    EXPECT_EQ(SceneName(), "NextScene");
}

} // namespace
} // namespace cr
