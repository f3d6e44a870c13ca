/*
 * Checks which data folder the game picks from an override, the path of its binary and a source
 * tree. The first tests call Choose with paths in a temporary folder, so only the folders they
 * create decide the answer; the last goes through Find, which takes the override from the process
 * environment.
 */
#include "content/DataFolder.h"
#include "content/level/LevelFixture.h"
#include "support/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace cr {
namespace {

// An installation prefix and a source tree side by side in a temporary folder:
//   prefix/bin/cab-ride, prefix/share/cab-ride/data (when installed), source/data.
class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Only the folder around the binary is created, never the binary: Choose works from its
        // path, prefix/bin/cab-ride leading to prefix/share/cab-ride/data.
        binary_ = folder_.path() + "/prefix/bin/cab-ride";
        installed_ = folder_.path() + "/prefix/share/cab-ride/data";
        source_ = folder_.path() + "/source/data";
        std::filesystem::create_directories(folder_.path() + "/prefix/bin");
        std::filesystem::create_directories(source_);
    }
    // Called partway through a test, so the same arguments can be tried before and after the
    // installed folder exists.
    void Install() { std::filesystem::create_directories(installed_); }

    test::TemporaryFolder folder_;
    std::string binary_, installed_, source_;
};

TEST_F(DataFolderTest, TheOverrideComesFirstThenTheInstalledCopyThenTheSourceTree) {
    EXPECT_EQ(DataFolder::Choose(nullptr, binary_, source_), source_) << "nothing installed: the build tree's data";
    Install();
    EXPECT_EQ(DataFolder::Choose(nullptr, binary_, source_), installed_);
    EXPECT_EQ(DataFolder::Choose("", binary_, source_), installed_) << "an empty CAB_RIDE_DATA counts as unset";
    // The test creates no such folder: an override is returned as given, even ahead of an
    // installed copy.
    EXPECT_EQ(DataFolder::Choose("/elsewhere/data", binary_, source_), "/elsewhere/data");
    EXPECT_EQ(DataFolder::Choose(nullptr, binary_, ""), installed_) << "a package build knows no source tree";
}

TEST_F(DataFolderTest, WithNoDataAnywhereTheAnswerNamesWhereAnInstalledGameKeepsIt) {
    EXPECT_EQ(DataFolder::Choose(nullptr, binary_, ""), installed_);
    // A source path that is given but doesn't exist counts like an empty one.
    EXPECT_EQ(DataFolder::Choose(nullptr, binary_, folder_.path() + "/gone"), installed_);
    EXPECT_EQ(DataFolder::Choose(nullptr, "", source_), source_) << "the binary's path unknown";
}

TEST(DataFolderFindTest, TheTestBuildPlaysFromTheSourceTreeUnlessCabRideDataSaysOtherwise) {
    using Variables = std::vector<std::pair<std::string, std::optional<std::string>>>;
    {
        // The inner block ends this environment before the next one sets the same variable.
        test::ScopedEnvironment environment(Variables{{"CAB_RIDE_DATA", std::nullopt}});
        EXPECT_EQ(DataFolder::Find(), CAB_RIDE_DATA_DIR);
    }
    test::ScopedEnvironment environment(Variables{{"CAB_RIDE_DATA", "/elsewhere/data"}});
    EXPECT_EQ(DataFolder::Find(), "/elsewhere/data");
}

} // namespace
} // namespace cr
