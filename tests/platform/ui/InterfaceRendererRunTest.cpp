#include "platform/ui/draw/FontFace.h"
#include "support/RunCabRide.h"
#include "support/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <stb_image.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>

namespace cr::test {
namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 360;

// An RGB picture read from a PNG; empty when it cannot be read.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;

    static Picture Load(const std::string& path) {
        Picture picture;
        int channels = 0;
        unsigned char* data = stbi_load(path.c_str(), &picture.width, &picture.height, &channels, 3);
        if (data) {
            picture.rgb.assign(data, data + static_cast<std::size_t>(picture.width) * picture.height * 3);
            stbi_image_free(data);
        }
        return picture;
    }
    const unsigned char* At(int x, int y) const { // y: rows from the top
        return &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
    }
    int Brightness(int x, int y) const {
        const unsigned char* p = At(x, y);
        return p[0] + p[1] + p[2];
    }
};

// A region of the picture: columns [x0, x1), rows [y0, y1) from the top.
struct Region {
    int x0, y0, x1, y1;
    int area() const { return (x1 - x0) * (y1 - y0); }
};

// Neighbouring pixels along a row whose brightness (R+G+B) differs by more than 150: the sharp
// edges of letters. Sky, snow and soft shading have next to none.
int SharpEdges(const Picture& picture, const Region& region) {
    int edges = 0;
    for (int y = region.y0; y < region.y1; ++y) {
        for (int x = region.x0 + 1; x < region.x1; ++x) {
            edges += std::abs(picture.Brightness(x, y) - picture.Brightness(x - 1, y)) > 150 ? 1 : 0;
        }
    }
    return edges;
}

// Pixels whose colour differs from the other picture's by more than 60 (sum over channels).
int ChangedPixels(const Picture& a, const Picture& b, const Region& region) {
    int changed = 0;
    for (int y = region.y0; y < region.y1; ++y) {
        for (int x = region.x0; x < region.x1; ++x) {
            const unsigned char* p = a.At(x, y);
            const unsigned char* q = b.At(x, y);
            changed += std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 60 ? 1 : 0;
        }
    }
    return changed;
}

// The region's commonest colour, quantised to 16 levels a channel, and its share of the pixels.
std::pair<int, double> CommonestColour(const Picture& picture, const Region& region) {
    std::map<int, int> counts;
    for (int y = region.y0; y < region.y1; ++y) {
        for (int x = region.x0; x < region.x1; ++x) {
            const unsigned char* p = picture.At(x, y);
            ++counts[(p[0] / 16) << 8 | (p[1] / 16) << 4 | (p[2] / 16)];
        }
    }
    auto best = std::max_element(counts.begin(), counts.end(),
                                 [](const auto& a, const auto& b) { return a.second < b.second; });
    return {best->first, static_cast<double>(best->second) / region.area()};
}

double ShareOf(const Picture& picture, const Region& region, int quantised) {
    int count = 0;
    for (int y = region.y0; y < region.y1; ++y) {
        for (int x = region.x0; x < region.x1; ++x) {
            const unsigned char* p = picture.At(x, y);
            count += ((p[0] / 16) << 8 | (p[1] / 16) << 4 | (p[2] / 16)) == quantised ? 1 : 0;
        }
    }
    return static_cast<double>(count) / region.area();
}

