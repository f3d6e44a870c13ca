#pragma once
#include "content/level/LevelDefinition.h"
#include "content/level/LevelProblems.h"

#include <string>
#include <string_view>
#include <vector>

namespace cr {

// The checks of single fields that every part of a level's validation shares: positive and
// bounded numbers, names of runs, positions and stretches on the track. Each reports what is
// wrong at the field's path and checks nothing whose reading already raised a problem there.
// Holds references only: the level and the problems must outlive it.
class LevelFieldChecks {
public:
    // Positions closer than this are the same point: pieces join within 1 cm.
    static constexpr float kSamePoint = 0.01f;

    LevelFieldChecks(const LevelDefinition& level, LevelProblems& problems) : level_(level), problems_(problems) {}

    void Report(const std::string& path, const std::string& reason) { problems_.Report(path, reason); }
    // A check of the value at `path` runs only when reading it raised no problem.
    bool Readable(const std::string& path) const { return !problems_.Touches(path); }

    void CheckPositive(const std::string& path, float value, const char* unit);
    void CheckNotNegative(const std::string& path, float value);
    // "no `what` named NAME", with the nearest of `names` when one is close.
    static std::string NoneNamed(const char* what, const std::string& name, const std::vector<std::string_view>& names);
    // The run named `name`, with "no run named …" reported at `path` when there is none.
    const TrackRun* RunNamed(const std::string& path, const std::string& name);
    // Whether the length of `run` is known: none of its segments had a problem.
    bool LengthKnown(const TrackRun& run) const;
    // A position on the track: its run exists and the distance lies on it. Returns the run when
    // the position is good.
    const TrackRun* CheckPosition(const std::string& path, const TrackPosition& position,
                                  const char* distanceField = "distance");
    // A stretch of track: a good start, a length above 0 and an end on the run.
    bool CheckSpan(const std::string& path, const TrackSpan& span);
    // A number that must lie in low … high (both included), reported with its unit.
    void CheckWithin(const std::string& path, float value, float low, float high, const char* unit);

    // "\"name\"" and "640.5 m", as problems show them.
    static std::string Quoted(const std::string& text);
    static std::string Metres(float value);

protected:
    const LevelDefinition& level_;
    LevelProblems& problems_;
};

} // namespace cr
