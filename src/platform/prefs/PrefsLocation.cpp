/*
 * Works out the default path of the preference file from the environment and creates the directory
 * a store path needs. DefaultPrefsPath only builds the path and touches no file;
 * CreatePrefsDirectory does the disk work.
 */
#include "platform/prefs/PrefsLocation.h"

#include <cstdlib>
#include <filesystem>
#include <pwd.h>
#include <system_error>
#include <unistd.h>

namespace cr {
namespace {

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

std::string HomeDirectory() {
    std::string home = Environment("HOME");
    // An empty HOME counts as unset, and the user's account entry is asked instead.
    if (!home.empty()) {
        return home;
    }
    const passwd* account = getpwuid(getuid());
    return account && account->pw_dir ? std::string(account->pw_dir) : std::string();
}

} // namespace

std::string DefaultPrefsPath() {
    // The XDG base directory rule: a relative XDG_DATA_HOME is invalid and is ignored.
    std::filesystem::path dataHome = Environment("XDG_DATA_HOME");
    // With XDG_DATA_HOME=data and HOME=/home/u, the result is
    // /home/u/.local/share/cab-ride/progress.sqlite.
    if (dataHome.empty() || !dataHome.is_absolute()) {
        std::string home = HomeDirectory();
        if (home.empty()) {
            // An empty path tells the caller that no home was found.
            return std::string();
        }
        dataHome = std::filesystem::path(home) / ".local" / "share";
    }
    return (dataHome / "cab-ride" / "progress.sqlite").string();
}

bool CreatePrefsDirectory(const std::string& storePath, std::string* error) {
    std::filesystem::path directory = std::filesystem::path(storePath).parent_path();
    // A bare file name has no parent, so there is nothing to create.
    if (directory.empty()) {
        return true;
    }
    std::error_code failure;
    std::filesystem::create_directories(directory, failure);
    // Something other than a directory at that path counts as a failure too.
    if (!failure && !std::filesystem::is_directory(directory, failure)) {
        failure = std::make_error_code(std::errc::not_a_directory);
    }
    if (failure) {
        if (error) {
            *error = "cannot create the directory " + directory.string() + " for the preference store " + storePath +
                     ": " + failure.message();
        }
        return false;
    }
    return true;
}

} // namespace cr
