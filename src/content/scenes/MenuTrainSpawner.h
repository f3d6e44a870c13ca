#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class MenuPageCamera;
class SmoothFollowCs;

namespace cr {

// Puts the player's chosen train (GlobalVariables::i_CurrentTrainSelected, the first train when
// the index is out of range) on the menu's loop of track when the menu scene starts, at this
// object's position and heading. The train is the one the player drives (TrainBuilder), with the
// menu's drive instead of the gameplay one: its engine's wheels go to a MenuTrainMovement, switched
// off until the camera's opening flight ends, pushing with the train's own torque up to
// kSpeedCap. The menu camera is handed the drive and its long-view follower the engine.
//
// Built in Start, once every rail piece of the scene has joined the track.
class MenuTrainSpawner : public Component {
public:
    static constexpr float kSpeedCap = 20; // speed figure (about 10 m/s): a stroll round the loop

    Ref<MenuPageCamera> camera;
    Ref<SmoothFollowCs> follow;

    void Start() override;
};

} // namespace cr
