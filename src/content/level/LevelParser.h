#pragma once
#include "content/level/LevelDefinition.h"
#include "content/level/LevelProblems.h"

#include <optional>
#include <string_view>

namespace cr {

// Reads the text of one level file into a definition, reporting every problem of form (bad JSON,
// a missing field, a wrong type, an unknown field or name, a field given twice) to `problems`.
// Fields with problems keep their defaults. The meaning of the values (lengths, positions on
// the track, references between parts) is checked afterwards by ValidateLevel.
LevelDefinition ParseLevelText(std::string_view text, LevelProblems& problems);

// Only the number, theme and level-selection figures of a level file (within the same bounds as
// ParseLevelText); nothing when the text is not JSON or any of those cannot be read.
std::optional<LevelSummary> ParseLevelSummary(std::string_view text);

} // namespace cr
