#pragma once

namespace cr {

// The ear of the game. Its volume is the master volume: a gain over every source at once, music
// included, that stops none of them. Process-wide, 1 when the program starts; the audio system
// applies a change in the audio phase of the frame.
class AudioListener {
public:
    static float volume();
    // Clamped into 0 … 1.
    static void SetVolume(float volume);
};

} // namespace cr
