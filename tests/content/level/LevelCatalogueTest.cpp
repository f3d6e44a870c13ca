#include "content/level/LevelCatalogue.h"
#include "content/level/DriverPath.h"
#include "content/level/LevelFixture.h"
#include "content/level/LevelLoader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace cr::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(LevelLoaderCatalogueTest, KeepsTheSoundLevelsAndSaysWhyTheOthersCannotBePlayed) {
    TemporaryFolder folder;
    folder.Write("level03.json", kFullLevel);
    folder.Write("level04.json", Replaced(std::string(kFullLevel), R"("passengers": 4,)", ""));
    folder.Write("level05.json", kFullLevel); // says it is level 3
    folder.Write("level7.json", kFullLevel);
    folder.Write("README.md", "not a level");

    const LevelCatalogue catalogue = LevelCatalogue::LoadFolder(folder.path());
    ASSERT_EQ(catalogue.levels().size(), 1u);
    EXPECT_EQ(catalogue.levels()[0]->level, 3);

    const LevelCatalogue::Lookup three = catalogue.FindLevel(3);
    ASSERT_TRUE(three);
    EXPECT_EQ(three.level->sourceFile, "level03.json");
    EXPECT_THAT(three.problems, IsEmpty());

    const LevelCatalogue::Lookup four = catalogue.FindLevel(4);
    EXPECT_FALSE(four);
    EXPECT_THAT(four.problems, ElementsAre("level04.json: stations[0].passengers: missing field"));

    EXPECT_THAT(catalogue.FindLevel(5).problems,
                ElementsAre("level05.json: level: 3 does not match the file name (level 5)"));
    const LevelCatalogue::Lookup seven = catalogue.FindLevel(7);
    EXPECT_FALSE(seven);
    EXPECT_THAT(seven.problems, ElementsAre("no data for level 7"));

    EXPECT_THAT(catalogue.problems(),
                ElementsAre("level04.json: stations[0].passengers: missing field",
                            "level05.json: level: 3 does not match the file name (level 5)",
                            "level7.json: not a level file name: level files are named levelNN.json, level01.json "
                            "… level50.json"));
}

TEST(LevelLoaderCatalogueTest, AMissingFolderIsAProblemNotACrash) {
    const LevelCatalogue catalogue = LevelCatalogue::LoadFolder("/nonexistent/cab-ride/levels");
    EXPECT_THAT(catalogue.levels(), IsEmpty());
    ASSERT_EQ(catalogue.problems().size(), 1u);
    EXPECT_EQ(catalogue.problems()[0].rfind("/nonexistent/cab-ride/levels: cannot be read (", 0), 0u);
    EXPECT_THAT(catalogue.FindLevel(1).problems, ElementsAre("no data for level 1"));
}

// ---- The shipped levels ----

class LevelLoaderShippedLevelsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { catalogue_ = new LevelCatalogue(LevelCatalogue::LoadShipped()); }
    static void TearDownTestSuite() {
        delete catalogue_;
        catalogue_ = nullptr;
    }
    static const LevelCatalogue& catalogue() { return *catalogue_; }

private:
    static inline LevelCatalogue* catalogue_ = nullptr;
};

TEST_F(LevelLoaderShippedLevelsTest, EveryShippedLevelLoadsWithoutProblems) {
    EXPECT_THAT(catalogue().problems(), IsEmpty());
    for (std::int32_t level = 1; level <= 5; ++level) {
        EXPECT_TRUE(catalogue().FindLevel(level)) << "level " << level;
    }
}

TEST_F(LevelLoaderShippedLevelsTest, LevelsOneToFiveTeachThenAddLimitsHornsAndStops) {
    struct Expected {
        LevelTheme theme;
        std::int32_t stops;
    };
    // Level selection opens levels 1, 3 and 5 in the desert scene and 2 and 4 in the snow scene.
    const std::map<std::int32_t, Expected> expected{{1, {LevelTheme::Desert, 1}},
                                                    {2, {LevelTheme::Snow, 1}},
                                                    {3, {LevelTheme::Desert, 1}},
                                                    {4, {LevelTheme::Snow, 2}},
                                                    {5, {LevelTheme::Desert, 3}}};
    for (const auto& [number, want] : expected) {
        const LevelCatalogue::Lookup found = catalogue().FindLevel(number);
        ASSERT_TRUE(found) << number;
        EXPECT_EQ(found.level->theme, want.theme) << number;
        EXPECT_EQ(found.level->stations.size(), static_cast<std::size_t>(want.stops)) << number;
    }
    const auto speedLimits = [&](std::int32_t number) {
        std::vector<std::int32_t> limits;
        for (const ZoneDefinition& zone : catalogue().FindLevel(number).level->zones) {
            if (zone.kind == eTRIGGER_STATE::SpeedLimiter) {
                limits.push_back(zone.speedLimit);
            }
        }
        return limits;
    };
    // The first level only lifts the starting limit; the second adds slower stretches.
    EXPECT_EQ(speedLimits(1).size(), 1u);
    const std::vector<std::int32_t> second = speedLimits(2);
    EXPECT_LT(*std::min_element(second.begin(), second.end()), second.front());
    // The first level shows the station hint; horn zones come with the third, and its hint.
    std::vector<e_INSTRUCTION_TRIGGER> firstHints;
    for (const HintZoneDefinition& hint : catalogue().FindLevel(1).level->hints) {
        firstHints.push_back(hint.trigger);
    }
    EXPECT_THAT(firstHints, Contains(e_INSTRUCTION_TRIGGER::StationStopTrigger));
    EXPECT_THAT(catalogue().FindLevel(1).level->crossings, IsEmpty());
    EXPECT_THAT(catalogue().FindLevel(2).level->crossings, IsEmpty());
    EXPECT_FALSE(catalogue().FindLevel(3).level->crossings.empty());
    std::vector<e_INSTRUCTION_TRIGGER> thirdHints;
    for (const HintZoneDefinition& hint : catalogue().FindLevel(3).level->hints) {
        thirdHints.push_back(hint.trigger);
    }
    EXPECT_THAT(thirdHints, Contains(e_INSTRUCTION_TRIGGER::HornTrigger));
}

