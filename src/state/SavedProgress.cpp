/*
 * Builds the per-level star keys, adds up their values and stores the total; sums are taken in 64
 * bits and clamped to 32. The stored total is a snapshot, so after a star key changes it stays
 * stale until StoreTotalStars runs again.
 */
#include "state/SavedProgress.h"

#include "state/GlobalVariables.h"

#include <algorithm>
#include <limits>

std::string StarsKeyForLevel(std::int32_t level) {
    return std::string(GlobalVariables::sStarsGainedInEachLevel) + std::to_string(level);
}

namespace {

std::int32_t ClampToStoredRange(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

} // namespace

std::int32_t TotalStars(const cr::PreferenceStore& store) {
    // Summed wide so that corrupt values cannot overflow; 50 values of 32 bits fit easily.
    std::int64_t total = 0;
    for (std::int32_t level = 1; level <= GlobalVariables::iTotalLevels; ++level) {
        total += store.GetInt(StarsKeyForLevel(level));
    }
    return ClampToStoredRange(total);
}

std::int32_t AddClamped(std::int32_t stored, std::int32_t amount) {
    // Widening one operand first makes the addition 64-bit: 2147483647 + 1 comes back as
    // 2147483647.
    return ClampToStoredRange(std::int64_t{stored} + amount);
}

std::int32_t StoreTotalStars(cr::PreferenceStore& store) {
    std::int32_t total = TotalStars(store);
    store.SetInt(GlobalVariables::sTotalStarsGained, total);
    return total;
}
