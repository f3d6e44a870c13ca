/*
 * Keeps the largest result of the caller's measurement, stopping at the first failure.
 */
#include "BusiestLevel.h"

namespace cr::bench {

const LevelDefinition* BusiestLevel(const std::vector<const LevelDefinition*>& levels, const LevelMeasure& measure,
                                    double& slowestSeconds) {
    const LevelDefinition* busiest = nullptr;
    slowestSeconds = -1;
    for (const LevelDefinition* level : levels) {
        const std::optional<double> seconds = measure(*level);
        if (!seconds) {
            return nullptr;
        }
        // The strict comparison leaves ties with the earlier level; starting from -1 lets a 0 s
        // result win.
        if (*seconds > slowestSeconds) {
            slowestSeconds = *seconds;
            busiest = level;
        }
    }
    return busiest;
}

} // namespace cr::bench
