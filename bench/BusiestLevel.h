#pragma once
#include "content/level/LevelCatalogue.h"

#include <functional>
#include <optional>
#include <vector>

namespace cr::bench {

// Measures something once for a level: wall seconds, or nothing when it failed.
using LevelMeasure = std::function<std::optional<double>(const LevelDefinition&)>;

// The level among `levels` that `measure` found slowest, in one pass that measures each level
// once (its seconds in `slowestSeconds`); null when `levels` is empty or a measurement fails.
// Benchmarks judge a theme by its busiest level, so their target holds for every level of it.
const LevelDefinition* BusiestLevel(const std::vector<const LevelDefinition*>& levels, const LevelMeasure& measure,
                                    double& slowestSeconds);

} // namespace cr::bench
