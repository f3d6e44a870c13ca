/*
 * Checks where the save file goes by default, by setting HOME once and XDG_DATA_HOME anew for each
 * case. The path is worked out while a scoped object holds the variable, and the old value returns
 * when that object goes.
 */
#include "platform/prefs/PrefsLocation.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace cr {
namespace {

// Sets an environment variable for the life of the object and puts the old value back after.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const std::optional<std::string>& value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            // Copied into a string before anything changes, because the pointer from getenv may
            // not survive a later setenv.
            old_ = old;
        }
        Apply(value);
    }
    ~ScopedEnvironment() { Apply(old_); }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    // An empty optional removes the variable, while an empty string sets it to nothing; the cases
    // need both.
    void Apply(const std::optional<std::string>& value) {
        if (value) {
            setenv(name_, value->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    // Only the pointer is kept, so the name must outlive the object, as a string literal does.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(PreferenceStoreLocationTest, DefaultPathFollowsTheXdgDataHomeRule) {
    struct Case {
        std::optional<std::string> dataHome;
        std::string expected;
    };
    const std::string fallback = "/home/driver/.local/share/cab-ride/progress.sqlite";
    const Case cases[] = {
        {"/srv/data", "/srv/data/cab-ride/progress.sqlite"},
        {"/srv/data/", "/srv/data/cab-ride/progress.sqlite"},
        {std::nullopt, fallback},
        {"", fallback},
        {"relative/data", fallback},
    };
    ScopedEnvironment home("HOME", "/home/driver");
    for (const Case& c : cases) {
        ScopedEnvironment dataHome("XDG_DATA_HOME", c.dataHome);
        EXPECT_EQ(DefaultPrefsPath(), c.expected) << "XDG_DATA_HOME=" << c.dataHome.value_or("(unset)");
    }
}

} // namespace
} // namespace cr
