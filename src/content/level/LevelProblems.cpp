/*
 * Keeps the reported paths in a sorted set and the first messages as text. Report asks Touches
 * before it stores anything, and Touches combines Covers, which looks outward from a path, with
 * prefix searches that look inward. The three free functions build the paths and numbers that go
 * into messages.
 */
#include "content/level/LevelProblems.h"

#include <cmath>
#include <cstdio>

namespace cr {

namespace {

// Whether some path of `paths` starts with `prefix`.
bool AnyStartsWith(const std::set<std::string>& paths, const std::string& prefix) {
    // In sorted order the paths starting with `prefix` stand together from this point, so one look
    // is enough.
    const auto found = paths.lower_bound(prefix);
    return found != paths.end() && found->compare(0, prefix.size(), prefix) == 0;
}

} // namespace

void LevelProblems::Report(const std::string& path, const std::string& reason) {
    if (Touches(path)) {
        return;
    }
    paths_.insert(path);
    if (lines_.size() < kMaxListed) {
        lines_.push_back(path.empty() ? reason : path + ": " + reason);
    }
}

bool LevelProblems::Covers(const std::string& path) const {
    if (paths_.empty()) {
        return false;
    }
    // A problem with the whole file, stored as "", covers any path.
    if (paths_.count("") != 0 || paths_.count(path) != 0) {
        return true;
    }
    // Every field around `path` is a prefix of it that ends before a '.' or a '['.
    for (std::size_t end = 0; end < path.size(); ++end) {
        if ((path[end] == '.' || path[end] == '[') && end > 0 && paths_.count(path.substr(0, end)) != 0) {
            return true;
        }
    }
    return false;
}

bool LevelProblems::Touches(const std::string& path) const {
    if (path.empty()) {
        return !paths_.empty();
    }
    // The added "." or "[" stops "track.runs" from matching a field such as "track.runsExtra".
    return Covers(path) || AnyStartsWith(paths_, path + ".") || AnyStartsWith(paths_, path + "[");
}

std::vector<std::string> LevelProblems::lines() const {
    std::vector<std::string> lines = lines_;
    if (paths_.size() > lines_.size()) {
        lines.push_back("... and " + std::to_string(paths_.size() - lines_.size()) + " more problems");
    }
    return lines;
}

std::string FieldPath(const std::string& parent, const std::string& field) {
    return parent.empty() ? field : parent + "." + field;
}

std::string IndexPath(const std::string& parent, std::size_t index) {
    return parent + "[" + std::to_string(index) + "]";
}

std::string FormatNumber(float value) {
    char text[32];
    // Rounding comes before the whole-number test, so 99.96 gives "100" and not "100.0".
    const double rounded = std::round(static_cast<double>(value) * 10.0) / 10.0;
    if (rounded == std::floor(rounded)) {
        std::snprintf(text, sizeof text, "%.0f", rounded);
    } else {
        std::snprintf(text, sizeof text, "%.1f", rounded);
    }
    return text;
}

} // namespace cr
