#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

#include <vector>

// The passengers waiting at one station, one record per station stop in the gameplay manager's
// `_StationCharacters` (indexed by its station counter, in the order the train reaches the
// stations). Each passenger carries a CharacterAnimSelector; entries may be destroyed objects,
// which the boarding skips.
struct StationCharacters {
    std::vector<cr::Ref<cr::GameObject>> _characterInStationLeftSide;  // on the left-hand platform
    std::vector<cr::Ref<cr::GameObject>> _characterInStationRightSide; // on the right-hand platform

    // The passengers of the platform on the left (`leftSide`) or on the right.
    const std::vector<cr::Ref<cr::GameObject>>& Side(bool leftSide) const {
        return leftSide ? _characterInStationLeftSide : _characterInStationRightSide;
    }
};
