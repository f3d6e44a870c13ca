#include "content/level/LevelCatalogue.h"
#include "content/level/LevelFixture.h"
#include "support/RunCabRide.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace cr::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

std::string Repeated(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) {
        text += piece;
    }
    return text;
}

struct BoundedCase {
    const char* what;
    std::string text;    // the whole level03.json
    std::string problem; // a line the run must print
};

// Files that cost memory or time without bounds before: each is refused by the real game with
// exit 2 and its named problem, holding little memory.
std::vector<BoundedCase> BoundedCases() {
    const std::string full(kFullLevel);
    return {
        {"deep nesting", R"({"level": 3, "theme": )" + Repeated("[", 100000) + Repeated("]", 100000) + "}",
         "level03.json: nested deeper than 16 objects and lists (at line 1, column 38)"},
        {"object of thousands of fields",
         Replaced(full, R"("level": 3,)", R"("level": 3, )" + Repeated(R"("seed": 1, )", 5000)),
         "level03.json: an object of more than 64 fields (at line 2, column 714)"},
        {"oversized file", full + std::string(300 * 1024, ' '),
         "level03.json: more than 262144 bytes: too big for a level file"},
        {"segment a million kilometres long", Replaced(full, R"("length": 82.92)", R"("length": 1e9)"),
         "level03.json: track.runs[0].segments[4].length: must be 0 … 10000 m, found 1000000000"},
        {"huge arc radius", Replaced(full, R"("radius": 300)", R"("radius": 5e8)"),
         "level03.json: track.runs[0].segments[1].radius: must be 0 … 20000 m, found 500000000"},
        {"runs too long together",
         Replaced(full, R"({"kind": "Straight", "length": 82.92})",
                  R"({"kind": "Straight", "length": 82.92})" +
                      Repeated(R"(, {"kind": "Straight", "length": 9000})", 6)),
         "level03.json: track.runs[0].segments: the run is 54640 m long, more than 50000 m"},
        {"huge scenery density", Replaced(full, R"("density": 2.5)", R"("density": 3e6)"),
         "level03.json: scenery.density: must be 0 … 20, found 3000000"},
        {"passengers in the millions", Replaced(full, R"("passengers": 4)", R"("passengers": 4000000)"),
         "level03.json: stations[0].passengers: must be 0 … 100, found 4000000"},
        {"too many segments",
         Replaced(full, R"({"kind": "Straight", "length": 82.92})",
                  Repeated(R"({"kind": "Straight", "length": 0.1}, )", 300) +
                      R"({"kind": "Straight", "length": 82.92})"),
         "level03.json: track.runs[0].segments: 305 entries are too many (at most 256)"},
        {"over-long name", Replaced(full, R"("name": "North")", R"("name": ")" + std::string(5000, 'N') + "\""),
         "level03.json: stations[0].name: text of 5000 characters is too long (at most 100)"},
        {"point far out of the world", Replaced(full, R"("position": [4, 6, 0])", R"("position": [4, 6, 1e8])"),
         "level03.json: viewpoints.intro[2].position[2]: 100000000 is out of range (at most 100000 either way)"},
        {"hundreds of problems",
         Replaced(full, R"("zones": [)",
                  R"("zones": [)" + Repeated(R"({"kind": "Nope", "run": "main", "distance": 1, "length": 1}, )", 250)),
         "level03.json: ... and 200 more problems"},
    };
}

TEST(LevelBoundsTest, EachUnboundedInputEndsInExitTwoNamingItsProblem) {
    for (const BoundedCase& bounded : BoundedCases()) {
        TemporaryFolder folder;
        folder.Write("level03.json", bounded.text);
        const RunResult run = RunCabRide({"--headless", "--levels", folder.path(), "--level", "3"});
        EXPECT_EQ(run.exitStatus, 2) << bounded.what;
        EXPECT_THAT(run.err, HasSubstr(bounded.problem)) << bounded.what;
        // A bad file is refused before anything of its size is built: the run holds what the game
        // holds at start-up, far below this (sanitizer builds included).
        EXPECT_LT(run.peakKilobytes, 512 * 1024) << bounded.what;
    }
}

TEST(LevelBoundsTest, TheCatalogueReadsALevelsFileOnlyWhenItIsAskedFor) {
    TemporaryFolder folder;
    const std::string full(kFullLevel);
    folder.Write("level03.json", full);
    folder.Write("level05.json", R"({"level": 5, "theme": )" + Repeated("[", 100) + "}");
    folder.Write("level07.json",
                 Replaced(Replaced(full, R"("level": 3)", R"("level": 7)"), R"("radius": 300)", R"("radius": -300)"));
    const LevelCatalogue catalogue = LevelCatalogue::LoadFolder(folder.path());
    EXPECT_TRUE(catalogue.HasFile(5));
    EXPECT_TRUE(catalogue.FindLevel(3));
    EXPECT_FALSE(catalogue.FindSummary(5));

    // Level selection's figures come from those fields alone; the broken track is found when the
    // level is wanted, and the figures go with it.
    const std::optional<LevelSummary> seven = catalogue.FindSummary(7);
    ASSERT_TRUE(seven);
    EXPECT_EQ(seven->figures.stops, 2);
    EXPECT_EQ(seven->figures.totalSeconds, 210);
    EXPECT_EQ(seven->figures.maximumXP, 400);
    EXPECT_FALSE(catalogue.FindLevel(7));
    EXPECT_FALSE(catalogue.FindSummary(7));

    // Mended after listing and before it was asked for: the mended file is what is read.
    folder.Write("level05.json", Replaced(full, R"("level": 3)", R"("level": 5)"));
    EXPECT_TRUE(catalogue.FindLevel(5));
    EXPECT_THAT(catalogue.problems(),
                ElementsAre("level07.json: track.runs[0].segments[1].radius: must be above 0 m, found -300"));
}

} // namespace
} // namespace cr::test
