/*
 * Checks how settings are loaded, changed and written back, using the game's real defaults file
 * and user files made in a temporary folder. Load lays the user file over the defaults and
 * collects reasons for refusal, Set applies the same kind of checks to a single value, and Save
 * writes the user's part to the path given by SetUserFile. The tests compare whole messages or
 * their beginnings, so the wording of a reason is part of what is fixed here. A revision number
 * tells whether a value really changed.
 */
#include "platform/core/Settings.h"

#include "support/RunCabRide.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace cr::test {
namespace {

const std::string kDefaults = std::string(CAB_RIDE_DATA_DIR) + "/settings/defaults.toml";

class SettingsTest : public ::testing::Test {
protected:
    // The game's defaults under a user file of `overlay` (written into the temporary folder).
    void LoadWith(const std::string& overlay) {
        userFile = folder.Write("settings.toml", overlay);
        std::vector<std::string> errors;
        ASSERT_TRUE(settings.Load(kDefaults, userFile, errors)) << (errors.empty() ? "" : errors.front());
        // Load only reads from the path it is given; where Save writes is chosen separately, and
        // some tests point it elsewhere later.
        settings.SetUserFile(userFile);
    }

    // Declared before the settings, so the folder is destroyed after them.
    TempDir folder;
    std::string userFile;
    Settings settings;
};

TEST_F(SettingsTest, SetTakesOnlyKeysOfTheDefaultsWithTheirTypeAndRange) {
    LoadWith("");
    struct Case {
        const char* key;
        Settings::Value value;
        const char* reason; // empty: taken
    };
    // The cases share one settings object and run in order, so a later one starts from what an
    // earlier one left. The refused -0.1, for example, finds master_volume at 0.25 and must leave
    // it there. The C++ type of each literal matters: 0LL is a whole number, while 0.25 is a
    // floating-point one.
    const std::vector<Case> cases = {
        {"audio.master_volume", 0.25, ""},
        {"audio.music_volume", 0LL, ""}, // a whole number where a number is expected
        {"audio.effects_volume", 1.5, "audio.effects_volume: 1.5 is above 1.0"},
        {"audio.master_volume", -0.1, "audio.master_volume: -0.1 is below 0.0"},
        {"interface.scale", 2.0, ""},
        {"interface.scale", 0.5, "interface.scale: 0.5 is below 0.75"},
        {"interface.captions", true, ""},
        {"interface.captions", std::string("yes"), "interface.captions: expected true or false"},
        {"video.width", 1.5, "video.width: expected a whole number"},
        {"keys.horn", std::string("b"), ""},
        {"keys.hooter", std::string("b"), "keys.hooter: unknown setting"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Held as an optional so that the unknown key can go through the same before-and-after
        // comparison as the known ones.
        const std::optional<Settings::Value> before = settings.Get(c.key);
        const std::uint64_t revision = settings.revision();
        const std::string reason = settings.Set(c.key, c.value);
        EXPECT_EQ(reason, c.reason);
        if (reason.empty()) {
            // An accepted case must differ from the value already held, because setting an equal
            // value does not raise the revision, as the end of this test shows.
            EXPECT_GT(settings.revision(), revision);
        } else {
            EXPECT_EQ(settings.Get(c.key), before) << "a refused value changes nothing";
            EXPECT_EQ(settings.revision(), revision);
        }
    }
    // The fallback of -1 lies below the permitted range, so a value that is missing cannot pass
    // for one that was read.
    EXPECT_EQ(settings.GetDouble("audio.master_volume", -1), 0.25);
    EXPECT_EQ(settings.GetDouble("audio.music_volume", -1), 0.0);
    EXPECT_EQ(settings.GetString("keys.horn", ""), "b");
    const std::uint64_t revision = settings.revision();
    EXPECT_EQ(settings.Set("keys.horn", std::string("b")), "");
    EXPECT_EQ(settings.revision(), revision) << "the same value again is no change";
}

TEST_F(SettingsTest, SaveWritesThePlayersKeysOnlyAndReadsBackTheSame) {
    // These two keys come from the file alone and are not set again below, which shows that Save
    // keeps what the user already had.
    LoadWith("[keys]\nlights = \"k\"\n\n[video]\nvsync = true\n");
    ASSERT_EQ(settings.Set("audio.master_volume", 0.5), "");
    // The quote and the backslash both need escaping in TOML; reading the value back proves that
    // writing and parsing agree.
    ASSERT_EQ(settings.Set("keys.horn", std::string("quote\"and\\back")), "");
    std::string error;
    ASSERT_TRUE(settings.Save(error)) << error;

    const std::string text = ReadFile(userFile);
    EXPECT_NE(text.find("master_volume = 0.5"), std::string::npos) << text;
    EXPECT_NE(text.find("vsync = true"), std::string::npos) << "keys the player's file held stay: " << text;
    EXPECT_EQ(text.find("music_volume"), std::string::npos) << "defaults are not copied: " << text;
    EXPECT_EQ(text.find("store_package_id"), std::string::npos) << text;

    // A second object is loaded so that the values can only have come from the file, not from the
    // memory of the one that saved it.
    Settings again;
    std::vector<std::string> errors;
    ASSERT_TRUE(again.Load(kDefaults, userFile, errors)) << (errors.empty() ? text : errors.front());
    EXPECT_EQ(again.GetDouble("audio.master_volume", -1), 0.5);
    EXPECT_EQ(again.GetString("keys.lights", ""), "k");
    EXPECT_EQ(again.GetString("keys.horn", ""), "quote\"and\\back");
    EXPECT_TRUE(again.GetBool("video.vsync", false));
    // Nothing is left beside the file.
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        (void)entry;
        ++files;
    }
    // The one file is settings.toml itself, so the temporary file that Save writes through must be
    // gone by now.
    EXPECT_EQ(files, 1u);
}

TEST_F(SettingsTest, SaveMakesTheFolderOfANewFile) {
    LoadWith("");
    // Neither config nor cab-ride exists yet, so Save has to create two levels of folders.
    settings.SetUserFile(folder.path() + "/config/cab-ride/settings.toml");
    ASSERT_EQ(settings.Set("interface.captions", true), "");
    std::string error;
    ASSERT_TRUE(settings.Save(error)) << error;
    EXPECT_NE(ReadFile(settings.userFile()).find("captions = true"), std::string::npos);
}

TEST_F(SettingsTest, AFailedSaveSaysWhyAndLeavesTheOldFileWhole) {
    // The file holds 0.75 while memory goes on to hold 0.25, so a save that touched the file
    // before failing would show in its text.
    LoadWith("[audio]\nmaster_volume = 0.75\n");
    ASSERT_EQ(settings.Set("audio.master_volume", 0.25), "");
    // The temporary file's name is taken by a folder: the new file cannot be written.
    const std::string blocker = userFile + ".tmp-" + std::to_string(::getpid());
    // The blocked name is the user file's path plus ".tmp-" and the process id, and it must match
    // the name Save picks for its temporary file. If that naming changes, this folder no longer
    // stands in the way.
    std::filesystem::create_directory(blocker);
    std::string error;
    EXPECT_FALSE(settings.Save(error));
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // test. The rest of the message, after the colon, is left open.
    EXPECT_EQ(error.rfind("cannot write " + userFile + ": ", 0), 0u) << error;
    EXPECT_EQ(ReadFile(userFile), "[audio]\nmaster_volume = 0.75\n");
    // With the blocker gone, the next failure can only come from the folder that cannot be made.
    std::filesystem::remove(blocker);

    // A folder that cannot be made (a file stands in its way).
    folder.Write("plain", "");
    settings.SetUserFile(folder.path() + "/plain/settings.toml");
    EXPECT_FALSE(settings.Save(error));
    EXPECT_NE(error.find(folder.path() + "/plain/settings.toml"), std::string::npos) << error;
}

// Load checks ranges as Set does, and the reason has the same form with the file's path in front.
TEST_F(SettingsTest, AUserFileWithAValueOutOfItsRangeIsAnError) {
    const std::string file = folder.Write("bad.toml", "[audio]\nmusic_volume = 2.0\n");
    std::vector<std::string> errors;
    EXPECT_FALSE(settings.Load(kDefaults, file, errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors.front(), file + ": audio.music_volume: 2.0 is above 1.0");
}

// Every number is checked, whatever its key, and a file is bounded before the TOML parser reads
// it: the reason names the file, the key where there is one, and what is wrong.
TEST_F(SettingsTest, BadUserFilesAreRefusedNamingTheFileAndTheReason) {
    struct Case {
        const char* name;
        std::string text;
        std::string reason; // after "FILE"
    };
    std::string deepKey = "a";
    for (int i = 0; i < 20000; ++i) {
        deepKey += ".a";
    }
    const std::vector<Case> cases = {
        {"nan", "[audio]\nmaster_volume = nan\n", ": audio.master_volume: nan is not a finite number"},
        {"inf", "[adverts]\nshowcase_seconds = -inf\n", ": adverts.showcase_seconds: -inf is not a finite number"},
        {"range", "[video]\nwidth = 0\n", ": video.width: 0 is below 1"},
        {"whole", "[promotion]\nmax_redirects = 21\n", ": promotion.max_redirects: 21 is above 20"},
        // A dotted key deep enough to exhaust the stack, and arrays nested as deep.
        {"deep key", "[audio]\n" + deepKey + " = 1\n", ":2: nested deeper than 8 levels"},
        {"deep array", "x = " + std::string(5000, '[') + std::string(5000, ']') + "\n",
         ":1: nested deeper than 8 levels"},
        {"deep header", "[a.b.c.d.e.f.g.h.i]\nx = 1\n", ":1: nested deeper than 8 levels"},
        {"large", std::string(300 * 1024, '#'), ":0: the file is larger than 256 KiB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = folder.Write(std::string(c.name) + ".toml", c.text);
        std::vector<std::string> errors;
        EXPECT_FALSE(settings.Load(kDefaults, file, errors));
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors.front().rfind(file + c.reason, 0), 0u) << errors.front();
    }
    // Nesting inside strings and comments is text, not depth; a number may be written whole.
    const std::string fine = folder.Write("fine.toml", "[services]\nshare_text = \"" + std::string(50, '[') +
                                                           "a.b.c.d.e.f.g.h.i\" # [[[[[[[[[[\n"
                                                           "[audio]\nmaster_volume = 0\n");
    // The accepted text has 50 brackets and a nine-part dotted name inside a string and ten
    // brackets in a comment, so a depth check that counted raw characters would refuse it.
    std::vector<std::string> errors;
    EXPECT_TRUE(settings.Load(kDefaults, fine, errors)) << (errors.empty() ? "" : errors.front());
    EXPECT_EQ(settings.GetDouble("audio.master_volume", -1), 0.0);
}

TEST_F(SettingsTest, NumbersAreWrittenSoThatTheyReadBackAsNumbers) {
    EXPECT_EQ(Settings::Format(1.0), "1.0");
    EXPECT_EQ(Settings::Format(0.125), "0.125");
    EXPECT_EQ(Settings::Format(7LL), "7");
    EXPECT_EQ(Settings::Format(false), "false");
    EXPECT_EQ(Settings::Format(std::string("a\"b\n")), "\"a\\\"b\\u000a\"");
}

// Letters beyond ASCII where a value or a table name belongs are parse errors naming the line;
// the TOML library's whitespace table once had no answer for some of them.
TEST_F(SettingsTest, LettersBeyondAsciiOutsideStringsAreParseErrorsOfTheirLine) {
    struct Case {
        const char* text;
        const char* line;
    };
    // A hex escape in C++ swallows every hex digit that follows it, so the character after each
    // last escape must not be one. Here it is a space, an "o" and a newline.
    const Case cases[] = {
        {"[video]\nwidth = \xce\x95 true\n", ":2: "},
        {"[vid\xce\x95o]\n", ":1: "},
        {"[audio]\nmaster_volume = 1\xc2\xa5\n", ":2: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string file = folder.Write("beyond-ascii.toml", c.text);
        std::vector<std::string> errors;
        EXPECT_FALSE(settings.Load(kDefaults, file, errors));
        ASSERT_FALSE(errors.empty());
        // Only the path and line number are compared, since the words after them may come from the
        // TOML library.
        EXPECT_EQ(errors.front().rfind(file + c.line, 0), 0u) << errors.front();
    }
}

} // namespace
} // namespace cr::test