TEST_F(LevelLoaderShippedLevelsTest, TheExampleOfTheFormatPageLoads) {
    std::ifstream readme(LevelCatalogue::ShippedFolder() + "/README.md");
    ASSERT_TRUE(readme);
    std::stringstream text;
    text << readme.rdbuf();
    const std::string page = text.str();
    const std::size_t start = page.find("```json\n");
    ASSERT_NE(start, std::string::npos);
    const std::size_t end = page.find("```", start + 8);
    ASSERT_NE(end, std::string::npos);
    const LevelLoadResult example = LoadLevelText(page.substr(start + 8, end - start - 8), "README.md");
    EXPECT_THAT(example.problems, IsEmpty());
}

// Seconds to drive `level` from "TrainPos" to the middle of each station zone at exactly the
// speed limit in force (a speed figure L is sqrt(5 L) metres per second), and the XP that
// keeping to the limit earns on the way (5 a second): the quickest legal run.
struct LegAtTheLimits {
    double seconds = 0.0;
    double xp = 0.0;
};
std::vector<LegAtTheLimits> DriveAtTheLimits(const LevelDefinition& level) {
    constexpr double kStartingLimit = 10.0; // the train's limit until its first limit zone
    const DriverPath path = DriverPath::Of(level);
    std::vector<std::pair<double, double>> limitsAlongPath; // (metres along the path, limit)
    for (const ZoneDefinition& zone : level.zones) {
        if (zone.kind == eTRIGGER_STATE::SpeedLimiter) {
            if (const std::optional<float> at = path.DistanceTo(zone.span.start)) {
                limitsAlongPath.emplace_back(*at, zone.speedLimit);
            }
        }
    }
    std::sort(limitsAlongPath.begin(), limitsAlongPath.end());
    std::vector<LegAtTheLimits> legs;
    double travelled = 0.0;
    for (const StationDefinition& station : level.stations) {
        const TrackPosition middle{station.zone.start.run, station.zone.start.distance + station.zone.length / 2};
        const double stop = *path.DistanceTo(middle);
        LegAtTheLimits leg;
        for (; travelled < stop; travelled += 1.0) {
            double limit = kStartingLimit;
            for (const auto& [at, value] : limitsAlongPath) {
                if (at <= travelled) {
                    limit = value;
                }
            }
            const double seconds = 1.0 / std::sqrt(5.0 * limit);
            leg.seconds += seconds;
            leg.xp += limit > 10.0 ? 5.0 * seconds : 0.0;
        }
        legs.push_back(leg);
    }
    return legs;
}

TEST_F(LevelLoaderShippedLevelsTest, ACarefulDriverCanMakeEveryLegAndThreeStars) {
    // A fair leg leaves the built-in driver at least this share of its time; the quickest legal
    // run is quicker still, so a leg that cannot leave it even that share is never fair.
    constexpr double kFairShareLeftMin = 0.15;
    for (const LevelDefinition* shipped : catalogue().levels()) {
        const LevelDefinition& level = *shipped;
        const std::vector<LegAtTheLimits> legs = DriveAtTheLimits(level);
        ASSERT_EQ(legs.size(), level.rewards.legTimes.size()) << level.sourceFile;
        double quickestXP = 0.0;
        for (std::size_t i = 0; i < legs.size(); ++i) {
            EXPECT_LE(legs[i].seconds, (1.0 - kFairShareLeftMin) * level.rewards.legTimes[i])
                << level.sourceFile << " leg " << i;
            quickestXP += legs[i].xp;
        }
        // Three stars stay within reach of a driver who keeps to the limits and sounds the horn
        // at each crossing, even at the quickest legal pace.
        const double hornXP = 250.0 * static_cast<double>(level.crossings.size());
        EXPECT_LE(level.rewards.maximumXP, quickestXP + hornXP) << level.sourceFile;
        EXPECT_GT(level.rewards.maximumXP, 0) << level.sourceFile;
    }
}

} // namespace
} // namespace cr::test
