#pragma once
#include "content/level/JsonFieldReader.h"
#include "content/level/TrackLayout.h"

#include <string>

// Reading the track part of a level file, and the track positions every other part uses. Only
// the level parser's sources include this header. Every function reads what it can, reports the
// rest and returns the value with defaults where fields were bad.

namespace cr {

// {"run": "main", "distance": 120}
TrackPosition ReadTrackPosition(const LevelJson& value, const std::string& path, LevelProblems& problems);
// The run and distance of a position, read from an object that also holds other fields.
TrackPosition ReadTrackPositionFields(JsonObjectReader& object);
// {"run": "main", "distance": 120, "length": 40}
TrackSpan ReadTrackSpan(const LevelJson& value, const std::string& path, LevelProblems& problems);
// The run, distance and length of a span, read from an object that also holds other fields.
TrackSpan ReadTrackSpanFields(JsonObjectReader& object);

// {"runs": [ … ], "junctions": [ … ]}
TrackLayout ReadTrackLayout(const LevelJson& value, const std::string& path, LevelProblems& problems);

} // namespace cr
