#include "support/RunCabRide.h"
#include "support/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <stb_image.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace cr::test {
namespace {

// The number after `"key":` in a result line, if present.
std::optional<double> NumberField(const std::string& line, const std::string& key) {
    std::size_t at = line.find("\"" + key + "\":");
    if (at == std::string::npos) {
        return std::nullopt;
    }
    const char* start = line.c_str() + at + key.size() + 3;
    char* end = nullptr;
    double value = std::strtod(start, &end);
    return end == start ? std::nullopt : std::optional<double>(value);
}

// Mean and spread of one colour channel's brightness (R+G+B) over rows [top, bottom).
struct RegionStats {
    double mean[3] = {0, 0, 0};
    double spread = 0; // standard deviation of R+G+B
};

RegionStats StatsOf(const unsigned char* rgb, int width, int top, int bottom) {
    RegionStats stats;
    double sum = 0;
    double squares = 0;
    const double count = static_cast<double>(width) * (bottom - top);
    for (int y = top; y < bottom; ++y) {
        for (int x = 0; x < width; ++x) {
            const unsigned char* p = rgb + (static_cast<std::size_t>(y) * width + x) * 3;
            double brightness = p[0] + p[1] + p[2];
            for (int c = 0; c < 3; ++c) {
                stats.mean[c] += p[c] / count;
            }
            sum += brightness;
            squares += brightness * brightness;
        }
    }
    stats.spread = std::sqrt(std::max(0.0, squares / count - (sum / count) * (sum / count)));
    return stats;
}

// The snow level a few seconds in, drawn offscreen at the size asked for: a real picture with
// sky above and something else below, then the run quits with the frame figures.
TEST(OffscreenRunTest, ScreenshotOfAGameplaySceneShowsSkyAboveAndTheWorldBelow) {
    OffscreenEnvironment environment;
    TempDir dir;
    const std::string png = dir.path() + "/out.png";
    RunResult run = RunCabRide(
        {"--offscreen", "--level", "2", "--prefs", ":memory:", "--size", "640x360", "--screenshot", png, "--at", "8"});
    if (run.exitStatus == 3 && run.err.find("OpenGL") != std::string::npos) {
        GTEST_SKIP() << "no OpenGL context can be made here: " << run.err;
    }
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_NE(run.LastLine().find("\"result\":\"quit\""), std::string::npos) << run.LastLine();
    EXPECT_NEAR(NumberField(run.LastLine(), "game_seconds").value_or(-1), 8, 1.0 / 60 + 1e-6);

    int width = 0;
    int height = 0;
    int channels = 0;
    unsigned char* rgb = stbi_load(png.c_str(), &width, &height, &channels, 3);
    ASSERT_NE(rgb, nullptr) << "no readable PNG at " << png;
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 360);
    RegionStats whole = StatsOf(rgb, width, 0, height);
    RegionStats sky = StatsOf(rgb, width, 0, height / 10);
    RegionStats ground = StatsOf(rgb, width, height * 8 / 10, height);
    // The player's train (train 1, in its crimson livery) runs ahead of the camera in the middle of
    // the picture, between the read-outs at the top and the junction slider at the bottom; nothing
    // else of the snow level is that red.
    const int left = width * 35 / 100;
    const int right = width * 65 / 100;
    const int top = height * 30 / 100;
    const int bottom = height * 75 / 100;
    int livery = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            const unsigned char* p = rgb + (static_cast<std::size_t>(y) * width + x) * 3;
            livery += p[0] > 90 && p[0] > 2 * p[1] && p[0] > 2 * p[2];
        }
    }
    stbi_image_free(rgb);
    EXPECT_GT(livery, (right - left) * (bottom - top) / 50) << "the red train is in the middle of the picture";

    EXPECT_GT(whole.spread, 20) << "the picture is not one colour";
    double difference = std::fabs(sky.mean[0] - ground.mean[0]) + std::fabs(sky.mean[1] - ground.mean[1]) +
                        std::fabs(sky.mean[2] - ground.mean[2]);
    EXPECT_GT(difference, 30) << "the sky region differs from the ground region";
    EXPECT_GT(sky.mean[2], sky.mean[0]) << "the sky is bluish";
}

