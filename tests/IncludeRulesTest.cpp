// The layers of the source tree, read from the files themselves: which folder may include which,
// and where the libraries behind the engine layer may be included. A rule broken anywhere fails
// with every offending line named.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A folder that must not include from some others. `from` is a path prefix from the repository's
// root; each entry of `to` a prefix of the include's path as written (from src/).
struct FolderRule {
    const char* from;
    std::vector<const char*> to;
    const char* reason;
};

const std::vector<const char*> kGameFolders = {"state/",   "play/",     "world/",    "traffic/",
                                               "cameras/", "frontend/", "services/", "content/"};

// The engine layer depends one way: core at the bottom, the subsystems over it, app (the main
// loop, the command line and the automation harness) on top; nothing of the engine knows the game.
const std::vector<FolderRule> kFolderRules = {
    {"src/platform/", kGameFolders, "the engine layer never includes the game"},
    {"src/platform/core/",
     {"platform/app/", "platform/audio/", "platform/host/", "platform/input/", "platform/net/", "platform/physics/",
      "platform/prefs/", "platform/render/", "platform/tween/", "platform/ui/"},
     "core is the bottom of the engine layer"},
    {"src/platform/audio/", {"platform/app/"}, "a subsystem never includes app"},
    {"src/platform/host/", {"platform/app/"}, "a subsystem never includes app"},
    {"src/platform/input/", {"platform/app/"}, "a subsystem never includes app"},
    {"src/platform/net/", {"platform/app/"}, "a subsystem never includes app"},
    {"src/platform/physics/", {"platform/app/"}, "a subsystem never includes app"},
    {"src/platform/prefs/", {"platform/app/"}, "a subsystem never includes app"},
    {"src/platform/render/", {"platform/app/"}, "a subsystem never includes app"},
    {"src/platform/tween/", {"platform/app/"}, "a subsystem never includes app"},
    {"src/platform/ui/", {"platform/app/"}, "a subsystem never includes app"},
    {"src/platform/render/", {"platform/ui/"}, "the interface draws over the renderer, not the other way"},
    {"src/platform/input/", {"platform/ui/"}, "input reads devices; the interface maps them onto its controls"},
    {"src/play/", {"content/"}, "content wires play (GameplayWiring), play does not build content"},
    {"src/cameras/", {"play/"}, "the camera rig reaches play through the hooks content sets"},
};

// The libraries only the engine layer's own implementation includes, by the start of the
// include's name as written between angle brackets.
struct Library {
    const char* prefix;
    const char* name;
};

const std::vector<Library> kEngineLibraries = {
    {"SDL", "SDL"},
    {"epoxy/", "GL"},
    {"GL/", "GL"},
    {"GLES", "GL"},
    {"AL/", "OpenAL"},
    {"al.h", "OpenAL"},
    {"alc.h", "OpenAL"},
    {"alext.h", "OpenAL"},
    {"bt", "Bullet"},
    {"BulletCollision/", "Bullet"},
    {"BulletDynamics/", "Bullet"},
    {"LinearMath/", "Bullet"},
    {"bullet/", "Bullet"},
    {"sqlite3", "SQLite"},
    {"curl/", "curl"},
    {"pugixml", "pugixml"},
};

// Where those libraries may be included: the engine layer, its own tests (which drive devices
// and damage stores directly) and the benchmarks (which time the real window and GL against the
// floor program). Everywhere else, also a header of the engine layer that brings one in counts.
const std::vector<const char*> kLibraryPlaces = {"src/platform/", "tests/platform/", "bench/"};

// The folders read.
const std::vector<const char*> kScannedRoots = {"src", "tests", "bench", "fuzz"};

bool StartsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

struct Include {
    int line = 0;
    bool angled = false;
    std::string path;
};

std::vector<Include> IncludesOf(const fs::path& file) {
    static const std::regex kInclude(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::vector<Include> includes;
    std::ifstream in(file);
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
        const std::size_t first = text.find_first_not_of(" \t");
        std::smatch match;
        if (first != std::string::npos && text[first] == '#' && std::regex_search(text, match, kInclude)) {
            includes.push_back({line, match[1] == "<", match[2]});
        }
    }
    return includes;
}

