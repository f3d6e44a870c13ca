#include "support/RunCabRide.h"
#include "support/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <stb_image.h>

#include <functional>
#include <string>

namespace cr::test {
namespace {

const std::string kLevels = std::string(CAB_RIDE_TEST_DIR) + "/content/look/lookday-levels";

// A picture read from a PNG, RGB.
class Picture {
public:
    explicit Picture(const std::string& path) { rgb_ = stbi_load(path.c_str(), &width_, &height_, &channels_, 3); }
    ~Picture() { stbi_image_free(rgb_); }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    bool loaded() const { return rgb_ != nullptr; }
    int width() const { return width_; }
    int height() const { return height_; }

    // The share of the pixels in [x0, x1) × [y0, y1) (shares of the picture's size, y down) for
    // which `test(r, g, b)` holds.
    double ShareOf(double x0, double x1, double y0, double y1, const std::function<bool(int, int, int)>& test) const {
        int count = 0;
        int hits = 0;
        for (int y = static_cast<int>(y0 * height_); y < static_cast<int>(y1 * height_); ++y) {
            for (int x = static_cast<int>(x0 * width_); x < static_cast<int>(x1 * width_); ++x) {
                const unsigned char* p =
                    rgb_ +
                    (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 3;
                ++count;
                hits += test(p[0], p[1], p[2]) ? 1 : 0;
            }
        }
        return count > 0 ? static_cast<double>(hits) / count : 0.0;
    }

private:
    unsigned char* rgb_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    int channels_ = 0;
};

bool Green(int r, int g, int b) {
    return g > r + 15 && g > b + 15;
}
bool BrightBlue(int r, int g, int b) {
    return b > r + 40 && b > g && r + g + b > 3 * 140;
}
bool Livery(int r, int g, int b) {
    return r > 90 && r > 2 * g && r > 2 * b;
}

// The countryside level a few seconds in, behind the train: a bright blue sky over green
// country, the red train in the middle and the line running on under the camera.
TEST(CountrysidePictureTest, BrightBlueSkyOverGreenCountryWithTheTrainOnItsLine) {
    OffscreenEnvironment environment;
    TempDir dir;
    const std::string png = dir.path() + "/countryside.png";
    RunResult run = RunCabRide({"--offscreen", "--levels", kLevels, "--level", "41", "--prefs", ":memory:", "--size",
                                "640x360", "--screenshot", png, "--at", "8"});
    if (run.exitStatus == 3 && run.err.find("OpenGL") != std::string::npos) {
        GTEST_SKIP() << "no OpenGL context can be made here: " << run.err;
    }
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_NE(run.LastLine().find("\"scene\":\"Daytheme\""), std::string::npos) << run.LastLine();
    const Picture picture(png);
    ASSERT_TRUE(picture.loaded()) << "no readable PNG at " << png;

    struct Region {
        const char* what;
        double x0, x1, y0, y1;
        bool (*test)(int, int, int);
        double atLeast; // share of the region's pixels
    };
    const Region regions[] = {
        {"a bright blue sky across the top, between the read-outs", 0.2, 0.78, 0.0, 0.1, BrightBlue, 0.85},
        {"green ground over the lower half", 0.0, 1.0, 0.5, 1.0, Green, 0.55},
        {"green ground beside the line, below the controls", 0.05, 0.25, 0.97, 1.0, Green, 0.8},
        {"the red train in the middle", 0.35, 0.65, 0.3, 0.75, Livery, 0.02},
        {"the line under the camera, not grass", 0.35, 0.6, 0.97, 1.0,
         [](int r, int g, int b) { return !Green(r, g, b) && !BrightBlue(r, g, b); }, 0.5},
    };
    for (const Region& region : regions) {
        EXPECT_GE(picture.ShareOf(region.x0, region.x1, region.y0, region.y1, region.test), region.atLeast)
            << region.what;
    }
}

} // namespace
} // namespace cr::test
