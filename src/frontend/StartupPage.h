#pragma once
#include "platform/core/Component.h"

// The first scene's component: as the game starts it moves on to the scene at build index 1
// (the loading screen, which opens the main menu), unless a promotion list (XMLMenu on the same
// object) is fetched first, which then moves on itself.
class StartupPage : public cr::Component {
public:
    // The scene the start-up scene hands over to.
    static constexpr int kNextBuildIndex = 1;

    // Asks for the hand-over as soon as the scene is made, so that a scene asked for later in the
    // first frame (a script's `load`) wins over it.
    void Awake() override;
    // Loads the scene at kNextBuildIndex.
    void MoveOn();
};
