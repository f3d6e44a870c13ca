#pragma once
#include "platform/core/Component.h"

#include <cstdint>

// The manager of a gameplay scene: builds the player's train, runs the level's state machine and
// its per-frame work. Its behaviour comes with the level-play work; for now it holds the
// process-wide values that other components already share. These live for the whole process and
// survive scene changes; each is changed only by the rule that owns it.
class GamePlayManager : public cr::Component {
public:
    // XP earned in the current level; set to 0 when a gameplay scene starts.
    static inline std::int32_t mi_XPPoint = 0;
    // A tutorial prompt is on screen; while true most controls are limited.
    static inline bool IsInstructionAvlaiable = false;
    // The exit panel was opened over a running level.
    static inline bool InPlayArea = false;

    // Engine-sound flags, changed only by the sound controller's engine-loop rule and its brake
    // sound; never reset when a level starts.
    static inline bool goingSlow = false;  // the slow loop is the current one
    static inline bool goingSpeed = false; // the fast loop is current, or must not be restarted
    static inline bool crowdSnd = false;   // the idle loop is due once the train stands
};
