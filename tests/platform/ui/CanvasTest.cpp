#include "platform/ui/Canvas.h"

#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/input/Screen.h"
#include "support/EngineFixture.h"
#include "support/RunCabRide.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace cr::test {
namespace {

class CanvasTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        kept = Settings::Current();
    }
    void TearDown() override {
        Log::SetTraceLog(false);
        Settings::Current() = kept;
        Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
        EngineFixture::TearDown();
    }
    // The run's settings with `interface.scale` as a settings file writes it.
    void UseSettingsText(const std::string& value) {
        TempDir dir;
        std::string overlay = dir.Write("settings.toml", "[interface]\nscale = " + value + "\n");
        std::vector<std::string> errors;
        ASSERT_TRUE(
            Settings::Current().Load(std::string(CAB_RIDE_DATA_DIR) + "/settings/defaults.toml", overlay, errors))
            << (errors.empty() ? "" : errors.front());
    }
    Settings kept;
};

// 1280 × 720 fits inside every screen; the interface scale enlarges it until the reference
// screen reaches the smallest the layouts need (980 × 560).
TEST_F(CanvasTest, TheReferenceScreenFitsInsideTheScreenAndTheInterfaceScaleStopsWhereTheLayoutNoLongerFits) {
    struct Case {
        int width, height;
        const char* setting;
        float scale;       // screen pixels per reference pixel
        Vector2 reference; // the screen in reference pixels
    };
    const Case cases[] = {
        {1280, 720, "1.0", 1, {1280, 720}},
        {1920, 1080, "1.0", 1.5f, {1280, 720}},
        {2340, 1080, "1.0", 1.5f, {1560, 720}},
        {1080, 2340, "1.0", 0.84375f, {1280, 2340 / 0.84375f}},
        {1024, 768, "1.0", 0.8f, {1280, 960}},
        {1920, 1080, "1.2", 1.8f, {1920 / 1.8f, 600}},
        {2340, 1080, "0.75", 1.125f, {2080, 960}},
        {1920, 1080, "2", 1080 / 560.0f, {1920 * 560 / 1080.0f, 560}},   // stops at the minimum height
        {1080, 2340, "2.0", 1080 / 980.0f, {980, 2340 * 980 / 1080.0f}}, // stops at the minimum width
    };
    for (const Case& c : cases) {
        const std::string what = std::to_string(c.width) + "x" + std::to_string(c.height) + " at " + c.setting;
        UseSettingsText(c.setting);
        Screen::SetSize(c.width, c.height);
        EXPECT_NEAR(Canvas::scaleFactor(), c.scale, 1e-4f) << what;
        EXPECT_NEAR(Canvas::referenceSize().x, c.reference.x, 0.05f) << what;
        EXPECT_NEAR(Canvas::referenceSize().y, c.reference.y, 0.05f) << what;
        EXPECT_EQ(Canvas::ReferenceToScreen(Canvas::referenceSize()),
                  Vector2(static_cast<float>(c.width), static_cast<float>(c.height)))
            << what;
    }
}

} // namespace
} // namespace cr::test
