#include "platform/app/ScriptRunner.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/render/Camera.h"
#include "platform/ui/InterfaceFixture.h"
#include "support/RunCabRide.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace cr::test {
namespace {

// Keeps where every finger came down.
class TouchDownLog : public Component {
public:
    void Update() override {
        for (const Touch& touch : Input::touches()) {
            if (touch.phase == TouchPhase::Began) {
                downs.push_back(touch.position);
            }
        }
    }
    std::vector<Vector2> downs;
};

// A camera at the origin looking along +Z (60° high on a 1280 × 720 screen), a crate straight
// ahead under a pause button, and a post far off to the left and up where no control is.
class TapObjectTest : public InterfaceFixture {
protected:
    void SetUp() override {
        InterfaceFixture::SetUp();
        ScriptCommands::RegisterCoreCommands();
        eye = &world().CreateObject("MainCamera").AddComponent<Camera>();
        world().CreateObject("Crate").transform().SetPosition({0, 0, 10});
        world().CreateObject("Post").transform().SetPosition({-6, 2, 20});
        world().CreateObject("Behind").transform().SetPosition({0, 0, -5});
        world().CreateObject("Aside").transform().SetPosition({30, 0, 10});
        GameObject& hud = AddCanvas("HUD");
        AddButton(hud, "PauseButton", {640, 360}, {80, 80});
        touches = &world().CreateObject("Touches").AddComponent<TouchDownLog>();
    }
    void AddSystems() override {}

    // Plays `source`; returns the run's failure, if any.
    std::optional<std::string> Play(const std::string& source) {
        std::vector<std::string> errors;
        Script script = ParseScript(source, "s.script", errors);
        EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
        auto runner = std::make_unique<ScriptRunner>(std::move(script));
        ScriptRunner* playing = runner.get();
        engine->AddSystem(std::move(runner));
        engine->AddSystem(MakeInputSystem());
        engine->AddSystem(MakeInterfaceSystem());
        for (int frame = 0; frame < 60 && !playing->finished(); ++frame) {
            RunFrames(1);
        }
        EXPECT_TRUE(playing->finished());
        return playing->failed() ? std::optional<std::string>(playing->failure()) : std::nullopt;
    }

    Camera* eye = nullptr;
    TouchDownLog* touches = nullptr;
};

// Where a point is seen, worked out by hand: x = (x/(z·tan 30°·16/9) + 1)·640, y likewise.
TEST_F(TapObjectTest, WorldToScreenPointFollowsTheCameraAndTheScreen) {
    const float t = std::tan(glm::radians(30.0f));
    struct Case {
        const char* what;
        Vector3 eyeEuler; // degrees
        Vector3 point;
        Vector3 seen;
    };
    const std::vector<Case> cases = {
        {"straight ahead", {0, 0, 0}, {0, 0, 10}, {640, 360, 10}},
        {"right and up", {0, 0, 0}, {2, 1, 10}, {(2 / (10 * t * 16 / 9) + 1) * 640, (1 / (10 * t) + 1) * 360, 10}},
        {"at the top edge", {0, 0, 0}, {0, 10 * t, 10}, {640, 720, 10}},
        {"turned right: +X ahead, −Z on the right", {0, 90, 0}, {10, 0, -2}, {(2 / (10 * t * 16 / 9) + 1) * 640, 360, 10}},
        {"behind", {0, 0, 0}, {0, 0, -4}, {0, 0, -4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        eye->transform().SetRotation(EulerToQuaternion(c.eyeEuler));
        Vector3 seen = eye->WorldToScreenPoint(c.point);
        EXPECT_NEAR(seen.z, c.seen.z, 1e-3f);
        if (c.seen.z > 0) {
            EXPECT_NEAR(seen.x, c.seen.x, 0.01f);
            EXPECT_NEAR(seen.y, c.seen.y, 0.01f);
        }
    }
}

// The tap lands where the object is seen: on a control there, that control is clicked; on open
// ground nothing is. Objects the camera cannot show fail the run, naming them.
TEST_F(TapObjectTest, TapsWhereTheObjectIsSeen) {
    const float t = std::tan(glm::radians(30.0f));
    const Vector2 postSeen{(-6 / (20 * t * 16 / 9) + 1) * 640, (2 / (20 * t) + 1) * 360};
    struct Case {
        const char* object;
        std::vector<std::string> log;     // clicks
        std::optional<Vector2> touchedAt; // where the finger came down
        std::string failure;              // part of the run's failure, empty for none
    };
    const std::vector<Case> cases = {
        {"Crate", {"down PauseButton", "up PauseButton", "tap PauseButton", "click PauseButton"}, Vector2(640, 360), ""},
        {"Post", {}, postSeen, ""},
        {"Ghost", {}, std::nullopt, "s.script:1: tap-object: no active object is called \"Ghost\""},
        {"Behind", {}, std::nullopt, "s.script:1: tap-object: \"Behind\" is behind the camera"},
        {"Aside", {}, std::nullopt, "s.script:1: tap-object: \"Aside\" is off the screen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object);
        TearDown();
        log.clear();
        SetUp();
        std::optional<std::string> failure = Play(std::string("tap-object ") + c.object + "\n");
        EXPECT_EQ(log, c.log);
        if (c.failure.empty()) {
            EXPECT_FALSE(failure) << *failure;
        } else {
            ASSERT_TRUE(failure);
            EXPECT_EQ(failure->rfind(c.failure, 0), 0u) << *failure;
        }
        ASSERT_EQ(touches->downs.size(), c.touchedAt ? 1u : 0u);
        if (c.touchedAt) {
            EXPECT_NEAR(touches->downs[0].x, c.touchedAt->x, 0.01f);
            EXPECT_NEAR(touches->downs[0].y, c.touchedAt->y, 0.01f);
        }
    }
}

TEST(TapObjectRunTest, AnUnknownObjectFailsTheRunNamingIt) {
    TempDir dir;
    std::string script = dir.Write("tap.script", "wait 0.1\ntap-object NoSuchLamp\n");
    RunResult run = RunCabRide({"--headless", "--prefs", ":memory:", "--level", "2", "--script", script});
    EXPECT_EQ(run.exitStatus, 1) << run.err;
    EXPECT_NE(run.err.find("tap.script:2: tap-object: no active object is called \"NoSuchLamp\""), std::string::npos)
        << run.err;
}

} // namespace
} // namespace cr::test