// A named font file that is missing stops a run that draws at start-up: exit 3, with the file
// and the package that brings the game's font named. One that is there but damaged (here cut
// short) is bad input: exit 2 naming the file, before anything is drawn with it.
TEST(InterfaceRendererRunTest, AMissingOrDamagedFontIsAStartUpErrorNamingTheFile) {
    OffscreenEnvironment environment;
    TempDir dir;
    InterfaceFontFiles files;
    std::string error;
    ASSERT_TRUE(LocateInterfaceFont("", files, error)) << error;
    std::string bytes = ReadFile(files.regular);
    bytes.resize(bytes.size() / 3);
    const std::string missing = dir.path() + "/fonts/NoSuchFont.ttf";
    const std::string cut = dir.Write("Cut.ttf", bytes);
    struct Case {
        std::string font;
        int exitStatus;
        std::vector<std::string> messages;
    };
    const std::vector<Case> cases = {
        {missing, 3, {"interface font not found: " + missing, "fonts-dejavu-core"}},
        {cut, 2, {"interface font " + cut + ": ", "runs past the end of the file"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.font);
        const std::string settings = dir.Write("settings.toml", "[interface]\nfont = \"" + c.font + "\"\n");
        RunResult run = RunCabRide({"--offscreen", "--level", "1", "--prefs", ":memory:", "--settings", settings,
                                    "--size", "320x180", "--screenshot", dir.path() + "/never.png", "--at", "1"});
        if (run.exitStatus == 3 && run.err.find("OpenGL") != std::string::npos) {
            GTEST_SKIP() << "no OpenGL context can be made here: " << run.err;
        }
        EXPECT_EQ(run.exitStatus, c.exitStatus) << run.err;
        for (const std::string& message : c.messages) {
            EXPECT_NE(run.err.find(message), std::string::npos) << run.err;
        }
        EXPECT_FALSE(std::filesystem::exists(dir.path() + "/never.png"));
    }
}

// Level 2 once play has started, then paused, drawn with the interface and with it hidden
// (interface.visible = false) from the same deterministic run: the HUD's text shows as sharp
// edges in the countdown's region at the top centre that the world alone lacks, the bottom
// centre holds controls the world alone lacks, and the pause panel covers the screen's centre
// in a flat colour of its own.
TEST(InterfaceRendererRunTest, HudTextAndThePausePanelAreDrawnOverTheWorld) {
    OffscreenEnvironment environment;
    TempDir dir;
    auto shots = [&](const std::string& tag, bool visible) {
        const std::string playing = dir.path() + "/" + tag + "-playing.png";
        const std::string paused = dir.path() + "/" + tag + "-paused.png";
        const std::string script = dir.Write(tag + ".script", "wait-until state=GamePlay timeout 10\nwait 0.2\n"
                                                              "screenshot " +
                                                                  playing +
                                                                  "\nclick PauseButton\n"
                                                                  "wait 1\nscreenshot " +
                                                                  paused + "\n");
        std::vector<std::string> args = {
            "--offscreen", "--level", "2", "--prefs", ":memory:", "--size", "640x360", "--script", script};
        if (!visible) {
            args.push_back("--settings");
            args.push_back(dir.Write(tag + ".toml", "[interface]\nvisible = false\n"));
        }
        RunResult run = RunCabRide(args);
        EXPECT_EQ(run.exitStatus, 0) << run.err;
        return std::array<Picture, 2>{Picture::Load(playing), Picture::Load(paused)};
    };
    std::array<Picture, 2> drawn = shots("drawn", true);
    if (HasFailure()) {
        return;
    }
    std::array<Picture, 2> world = shots("world", false);
    for (const Picture* picture : {&drawn[0], &drawn[1], &world[0], &world[1]}) {
        ASSERT_EQ(picture->width, kWidth);
        ASSERT_EQ(picture->height, kHeight);
    }

    // The countdown's pill in the left column: reference x 16 … 186, 148 … 204 under the top, at
    // half a screen pixel per reference pixel.
    const Region timer{8, 74, 93, 102};
    const int textEdges = SharpEdges(drawn[0], timer);
    const int worldEdges = SharpEdges(world[0], timer);
    EXPECT_GE(textEdges, 40) << "the countdown's digits";
    EXPECT_LT(worldEdges * 4, textEdges) << "the world alone has few sharp edges there";
    EXPECT_GE(ChangedPixels(drawn[0], world[0], timer), timer.area() / 20);

    const Region bottom{kWidth / 2 - 120, kHeight - 90, kWidth / 2 + 120, kHeight};
    EXPECT_GE(ChangedPixels(drawn[0], world[0], bottom), bottom.area() / 10) << "controls at the bottom centre";

    const Region centre{kWidth / 2 - 120, kHeight / 2 - 60, kWidth / 2 + 120, kHeight / 2 + 60};
    EXPECT_GE(ChangedPixels(drawn[1], drawn[0], centre), centre.area() / 2) << "the panel covers the centre";
    auto [panelColour, share] = CommonestColour(drawn[1], centre);
    EXPECT_GE(share, 0.3) << "a panel is mostly one flat colour";
    EXPECT_LT(ShareOf(drawn[0], centre, panelColour), 0.1) << "that is not the playing screen's colour";
    EXPECT_LT(ShareOf(world[1], centre, panelColour), 0.1) << "nor the paused world's";
}

} // namespace
} // namespace cr::test