// The folder rule that `file` (from the root) breaks by including `include`, if any.
const FolderRule* BrokenFolderRule(const std::string& file, const std::string& include) {
    for (const FolderRule& rule : kFolderRules) {
        if (!StartsWith(file, rule.from)) {
            continue;
        }
        for (const char* to : rule.to) {
            if (StartsWith(include, to)) {
                return &rule;
            }
        }
    }
    return nullptr;
}

const Library* EngineLibraryOf(const std::string& angledInclude) {
    for (const Library& library : kEngineLibraries) {
        if (StartsWith(angledInclude, library.prefix)) {
            return &library;
        }
    }
    return nullptr;
}

bool MayIncludeLibraries(const std::string& file) {
    for (const char* place : kLibraryPlaces) {
        if (StartsWith(file, place)) {
            return true;
        }
    }
    return false;
}

class SourceTree {
public:
    explicit SourceTree(fs::path root) : root_(std::move(root)) {}

    // Every source and header file under the scanned roots, from the root, with '/' separators.
    std::vector<std::string> Files() const {
        std::vector<std::string> files;
        for (const char* top : kScannedRoots) {
            if (!fs::is_directory(root_ / top)) {
                continue;
            }
            for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root_ / top)) {
                const std::string extension = entry.path().extension().string();
                if (entry.is_regular_file() && (extension == ".h" || extension == ".cpp")) {
                    files.push_back(fs::relative(entry.path(), root_).generic_string());
                }
            }
        }
        return files;
    }

    std::vector<Include> Includes(const std::string& file) const { return IncludesOf(root_ / file); }

    // The engine library that the engine header `include` (a path from src/) brings in, through
    // its own includes or theirs, if any: "<SDL_events.h> (SDL)".
    std::optional<std::string> LibraryBroughtInBy(const std::string& include) {
        auto known = brought_.find(include);
        if (known != brought_.end()) {
            return known->second;
        }
        brought_[include] = std::nullopt; // an include cycle ends here
        std::optional<std::string> found;
        const fs::path header = root_ / "src" / include;
        if (fs::is_regular_file(header)) {
            for (const Include& inner : IncludesOf(header)) {
                if (inner.angled) {
                    if (const Library* library = EngineLibraryOf(inner.path)) {
                        found = "<" + inner.path + "> (" + library->name + ")";
                    }
                } else if (StartsWith(inner.path, "platform/")) {
                    found = LibraryBroughtInBy(inner.path);
                }
                if (found) {
                    break;
                }
            }
        }
        brought_[include] = found;
        return found;
    }

private:
    fs::path root_;
    std::map<std::string, std::optional<std::string>> brought_;
};

// The rules themselves, on includes made up for them: each catches what it is there for.
TEST(IncludeRulesTest, EachRuleCatchesTheIncludeItForbids) {
    struct Case {
        const char* file;
        const char* include;
        bool broken;
    };
    const Case cases[] = {
        {"src/platform/audio/AudioSystem.h", "platform/app/Engine.h", true},
        {"src/platform/ui/draw/GlyphAtlas.cpp", "platform/app/Script.h", true},
        {"src/platform/render/NamedTextures.cpp", "platform/ui/Canvas.h", true},
        {"src/platform/input/SdlControllers.cpp", "platform/ui/Slider.h", true},
        {"src/platform/core/Scene.cpp", "platform/render/Camera.h", true},
        {"src/platform/physics/RailSolver.cpp", "play/TrainMovementScript.h", true},
        {"src/platform/app/Application.cpp", "content/scenes/GameplayScenes.h", true},
        {"src/platform/app/Application.cpp", "platform/ui/Canvas.h", false},
        {"src/platform/ui/Canvas.cpp", "platform/render/Camera.h", false},
        {"src/platform/input/Input.cpp", "platform/core/Time.h", false},
        {"src/play/GamePlayManager.cpp", "platform/app/AppControl.h", false},
        {"src/content/scenes/Startup.cpp", "play/GamePlayManager.h", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BrokenFolderRule(c.file, c.include) != nullptr, c.broken) << c.file << " includes " << c.include;
    }

    EXPECT_STREQ(EngineLibraryOf("SDL_events.h")->name, "SDL");
    EXPECT_STREQ(EngineLibraryOf("epoxy/gl.h")->name, "GL");
    EXPECT_STREQ(EngineLibraryOf("AL/alc.h")->name, "OpenAL");
    EXPECT_STREQ(EngineLibraryOf("btBulletDynamicsCommon.h")->name, "Bullet");
    EXPECT_STREQ(EngineLibraryOf("sqlite3.h")->name, "SQLite");
    EXPECT_STREQ(EngineLibraryOf("curl/curl.h")->name, "curl");
    EXPECT_EQ(EngineLibraryOf("glm/glm.hpp"), nullptr);
    EXPECT_EQ(EngineLibraryOf("nlohmann/json.hpp"), nullptr);
    EXPECT_FALSE(MayIncludeLibraries("src/play/Horn.cpp"));
    EXPECT_FALSE(MayIncludeLibraries("src/platformer/Horn.cpp"));
    EXPECT_FALSE(MayIncludeLibraries("tests/play/HornTest.cpp"));
    EXPECT_TRUE(MayIncludeLibraries("src/platform/audio/OpenAlAudioBackend.cpp"));
}

