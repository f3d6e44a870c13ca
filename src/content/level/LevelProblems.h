#pragma once
#include <cstddef>
#include <set>
#include <string>
#include <vector>

namespace cr {

// The problems found in one level file, each as "field.path: reason" in the order found, e.g.
// `stations[1].zone.distance: 812 is beyond the end of run "main" (640 m)`. A path is written
// with dots between fields and [i] for array entries; the empty path is the whole file.
//
// Each field is reported once: a problem at a path that lies inside or around one already
// reported is dropped, so a missing or mistyped field does not also raise the checks that would
// have read it.
//
// Reporting and asking cost O(path length × log problems), so a file with thousands of problems
// is checked in linear time. Only the first kMaxListed problems are kept as lines; the rest are
// counted (and still mask the checks beneath them), and lines() ends with "... and N more
// problems".
class LevelProblems {
public:
    static constexpr std::size_t kMaxListed = 50;

    void Report(const std::string& path, const std::string& reason);
    // Whether a problem was reported at `path`, inside it or around it.
    bool Touches(const std::string& path) const;
    // Whether a problem was reported at `path` itself or at a field around it (so the value at
    // `path` is unknown), leaving aside problems inside it.
    bool Covers(const std::string& path) const;

    bool empty() const { return paths_.empty(); }
    // How many problems were reported, listed or not.
    std::size_t count() const { return paths_.size(); }
    // "path: reason" lines (or just "reason" for the whole file), in the order reported: the first
    // kMaxListed, then one "... and N more problems" line when there were more.
    std::vector<std::string> lines() const;

private:
    std::set<std::string> paths_;
    std::vector<std::string> lines_;
};

// "812", "640.5": a number for problem messages, to a tenth at most.
std::string FormatNumber(float value);

// "a.b" + "c" → "a.b.c"; "" + "c" → "c".
std::string FieldPath(const std::string& parent, const std::string& field);
// "a.b" + 2 → "a.b[2]".
std::string IndexPath(const std::string& parent, std::size_t index);

} // namespace cr
