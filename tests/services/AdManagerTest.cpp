#include "support/EngineFixture.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "services/AdManager.h"
#include "services/ShowRewardedAdButton.h"

#include <memory>
#include <string>
#include <vector>

namespace cr::test {
namespace {

// A test double of an advertising service: it records the calls, and an advert it is asked to
// load stays loading until the test says it has arrived.
struct ServiceLog {
    std::vector<std::string> calls;
    std::vector<AdvertRequest> requests;
    bool loaded = false;
};

class RecordingAdvertService : public AdvertService {
public:
    explicit RecordingAdvertService(std::shared_ptr<ServiceLog> log) : log_(std::move(log)) {}
    void Initialize() override { log_->calls.push_back("initialize"); }
    void Load(const std::string& unit, const AdvertRequest& request) override {
        log_->calls.push_back("load " + unit);
        log_->requests.push_back(request);
        log_->loaded = false;
    }
    bool IsReady(const std::string& /*unit*/) const override { return log_->loaded; }
    void Show(const std::string& unit, ResultCallback done) override {
        log_->calls.push_back("show " + unit);
        log_->loaded = false;
        done(ShowResult::Finished);
    }

private:
    std::shared_ptr<ServiceLog> log_;
};

using AdManagerTest = EngineFixture;

// The first manager initialises its service and asks for an advert at once, with the simulator
// as a test device. A rewarded-advert button shows the loaded advert and asks for the next; a
// second press before that one has arrived shows nothing. A later manager removes itself and the
// first one stays the one that answers.
TEST_F(AdManagerTest, OneAdvertLoadedAtATimeAndTheFirstManagerWins) {
    auto log = std::make_shared<ServiceLog>();
    GameObject& first = world().CreateObject("AdManager");
    AdManager& manager = first.AddComponent<AdManager>();
    manager.UseService(std::make_unique<RecordingAdvertService>(log));
    GameObject& buttonObject = world().CreateObject("FreeCoins");
    Button& button = buttonObject.AddComponent<Button>();
    buttonObject.AddComponent<ShowRewardedAdButton>();
    RunFrames(1);
    ASSERT_EQ(AdManager::Instance(), &manager);
    EXPECT_EQ(log->calls, (std::vector<std::string>{"initialize", "load rewarded"}));
    ASSERT_EQ(log->requests.size(), 1u);
    EXPECT_EQ(log->requests[0].testDevices, std::vector<std::string>{"SIMULATOR"});

    button.onClick.Invoke(); // nothing has arrived yet
    EXPECT_EQ(log->calls.size(), 2u);
    log->loaded = true;
    button.onClick.Invoke();
    button.onClick.Invoke(); // the replacement is still loading
    EXPECT_EQ(log->calls, (std::vector<std::string>{"initialize", "load rewarded", "show rewarded", "load rewarded"}));

    GameObject& second = world().CreateObject("AdManager");
    second.AddComponent<AdManager>();
    RunFrames(1);
    EXPECT_EQ(AdManager::Instance(), &manager);
    EXPECT_EQ(world().FindAll("AdManager").size(), 1u);
}

} // namespace
} // namespace cr::test
