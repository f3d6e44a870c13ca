#include "content/look/InterfaceArt.h"
#include "content/look/NightIslandDetailsArt.h"
#include "platform/render/PixelCanvas.h"
#include "platform/render/SpriteArt.h"
#include "support/RunCabRide.h"
#include "support/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <stb_image.h>

#include <functional>
#include <memory>
#include <string>

namespace cr::test {
namespace {

const std::string kLevels = std::string(CAB_RIDE_TEST_DIR) + "/content/look/looknight-levels";

// An RGB picture read from a PNG, looked at by regions given in shares of its size.
class Picture {
public:
    explicit Picture(const std::string& path) {
        int channels = 0;
        pixels_.reset(stbi_load(path.c_str(), &width_, &height_, &channels, 3));
    }
    bool loaded() const { return pixels_ != nullptr; }

    // Mean of (R + G + B) / 3 and of each channel over the region, 0 … 255.
    struct Mean {
        double brightness = 0, r = 0, g = 0, b = 0;
    };
    Mean MeanOf(double x0, double y0, double x1, double y1) const {
        Mean mean;
        double count = 0;
        Each(x0, y0, x1, y1, [&](const unsigned char* p) {
            mean.r += p[0];
            mean.g += p[1];
            mean.b += p[2];
            ++count;
        });
        if (count > 0) {
            mean.r /= count;
            mean.g /= count;
            mean.b /= count;
            mean.brightness = (mean.r + mean.g + mean.b) / 3;
        }
        return mean;
    }
    // Pixels of the region that `test` accepts.
    int Count(double x0, double y0, double x1, double y1, const std::function<bool(int, int, int)>& test) const {
        int count = 0;
        Each(x0, y0, x1, y1, [&](const unsigned char* p) { count += test(p[0], p[1], p[2]) ? 1 : 0; });
        return count;
    }

private:
    void Each(double x0, double y0, double x1, double y1,
              const std::function<void(const unsigned char*)>& visit) const {
        for (int y = static_cast<int>(y0 * height_); y < static_cast<int>(y1 * height_); ++y) {
            for (int x = static_cast<int>(x0 * width_); x < static_cast<int>(x1 * width_); ++x) {
                visit(pixels_.get() + (static_cast<std::size_t>(y) * width_ + x) * 3);
            }
        }
    }

