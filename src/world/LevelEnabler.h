#pragma once
#include "platform/core/Component.h"

#include <cstdint>

// The level set-up component of a gameplay scene. For now it holds only the process-wide
// direction values that the driver controls, the train and the gameplay manager share; setting
// up the level (and resetting these when a level starts) comes with the level set-up work.
class LevelEnabler : public cr::Component {
public:
    // +1 while the train is set to run forward, −1 in reverse.
    static inline std::int32_t TrainDirection = 1;
    // The reversed train has come to a stand since reverse was last selected: from then on it
    // backs up at no more than speed figure 5.
    static inline bool ReverseDone = false;
};
