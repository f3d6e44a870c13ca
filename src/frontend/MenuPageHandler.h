#pragma once

// STAND-IN for the main menu's process-wide flag that the gameplay screen clears, until the main
// menu exists.
class MenuPageHandler {
public:
    // The main menu should offer sharing to unlock trains when it opens.
    static inline bool IntrainUnlockShare = false;
};
