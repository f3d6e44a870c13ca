#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Slider.h"

#include <cstdint>

// The manager of a gameplay scene: builds the player's train, runs the level's state machine and
// its per-frame work. Its behaviour comes with the level-play work; for now it holds the
// process-wide values that other components already share. These live for the whole process and
// survive scene changes; each is changed only by the rule that owns it.
class GamePlayManager : public cr::Component {
public:
    // The manager of the current gameplay scene, set when it is created; reads null once the
    // scene (and with it the manager) is destroyed.
    static inline cr::Ref<GamePlayManager> Instance;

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

    // ---- Values of the running level shared with the train and the controls ----

    // Throttle demand: the fraction of full torque and of top speed the driver asks for; copied
    // from the throttle slider every frame (−1 while the brake button is pressed outside a hint).
    float f_DiffInSpeed = 0;
    // Brake demand, read by the train every physics step.
    bool mb_IsBreak = false;
    // The platform of the next station is on the left; set by the station-side zones. The train
    // reads it whenever it opens or closes its doors.
    bool mb_IsStationLeftSide = true;
    // Index of the station leg being driven, counted from 0.
    std::int32_t _iStationNo = 0;
    // Head-lights on (the "Light" button).
    bool isLightsOn = false;
    // The throttle slider "Accelerometer"; it rests at 0. The brake and forward/reverse buttons
    // move it.
    cr::Ref<cr::Slider> _gAccelSlider;

    // Registers this manager as the scene's one.
    void Awake() override { Instance = SelfRefAs<GamePlayManager>(); }
};
