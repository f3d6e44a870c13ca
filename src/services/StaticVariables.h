#pragma once

// Two process-wide flags of the older sound-picture toggle; false at start, changed only by
// SoundTextureChanger (tilting) and by nothing at all (soundOff).
class StaticVariables {
public:
    StaticVariables() = delete;
    static inline bool soundOff = false;
    static inline bool tilting = false;
};
