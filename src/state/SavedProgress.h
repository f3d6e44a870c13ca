#pragma once
#include "platform/prefs/PreferenceStore.h"

#include <cstdint>
#include <string>
#include <string_view>

// Rules of the saved progress that more than one screen applies. The keys themselves are the
// constants of GlobalVariables.

// What "UnlockedTrainString" holds before the player buys anything: only train 1 owned. The
// first operation that needs the string stores this when the key is missing.
inline constexpr std::string_view sDefaultTrainsUnlockedString = "10000000000000000000";

// The key of one level's best star count: "StarsGainedInEachLevel" followed by the level number
// in plain decimal ("StarsGainedInEachLevel7", "StarsGainedInEachLevel12").
std::string StarsKeyForLevel(std::int32_t level);

// The sum of the stored star counts of levels 1 … 50. A missing key counts 0; a stored value is
// used as read, so a count above 3 simply adds to the total. A total beyond the range of a
// 32-bit whole number (only a corrupt store can hold one) is held at that range's limit.
std::int32_t TotalStars(const cr::PreferenceStore& store);

// Recomputes the total stars, stores it under "TotalStarsGainedInAllLevels" and returns it.
std::int32_t StoreTotalStars(cr::PreferenceStore& store);

// `stored` + `amount` for a stored whole number (the coin balance, the score, a count): summed in
// 64 bits and held at the range of a 32-bit whole number, the stored format, instead of wrapping
// (only a corrupt store or an extreme level file comes near it).
std::int32_t AddClamped(std::int32_t stored, std::int32_t amount);
