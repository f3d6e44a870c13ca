#pragma once
#include <string>

// STAND-IN for the level selection screen's process-wide flags that the gameplay screen sets and
// reads, until that screen exists.
class LevelSelectionHandler {
public:
    // The player arrives at level selection from a completed level.
    static inline bool FromComplete = false;
    // The gameplay scene of the level being played ("DesertTheme2_New" or "snow_theme_new");
    // empty until level selection has opened one, and then "Retry" reloads the active scene.
    static inline std::string PlayingTheme;
};