// A scripted offscreen run saves a frame with `screenshot` and reports the frame figures; a
// headless run draws nothing and refuses every way of asking for a picture.
TEST(OffscreenRunTest, ScriptScreenshotAndFrameFiguresOfARenderingRun) {
    OffscreenEnvironment environment;
    TempDir dir;
    const std::string png = dir.path() + "/scripted.png";
    const std::string script = dir.Write("shot.script", "wait 0.5\nscreenshot " + png + "\nwait 0.1\n");
    const std::string trace = dir.path() + "/run.jsonl";
    RunResult run = RunCabRide({"--offscreen", "--level", "1", "--prefs", ":memory:", "--size", "320x240", "--script",
                                script, "--trace", trace});
    if (run.exitStatus == 3 && run.err.find("OpenGL") != std::string::npos) {
        GTEST_SKIP() << "no OpenGL context can be made here: " << run.err;
    }
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const std::string line = run.LastLine();
    EXPECT_NE(line.find("\"result\":\"script-end\""), std::string::npos) << line;
    std::optional<double> median = NumberField(line, "frame_ms_median");
    std::optional<double> p95 = NumberField(line, "frame_ms_p95");
    std::optional<double> drawCalls = NumberField(line, "draw_calls_max");
    ASSERT_TRUE(median && p95 && drawCalls) << line;
    EXPECT_GT(*median, 0);
    EXPECT_GE(*p95, *median);
    EXPECT_GT(*drawCalls, 1) << "the level is drawn";
    EXPECT_LE(*drawCalls, 150) << "instanced draws keep a level frame within the budget";
    // The first frame presented is announced once, on frame 1, with the gameplay scene and the
    // wall time since the process started (what start-up benchmarks stop their clock on).
    std::ifstream traceFile(trace);
    std::vector<std::string> firstFrames;
    for (std::string traceLine; std::getline(traceFile, traceLine);) {
        if (traceLine.find("\"ev\":\"first-frame\"") != std::string::npos) {
            firstFrames.push_back(traceLine);
        }
    }
    ASSERT_EQ(firstFrames.size(), 1u);
    EXPECT_NE(firstFrames[0].find("\"f\":1,"), std::string::npos) << firstFrames[0];
    const std::size_t sceneAt = line.find("\"scene\":");
    ASSERT_NE(sceneAt, std::string::npos) << line;
    const std::string scene = line.substr(sceneAt, line.find(',', sceneAt) - sceneAt);
    EXPECT_NE(firstFrames[0].find(scene), std::string::npos) << firstFrames[0] << " should name " << scene;
    std::optional<double> sinceStart = NumberField(firstFrames[0], "wall_ms");
    ASSERT_TRUE(sinceStart) << firstFrames[0];
    EXPECT_GT(*sinceStart, 0);
    int width = 0;
    int height = 0;
    int channels = 0;
    EXPECT_TRUE(stbi_info(png.c_str(), &width, &height, &channels)) << "no PNG at " << png;
    EXPECT_EQ(width, 320);
    EXPECT_EQ(height, 240);

    struct Refused {
        std::vector<std::string> args;
        std::string script;
        std::string expectedError;
    };
    const std::vector<Refused> refused = {
        {{"--screenshot", dir.path() + "/never.png"}, "", "--screenshot, --at and --size need a run that draws"},
        {{"--size", "640x480"}, "", "need a run that draws"},
        {{"--draw-every", "2"}, "", "--draw-every needs --offscreen"},
        {{}, "screenshot " + dir.path() + "/never.png\n", "h.script:1: screenshot: only windowed and offscreen runs"},
    };
    for (const Refused& c : refused) {
        std::vector<std::string> args = {"--headless", "--prefs", ":memory:"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        if (!c.script.empty()) {
            args.push_back("--script");
            args.push_back(dir.Write("h.script", c.script));
        }
        RunResult headless = RunCabRide(args);
        EXPECT_EQ(headless.exitStatus, 2) << c.expectedError;
        EXPECT_NE(headless.err.find(c.expectedError), std::string::npos) << headless.err;
        EXPECT_TRUE(headless.out.empty());
    }
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "/never.png"));
}

// The trace of a run without its wall-clock lines (the first frame's and the result's).
std::string TraceWithoutWallTimes(const std::string& path) {
    std::ifstream file(path);
    std::string kept;
    for (std::string line; std::getline(file, line);) {
        if (line.find("\"wall_ms\"") == std::string::npos) {
            kept += line + "\n";
        }
    }
    return kept;
}

// An offscreen run that draws one frame in several plays exactly as a headless run of the same
// game time (every rule runs in the frames it does not draw), and still draws the frame its
// screenshot is due in, which lies between two drawn frames here.
TEST(OffscreenRunTest, DrawingOneFrameInSeveralPlaysEveryFrameAndDrawsTheScreenshot) {
    OffscreenEnvironment environment;
    TempDir dir;
    const std::string png = dir.path() + "/between.png";
    // --max-seconds ends the run should the screenshot never be taken.
    RunResult offscreen = RunCabRide({"--offscreen", "--draw-every", "7", "--level", "1", "--prefs",
                                      ":memory:", "--size", "320x240", "--screenshot", png, "--at", "0.3",
                                      "--max-seconds", "0.5", "--trace", dir.path() + "/offscreen.jsonl"});
    if (offscreen.exitStatus == 3 && offscreen.err.find("OpenGL") != std::string::npos) {
        GTEST_SKIP() << "no OpenGL context can be made here: " << offscreen.err;
    }
    ASSERT_EQ(offscreen.exitStatus, 0) << offscreen.err;
    RunResult headless = RunCabRide({"--headless", "--level", "1", "--prefs", ":memory:", "--max-seconds", "0.3",
                                     "--trace", dir.path() + "/headless.jsonl"});
    ASSERT_EQ(headless.exitStatus, 0) << headless.err;
    const std::string played = TraceWithoutWallTimes(dir.path() + "/headless.jsonl");
    EXPECT_NE(played.find("\"ev\":\"scene\""), std::string::npos) << played;
    EXPECT_EQ(TraceWithoutWallTimes(dir.path() + "/offscreen.jsonl"), played);
    // The screenshot is taken only in a frame that is drawn: frame 18, between the drawn frames
    // 15 and 22, ended the run.
    EXPECT_NE(offscreen.LastLine().find("\"frames\":18,"), std::string::npos) << offscreen.LastLine();
    int width = 0;
    int height = 0;
    int channels = 0;
    unsigned char* rgb = stbi_load(png.c_str(), &width, &height, &channels, 3);
    ASSERT_NE(rgb, nullptr) << "no PNG at " << png;
    EXPECT_EQ(width, 320);
    EXPECT_EQ(height, 240);
    const RegionStats sky = StatsOf(rgb, width, 0, height / 4);
    const RegionStats ground = StatsOf(rgb, width, height * 3 / 4, height);
    stbi_image_free(rgb);
    EXPECT_GT(std::fabs(sky.mean[2] - ground.mean[2]) + std::fabs(sky.mean[0] - ground.mean[0]), 30)
        << "the screenshot shows the world";
}

} // namespace
} // namespace cr::test
