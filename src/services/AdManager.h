#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

#include <cstdint>

// STAND-IN for the advert manager's values that the gameplay screen reads. Until the promotion
// list is downloaded by the real manager, the rating level stays 0, which no level matches, and
// there is no rating panel object.
class AdManager {
public:
    // Level number at which the rating panel is offered; 0 until the promotion list arrives.
    static inline std::int32_t Ratelvlnum = 0;
    // The rating panel's object; none until the real manager exists.
    static inline cr::Ref<cr::GameObject> Ratepopup;
};
