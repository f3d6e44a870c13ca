#include "support/RunCabRide.h"
#include "support/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <stb_image.h>

#include <functional>
#include <string>

namespace cr::test {
namespace {

// A decoded RGB picture and questions about its regions, in fractions of its size.
struct Picture {
    const unsigned char* rgb = nullptr;
    int width = 0;
    int height = 0;

    const unsigned char* At(int x, int y) const { return rgb + (static_cast<std::size_t>(y) * width + x) * 3; }
    int X(double fraction) const { return static_cast<int>(fraction * width); }
    int Y(double fraction) const { return static_cast<int>(fraction * height); }

    // The share of the region's pixels for which `test` holds.
    double Share(double left, double top, double right, double bottom,
                 const std::function<bool(const unsigned char*)>& test) const {
        int hits = 0;
        int count = 0;
        for (int y = Y(top); y < Y(bottom); ++y) {
            for (int x = X(left); x < X(right); ++x) {
                hits += test(At(x, y)) ? 1 : 0;
                ++count;
            }
        }
        return count > 0 ? static_cast<double>(hits) / count : 0.0;
    }

    // Whether the region holds a thin dark upright at least `tall` of the picture's height whose
    // top carries a dark arm at least `reach` of its width: an overhead-line mast and its arm over
    // the track (not the dark end of a wagon, which is as wide as it is tall).
    bool HasMast(double left, double right, double tall, double reach) const {
        auto dark = [&](int x, int y) {
            const unsigned char* p = At(x, y);
            return p[0] + p[1] + p[2] < 160;
        };
        for (int x = X(left); x < X(right); ++x) {
            int run = 0;
            for (int y = height - 1; y >= 0; --y) {
                run = dark(x, y) ? run + 1 : 0;
                if (run < Y(tall) || (y > 0 && dark(x, y - 1))) {
                    continue;
                }
                const int middle = y + run / 2;
                const int beside = X(0.02);
                if (x < beside || x + beside >= width || dark(x - beside, middle) || dark(x + beside, middle)) {
                    continue;
                }
                // The top of an upright: look for the arm along the rows just below it.
                for (int armY = y; armY < std::min(height, y + Y(0.03)); ++armY) {
                    for (const int step : {-1, 1}) {
                        int length = 0;
                        for (int ax = x; ax >= 0 && ax < width && dark(ax, armY); ax += step) {
                            ++length;
                        }
                        if (length >= X(reach)) {
                            return true;
                        }
                    }
                }
            }
        }
        return false;
    }
};

// The city level a few seconds in, from the chase camera: a hazy sky above, blocks of brick,
// concrete and glass rising over the horizon on both sides of the line, the player's red train
// on the track in the middle, and the overhead line's masts with their arms over the track.
TEST(CityLookPictureTest, TheCityShowsSkyBuildingsOnBothSidesTheTrainAndTheOverheadLine) {
    OffscreenEnvironment environment;
    TempDir dir;
    const std::string png = dir.path() + "/city.png";
    RunResult run =
        RunCabRide({"--offscreen", "--levels", std::string(CAB_RIDE_TEST_DIR) + "/content/look/lookcity-levels",
                    "--level", "31", "--prefs", ":memory:", "--size", "480x270", "--screenshot", png, "--at", "8"});
    if (run.exitStatus == 3 && run.err.find("OpenGL") != std::string::npos) {
        GTEST_SKIP() << "no OpenGL context can be made here: " << run.err;
    }
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_NE(run.LastLine().find("\"scene\":\"City theme\""), std::string::npos) << run.LastLine();
    int channels = 0;
    Picture picture;
    unsigned char* rgb = stbi_load(png.c_str(), &picture.width, &picture.height, &channels, 3);
    ASSERT_NE(rgb, nullptr) << "no readable PNG at " << png;
    picture.rgb = rgb;

    auto skyLike = [](const unsigned char* p) { return p[2] > 150 && p[2] >= p[0] && p[0] + p[1] + p[2] > 480; };
    auto brick = [](const unsigned char* p) { return p[0] > 100 && p[0] > p[1] * 1.4 && p[0] > p[2] * 1.6; };
    auto dark = [](const unsigned char* p) { return p[0] + p[1] + p[2] < 300; };
    auto crimson = [](const unsigned char* p) { return p[0] > 90 && p[0] > 2 * p[1] && p[0] > 2 * p[2]; };

    EXPECT_GT(picture.Share(0.40, 0.0, 0.60, 0.08, skyLike), 0.8) << "a pale sky over the middle of the picture";
    // Above the horizon at each side, clear of the read-outs and buttons in the corners.
    struct Side {
        const char* name;
        double left;
        double right;
    };
    for (const Side& side : {Side{"left", 0.18, 0.42}, Side{"right", 0.58, 0.80}}) {
        SCOPED_TRACE(side.name);
        const double built = 1.0 - picture.Share(side.left, 0.06, side.right, 0.22, skyLike);
        EXPECT_GT(built, 0.3) << "buildings rise over the horizon";
        EXPECT_GT(picture.Share(side.left, 0.06, side.right, 0.22, dark), 0.04) << "their windows";
    }
    EXPECT_GT(picture.Share(0.0, 0.05, 1.0, 0.35, brick), 0.02) << "brick fronts among the buildings";
    EXPECT_GT(picture.Share(0.35, 0.30, 0.65, 0.75, crimson), 0.02) << "the red train on the track in the middle";
    EXPECT_TRUE(picture.HasMast(0.25, 0.50, 0.2, 0.08)) << "a mast with its arm over the track";
    stbi_image_free(rgb);
}

} // namespace
} // namespace cr::test