    struct Free {
        void operator()(unsigned char* p) const { stbi_image_free(p); }
    };
    std::unique_ptr<unsigned char, Free> pixels_;
    int width_ = 0;
    int height_ = 0;
};

// The night level from the driver's view, the train standing at its start: one frame with the
// head-lights off and one with them on. The night is dark, the sky holds stars and the moon, the
// village's windows glow, and the head-lights throw a pool of light on the track ahead that the
// ground beside it does not get.
TEST(NightIslandPictureTest, TheNightIsDarkWithLitPointsAndTheHeadLightsLightTheTrackAhead) {
    OffscreenEnvironment environment;
    TempDir dir;
    const std::string dark = dir.path() + "/dark.png";
    const std::string lit = dir.path() + "/lit.png";
    const std::string script = dir.Write("night.script", "wait-until state=GamePlay\n"
                                                         "click CameraButton\n"
                                                         "wait-until camera=DriverView\n"
                                                         "wait 0.5\n"
                                                         "screenshot " +
                                                             dark +
                                                             "\n"
                                                             "click Light\n"
                                                             "wait 0.3\n"
                                                             "screenshot " +
                                                             lit +
                                                             "\n"
                                                             "wait 0.1\n");
    RunResult run = RunCabRide({"--offscreen", "--levels", kLevels, "--level", "21", "--prefs", ":memory:", "--size",
                                "480x270", "--script", script});
    if (run.exitStatus == 3 && run.err.find("OpenGL") != std::string::npos) {
        GTEST_SKIP() << "no OpenGL context can be made here: " << run.err;
    }
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_NE(run.LastLine().find("\"scene\":\"GreenIland_theme\""), std::string::npos) << run.LastLine();
    const Picture before(dark);
    const Picture after(lit);
    ASSERT_TRUE(before.loaded() && after.loaded()) << "no readable PNGs in " << dir.path();

    // The regions, as shares of the picture (x right, y down), clear of the interface: the
    // track ahead of the engine in the middle, the ground beside the line on the left, the sky
    // over the middle, the engine at the bottom.
    struct Region {
        double x0, y0, x1, y1;
    };
    const Region pool{0.44, 0.58, 0.53, 0.68};
    const Region ground{0.02, 0.58, 0.2, 0.76};
    const Region sky{0.22, 0.0, 0.78, 0.1};
    const Region skyAndLand{0.2, 0.0, 0.8, 0.6};
    const Region engine{0.45, 0.72, 0.75, 0.86};
    auto mean = [](const Picture& picture, const Region& r) { return picture.MeanOf(r.x0, r.y0, r.x1, r.y1); };
    auto count = [](const Picture& picture, const Region& r, const std::function<bool(int, int, int)>& test) {
        return picture.Count(r.x0, r.y0, r.x1, r.y1, test);
    };

    // Dark overall: the sky blue-black, the ground beside the line dark, lights on or off.
    for (const Picture* picture : {&before, &after}) {
        SCOPED_TRACE(picture == &before ? "head-lights off" : "head-lights on");
        EXPECT_LT(picture->MeanOf(0, 0, 1, 1).brightness, 60);
        const Picture::Mean top = mean(*picture, sky);
        EXPECT_LT(top.brightness, 30) << "the sky is dark";
        EXPECT_GT(top.b, top.r) << "the sky is blue-black";
        EXPECT_LT(mean(*picture, ground).brightness, 40) << "the ground beside the line is dark";
    }
    // Lit points: cold white stars and the moon in the sky, warm windows among the houses.
    EXPECT_GT(count(after, skyAndLand, [](int r, int g, int b) { return r > 150 && g > 150 && b >= r - 10; }), 20)
        << "stars and the moon";
    EXPECT_GT(count(after, skyAndLand, [](int r, int g, int b) { return r > 150 && r > 2 * b && g > r / 2; }), 4)
        << "lit windows";
    // The player's crimson engine in front of the eye, dim in the moonlight.
    EXPECT_GT(count(after, engine, [](int r, int g, int b) { return r > 12 && r > 2 * g && r > 2 * b; }), 300)
        << "the engine";
    // The head-lights' pool on the track ahead: much brighter than without them, and than the
    // ground beside the line.
    const double poolOff = mean(before, pool).brightness;
    const double poolOn = mean(after, pool).brightness;
    EXPECT_GT(poolOn, poolOff * 2.5) << "off " << poolOff << ", on " << poolOn;
    EXPECT_GT(poolOn, mean(after, ground).brightness * 3) << "the pool stands out from the ground beside the line";
}

// The theme's card for the level-selection details: a night scene, dark with a bright moon and
// warm windows.
TEST(NightIslandPictureTest, TheDetailsCardIsANightSceneWithTheMoonAndLitWindows) {
    InterfaceArt::RegisterAll();
    ASSERT_TRUE(SpriteArt::Has("ThemeDetailsNightIsland"));
    const PixelCanvas card = SpriteArt::Paint("ThemeDetailsNightIsland", 320, 180);
    double brightness = 0;
    int moon = 0;
    int windows = 0;
    for (int y = 0; y < card.height(); ++y) {
        for (int x = 0; x < card.width(); ++x) {
            const Color c = card.At(x, y);
            ASSERT_GT(c.a, 0.99f) << "the card is opaque at " << x << ", " << y;
            brightness += (c.r + c.g + c.b) / 3;
            moon += c.r > 0.9f && c.g > 0.9f && c.b > 0.75f;
            windows += c.r > 0.9f && c.b < 0.5f;
        }
    }
    EXPECT_LT(brightness / (card.width() * card.height()), 0.2) << "a night scene";
    EXPECT_GT(moon, 100) << "the moon";
    EXPECT_GT(windows, 30) << "lit windows";
}

} // namespace
} // namespace cr::test
