#include "content/level/LevelProblems.h"

#include <cmath>
#include <cstdio>

namespace cr {

namespace {

// Whether `inner` is `outer` itself or a field or entry beneath it.
bool IsWithin(const std::string& inner, const std::string& outer) {
    if (outer.empty()) {
        return true;
    }
    if (inner.compare(0, outer.size(), outer) != 0) {
        return false;
    }
    return inner.size() == outer.size() || inner[outer.size()] == '.' || inner[outer.size()] == '[';
}

} // namespace

void LevelProblems::Report(const std::string& path, const std::string& reason) {
    if (Touches(path)) {
        return;
    }
    paths_.push_back(path);
    lines_.push_back(path.empty() ? reason : path + ": " + reason);
}

bool LevelProblems::Touches(const std::string& path) const {
    for (const std::string& reported : paths_) {
        if (IsWithin(path, reported) || IsWithin(reported, path)) {
            return true;
        }
    }
    return false;
}

bool LevelProblems::Covers(const std::string& path) const {
    for (const std::string& reported : paths_) {
        if (IsWithin(path, reported)) {
            return true;
        }
    }
    return false;
}

std::string FieldPath(const std::string& parent, const std::string& field) {
    return parent.empty() ? field : parent + "." + field;
}

std::string IndexPath(const std::string& parent, std::size_t index) {
    return parent + "[" + std::to_string(index) + "]";
}

std::string FormatNumber(float value) {
    char text[32];
    const double rounded = std::round(static_cast<double>(value) * 10.0) / 10.0;
    if (rounded == std::floor(rounded)) {
        std::snprintf(text, sizeof text, "%.0f", rounded);
    } else {
        std::snprintf(text, sizeof text, "%.1f", rounded);
    }
    return text;
}

} // namespace cr
