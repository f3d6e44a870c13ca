#pragma once
#include <vector>

namespace cr {

class GameObject;
class Scene;

// Builds the interface of a gameplay scene on the 1280 × 720 reference screen, every element
// named as the gameplay code and scripts look it up:
//
// - "GamePlayUICanvas", the in-play layer: the read-outs "SpeedText", "MaxSpeedText",
//   "TimerText", "XPGained", "CurrentLevel", the message line "WarningText", the stars "Star1" …
//   "Star3"; the throttle "Accelerometer" (vertical, 0 … 1, resting at 0) at the right edge with
//   "BrakeButton" and "ReverseButton" beside it; the junction slider "DirectionChangeSlider"
//   (−1 … 1, resting at 0, left is negative) at the bottom; "Horn" at the bottom left; "PauseButton",
//   "CameraButton" and "Light" along the top right; the cues that do not lean on colour: the
//   signal read-out "SignalAhead" ("SignalAheadAspect", "SignalAheadDistance") beside the
//   speed-limit sign, "XPChange" beside the XP and the "SpeedPill" that outlines an over-limit speed;
// - the panels, each its own layer over the in-play one and hidden at first (its Canvas off, its
//   objects active so they can be found): "LevelComplete", "LevelFailed", "PausePopUp",
//   "ExitCanvas", "RateCanvas", "ShareCanvas", "oneTimeShareCanvas", each with a ButtonAnims
//   whose entry grows the panel's frame in (MoveUIBase) and the buttons its state dispatches;
// - "InstructionCanvas", the tutorial prompt's layer with "InsOkButton" and "Halt", hidden at first.
//
// Static button captions are untraced texts; read-outs start empty for the level to fill.
class GameplayInterfaceBuilder {
public:
    // Sort orders of the layers: panels draw over the in-play layer, prompts over both.
    static constexpr int kPlayLayerOrder = 0;
    static constexpr int kPanelLayerOrder = 10;
    static constexpr int kPromptLayerOrder = 20;

    // Builds every layer in `scene` and returns their root objects, the in-play layer first.
    static std::vector<GameObject*> Build(Scene& scene);
};

} // namespace cr