// An engine header that brings a library in through another engine header is found, however deep.
TEST(IncludeRulesTest, AnEngineHeaderBringsInTheLibrariesOfItsOwnIncludes) {
    const fs::path root = fs::temp_directory_path() / ("cab-ride-include-rules-" + std::to_string(::getpid()));
    fs::create_directories(root / "src/platform/input");
    std::ofstream(root / "src/platform/input/Pump.h")
        << "#pragma once\n#include <vector>\n  #  include <SDL_events.h>\n";
    std::ofstream(root / "src/platform/input/Wrap.h") << "#pragma once\n#include \"platform/input/Pump.h\"\n";
    std::ofstream(root / "src/platform/input/Plain.h") << "#pragma once\n#include \"platform/input/Plain.h\"\n";
    SourceTree tree(root);
    EXPECT_EQ(tree.LibraryBroughtInBy("platform/input/Wrap.h"), std::optional<std::string>("<SDL_events.h> (SDL)"));
    EXPECT_EQ(tree.LibraryBroughtInBy("platform/input/Plain.h"), std::nullopt) << "a header that includes itself";
    EXPECT_EQ(tree.LibraryBroughtInBy("platform/input/Missing.h"), std::nullopt);
    fs::remove_all(root);
}

// The whole tree keeps the rules.
TEST(IncludeRulesTest, TheSourceTreeKeepsItsLayers) {
    SourceTree tree(fs::path(CAB_RIDE_TEST_DIR).parent_path());
    const std::vector<std::string> files = tree.Files();
    ASSERT_GT(files.size(), 100u) << "the source tree was not found beside " << CAB_RIDE_TEST_DIR;

    std::vector<std::string> broken;
    std::set<std::string> seen; // the engine's headers a file outside it includes
    for (const std::string& file : files) {
        const bool libraries = MayIncludeLibraries(file);
        for (const Include& include : tree.Includes(file)) {
            const std::string where = file + ":" + std::to_string(include.line) + ": ";
            if (include.angled) {
                const Library* library = EngineLibraryOf(include.path);
                if (library && !libraries) {
                    broken.push_back(where + "includes <" + include.path + ">: only the engine layer includes " +
                                     library->name);
                }
                continue;
            }
            if (const FolderRule* rule = BrokenFolderRule(file, include.path)) {
                broken.push_back(where + "includes \"" + include.path + "\": " + rule->reason);
            }
            if (!libraries && StartsWith(include.path, "platform/")) {
                seen.insert(include.path);
                if (std::optional<std::string> library = tree.LibraryBroughtInBy(include.path)) {
                    broken.push_back(where + "includes \"" + include.path + "\", which brings in " + *library +
                                     ": only the engine layer includes it");
                }
            }
        }
    }
    EXPECT_FALSE(seen.empty()) << "no file outside the engine layer includes it: the scan read nothing";
    std::string report;
    for (const std::string& line : broken) {
        report += line + "\n";
    }
    EXPECT_TRUE(broken.empty()) << broken.size() << " includes break the layers:\n" << report;
}

} // namespace
