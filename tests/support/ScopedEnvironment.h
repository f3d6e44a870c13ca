#pragma once
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace cr::test {

// Sets (or, for nullopt, removes) environment variables for the game runs of one test — each
// child inherits them — and puts the old values back when it goes.
class ScopedEnvironment {
public:
    explicit ScopedEnvironment(std::vector<std::pair<std::string, std::optional<std::string>>> values) {
        for (auto& [name, value] : values) {
            const char* old = std::getenv(name.c_str());
            saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
            Set(name, value);
        }
    }
    ~ScopedEnvironment() {
        for (const auto& [name, value] : saved_) {
            Set(name, value);
        }
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    static void Set(const std::string& name, const std::optional<std::string>& value) {
        if (value) {
            setenv(name.c_str(), value->c_str(), 1);
        } else {
            unsetenv(name.c_str());
        }
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// SDL's offscreen video driver and no DISPLAY: runs that draw need no screen.
class OffscreenEnvironment : public ScopedEnvironment {
public:
    OffscreenEnvironment() : ScopedEnvironment({{"SDL_VIDEODRIVER", "offscreen"}, {"DISPLAY", std::nullopt}}) {}
};

} // namespace cr::test
