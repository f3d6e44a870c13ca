#include "content/look/ChimneySmoke.h"

#include "platform/input/Screen.h"
#include "platform/render/MeshRenderer.h"
#include "support/ScriptedLevelFixture.h"

#include <algorithm>
#include <cmath>

namespace cr {
namespace {

// A steam train driven off at full throttle in level 2, watched from the chase camera and from
// the cab: every frame, each puff in the air is read through its own material as the renderer
// draws it.
class SmokeSeenFromTheCamera : public test::ScriptedLevelFixture {
protected:
    void SetUp() override {
        ScriptedLevelFixture::SetUp();
        ASSERT_EQ(train->power, TrainPowerType::Steam);
        Transform* top = world().Find("Engine")->transform().Find("ChimneyCap");
        ASSERT_NE(top, nullptr);
        smoke = top->gameObject().GetComponent<ChimneySmoke>();
        ASSERT_NE(smoke, nullptr);
    }

    // What the camera sees of the smoke over `frames` frames of driving.
    struct Watch {
        float nearest = 1e9f;    // m from the camera to the nearest puff's surface
        int seenNear = 0;        // puffs drawn within ChimneySmoke::kClearNear of the camera
        int seenOverBand = 0;    // puffs drawn over the screen's lower band
        int seenOverSignal = 0;  // puffs drawn over where a signal 150 m ahead of the chimney shows
        float clearestAlpha = 0; // the most opaque puff drawn
    };
    Watch WatchSmoke(int frames) {
        Watch watch;
        const float height = static_cast<float>(Screen::height());
        for (int frame = 0; frame < frames; ++frame) {
            RunFrames(1);
            const Vector3 eye = camera->transform().position();
            const Transform& top = smoke->transform();
            const Vector3 signal = camera->WorldToScreenPoint(top.position() + top.forward() * 150.0f);
            for (int i = 0; i < ChimneySmoke::kPuffCount; ++i) {
                if (!smoke->inAir(i)) {
                    continue;
                }
                const GameObject& puff = *smoke->puff(i);
                const MeshRenderer& renderer = *puff.GetComponent<MeshRenderer>();
                const float alpha = renderer.isActiveAndEnabled() ? renderer.sharedMaterial()->color.a : 0.0f;
                const float radius = puff.transform().localScale().x * 0.5f;
                const Vector3 centre = puff.transform().position();
                const float surface = glm::length(centre - eye) - radius;
                watch.nearest = std::min(watch.nearest, surface);
                const Vector3 seen = camera->WorldToScreenPoint(centre);
                const float radiusSeen =
                    radius * 0.5f * height / (std::tan(glm::radians(camera->fieldOfView) * 0.5f) * seen.z);
                const bool inPicture = seen.z > camera->nearClipPlane && seen.x + radiusSeen > 0 &&
                                       seen.x - radiusSeen < static_cast<float>(Screen::width());
                if (alpha > 0.01f && surface < ChimneySmoke::kClearNear) {
                    ++watch.seenNear;
                }
                if (alpha > 0.01f && inPicture && seen.y - radiusSeen < ChimneySmoke::kClearBand * height) {
                    ++watch.seenOverBand;
                }
                if (alpha > 0.01f && inPicture && signal.z > camera->nearClipPlane &&
                    glm::length(Vector2(seen.x - signal.x, seen.y - signal.y)) < radiusSeen) {
                    ++watch.seenOverSignal;
                }
                if (inPicture) {
                    watch.clearestAlpha = std::max(watch.clearestAlpha, alpha);
                }
            }
        }
        return watch;
    }

    ChimneySmoke* smoke = nullptr;
};

TEST_P(SmokeSeenFromTheCamera, ThinsOutNearTheCameraAndNeverCoversTheControlsOrTheLineAhead) {
    struct Case {
        const char* what;
        const char* view; // the camera button's view to drive in; null for the chase view at start
    };
    const Case cases[] = {{"the chase camera behind the train runs into the smoke left in the air", nullptr},
                          {"the cab camera drives under the smoke", "DriverView"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.view) {
            TearDown();
            SetUp();
            ChooseView(c.view);
        }
        // Away at full throttle, watched for 15 s (before the level's first hint holds the game).
        Play("slide Accelerometer 1\nup Accelerometer\n");
        const Watch watch = WatchSmoke(900);
        EXPECT_LT(watch.nearest, ChimneySmoke::kClearNear) << "the camera never came near the smoke";
        EXPECT_EQ(watch.seenNear, 0);
        EXPECT_EQ(watch.seenOverBand, 0);
        EXPECT_EQ(watch.seenOverSignal, 0) << "the train's own smoke hid the line ahead";
        EXPECT_GT(watch.clearestAlpha, 0.3f) << "the smoke ahead still shows";
    }
}

// Train 1: a tank engine and one carriage, short enough for the chase camera to reach the smoke
// the engine left in the air before it clears.
INSTANTIATE_TEST_SUITE_P(SteamTrains, SmokeSeenFromTheCamera, ::testing::Values(1), SmokeSeenFromTheCamera::TrainName);

} // namespace
} // namespace cr
