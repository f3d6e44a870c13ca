#pragma once
#include "platform/audio/AudioClip.h"

#include <memory>

// The game's sounds, synthesised in code the first time they are asked for and then shared by
// every sound controller for the rest of the process. Loops (engine, crowd, music, horn, brake)
// repeat seamlessly: each holds a whole number of periods of every tone in it, and what is not a
// steady tone (noise, voices, notes) runs on from the loop's end into its start. The one-shots
// (clicks, jingles) fade out to silence.
//
// Main thread only.
class SoundBank {
public:
    static constexpr int kSampleRate = 22050; // samples per second of every clip

    // The bank, built on the first call. Each clip knows its length at once and synthesises its
    // samples only when first read (by an audio device uploading it).
    static const SoundBank& Get();

    // A bank of its own, apart from the shared one (nothing synthesised yet).
    SoundBank();

    using Clip = std::shared_ptr<const cr::AudioClip>;

    Clip buttonClick;    // short bright tick of the ordinary buttons
    Clip buttonClick2;   // a higher, softer tick for the level buttons
    Clip horn;           // three-note horn chord, looped while the horn is held
    Clip brake;          // brake squeal, looped while the brake is held
    Clip levelFailed;    // falling minor jingle
    Clip levelCompleted; // rising major jingle
    Clip trainCrowd;     // station crowd murmur, looped
    Clip trainSlow;      // engine loop at low speed
    Clip trainFast;      // engine loop at high speed
    // Engine idle loop, made to be played at a fifth of its pitch: a 220 Hz body with ten beats
    // a second that sounds as a 44 Hz rumble beating twice a second.
    Clip trainIdle;
    Clip music; // background music, looped
};
