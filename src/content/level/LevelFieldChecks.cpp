/*
 * Checks single fields of a level and reports each problem under the field's path. The checks ask
 * Readable first and stay silent about a field it rejects. They build on each other: CheckSpan
 * calls CheckPosition for its start, which calls RunNamed for the run, and a null run tells the
 * caller that the position cannot be used.
 */
#include "content/level/LevelFieldChecks.h"

#include "content/level/NameSuggestion.h"

namespace cr {

std::string LevelFieldChecks::Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

std::string LevelFieldChecks::Metres(float value) {
    return FormatNumber(value) + " m";
}

void LevelFieldChecks::CheckPositive(const std::string& path, float value, const char* unit) {
    // Written as a negated comparison so that NaN, which is not above 0 either, is reported as
    // well.
    if (Readable(path) && !(value > 0.0f)) {
        Report(path, std::string("must be above 0") + unit + ", found " + FormatNumber(value));
    }
}

void LevelFieldChecks::CheckNotNegative(const std::string& path, float value) {
    if (Readable(path) && value < 0.0f) {
        Report(path, "must be 0 or more, found " + FormatNumber(value));
    }
}

std::string LevelFieldChecks::NoneNamed(const char* what, const std::string& name,
                                        const std::vector<std::string_view>& names) {
    std::string reason = std::string("no ") + what + " named " + Quoted(name);
    // The suggestion is added only when NearestName offers one; otherwise the message ends after
    // the quoted name.
    if (const std::optional<std::string_view> nearest = NearestName(name, names)) {
        reason += " (did you mean " + Quoted(std::string(*nearest)) + "?)";
    }
    return reason;
}

const TrackRun* LevelFieldChecks::RunNamed(const std::string& path, const std::string& name) {
    if (!Readable(path)) {
        return nullptr;
    }
    if (const TrackRun* run = level_.track.FindRun(name)) {
        return run;
    }
    // The candidate names are gathered only once the lookup has failed. They are views into the
    // runs' own strings, which stay unchanged until the message is built.
    std::vector<std::string_view> names;
    for (const TrackRun& run : level_.track.runs) {
        names.push_back(run.name);
    }
    Report(path, NoneNamed("run", name, names));
    return nullptr;
}

// Finds the run's index by comparing addresses, because the problem list is keyed by path. `run`
// must therefore be an element of the level's own list; a copy gives false.
bool LevelFieldChecks::LengthKnown(const TrackRun& run) const {
    for (std::size_t i = 0; i < level_.track.runs.size(); ++i) {
        if (&level_.track.runs[i] == &run) {
            return !problems_.Touches(IndexPath("track.runs", i) + ".segments");
        }
    }
    return false;
}

const TrackRun* LevelFieldChecks::CheckPosition(const std::string& path, const TrackPosition& position,
                                                const char* distanceField) {
    const TrackRun* run = RunNamed(FieldPath(path, "run"), position.run);
    const std::string distancePath = FieldPath(path, distanceField);
    if (!run || !Readable(distancePath)) {
        return nullptr;
    }
    if (position.distance < 0.0f) {
        Report(distancePath, "must be 0 or more, found " + FormatNumber(position.distance));
        return nullptr;
    }
    // If problems touch the run's segments, its length means nothing, so the upper limit is
    // skipped and the position still counts as usable. The tolerance lets a point at the very end
    // pass despite rounding.
    if (LengthKnown(*run) && position.distance > run->TrackLength() + kSamePoint) {
        Report(distancePath, FormatNumber(position.distance) + " is beyond the end of run " + Quoted(run->name) + " (" +
                                 Metres(run->TrackLength()) + ")");
        return nullptr;
    }
    return run;
}

bool LevelFieldChecks::CheckSpan(const std::string& path, const TrackSpan& span) {
    // A bad start does not end the check: the length is still examined, so one pass can report
    // both. Only the comparison with the run's end needs a usable run.
    const TrackRun* run = CheckPosition(path, span.start);
    const std::string lengthPath = FieldPath(path, "length");
    if (!Readable(lengthPath)) {
        return false;
    }
    if (!(span.length > 0.0f)) {
        Report(lengthPath, "must be above 0 m, found " + FormatNumber(span.length));
        return false;
    }
    if (run && LengthKnown(*run) && span.endDistance() > run->TrackLength() + kSamePoint) {
        Report(lengthPath, "ends at " + Metres(span.endDistance()) + ", beyond the end of run " + Quoted(run->name) +
                               " (" + Metres(run->TrackLength()) + ")");
        return false;
    }
    return run != nullptr;
}

void LevelFieldChecks::CheckWithin(const std::string& path, float value, float low, float high, const char* unit) {
    // Both limits are allowed: with 20 … 90, the values 20 and 90 pass and 95 is reported. NaN
    // fails both comparisons and is reported too.
    if (Readable(path) && !(value >= low && value <= high)) {
        Report(path,
               "must be " + FormatNumber(low) + " … " + FormatNumber(high) + unit + ", found " + FormatNumber(value));
    }
}

} // namespace cr
