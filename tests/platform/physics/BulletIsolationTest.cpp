/*
 * Walks the src folder beside the test directory as plain text and fails with a list of the
 * include lines that name Bullet in a header or in a .cpp file outside the physics folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace cr {
namespace {

// Bullet stays behind the physics module: only its .cpp files include Bullet's headers, so no
// header (ours or the game's) hands Bullet to game code.
TEST(BulletIsolationTest, OnlyThePhysicsSourcesIncludeBulletHeaders) {
    namespace fs = std::filesystem;
    fs::path source = fs::path(CAB_RIDE_TEST_DIR).parent_path() / "src";
    ASSERT_TRUE(fs::is_directory(source)) << source;
    fs::path physics = source / "platform" / "physics";
    std::vector<std::string> offenders;
    std::size_t checked = 0;
    for (const auto& entry : fs::recursive_directory_iterator(source)) {
        if (!entry.is_regular_file()) {
            continue;
        }
        const fs::path& path = entry.path();
        std::string extension = path.extension().string();
        if (extension != ".h" && extension != ".cpp") {
            continue;
        }
        // The parent must equal the physics folder itself, so a .cpp in a subfolder of it is still
        // checked.
        if (extension == ".cpp" && path.parent_path() == physics) {
            continue;
        }
        ++checked;
        std::ifstream in(path);
        std::string line;
        while (std::getline(in, line)) {
            // The match is on text alone, so an include that is commented out counts as well.
            bool include = line.find("#include") != std::string::npos;
            if (include &&
                (line.find("<bt") != std::string::npos || line.find("\"bt") != std::string::npos ||
                 line.find("Bullet") != std::string::npos || line.find("LinearMath/") != std::string::npos)) {
                offenders.push_back(fs::relative(path, source).string() + ": " + line);
            }
        }
    }
    // A walk that found no sources would also leave the list empty, so the count keeps the test
    // from passing on nothing.
    EXPECT_GT(checked, 10u);
    std::ostringstream list;
    for (const std::string& offender : offenders) {
        list << "\n  " << offender;
    }
    EXPECT_TRUE(offenders.empty()) << "Bullet headers outside the physics sources:" << list.str();
}

} // namespace
} // namespace cr
