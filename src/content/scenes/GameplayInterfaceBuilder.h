#pragma once
#include <vector>

namespace cr {

class GameObject;
class Scene;

// Builds the interface of a gameplay scene, laid out for every reference screen from the
// smallest the interface is squeezed into (Canvas::kMinimumReferenceWidth × Height) up, in
// landscape and portrait, every element named as the gameplay code and scripts look it up:
//
// - "GamePlayUICanvas", the in-play layer in two thumb columns: down the left from the top the
//   read-outs "CurrentLevel" and "XPGained", the stars "Star1" … "Star3", "TimerText", "SpeedText"
//   and "MaxSpeedText", and at the bottom-left "BrakeButton" with "ReverseButton" beside it; along
//   the top right "PauseButton", "CameraButton" and "Light", at the bottom-right the throttle
//   "Accelerometer" (vertical, 0 … 1, resting at 0) with "Horn" beside its foot; the junction
//   slider "DirectionChangeSlider" (−1 … 1, resting at 0, left is negative) at the bottom centre,
//   and over it the message line "WarningText", whose band is free of everything else for the
//   whole of its rise;; the cues that do not lean on colour: the signal read-out
//   "SignalAhead" ("SignalAheadAspect", "SignalAheadDistance") under the speed, "XPChange"
//   beside the XP and the "SpeedPill" that outlines an over-limit speed; the caption line
//   "CaptionText" under the top-right buttons;
// - the panels, each its own layer over the in-play one and hidden at first (its Canvas off, its
//   objects active so they can be found): "LevelComplete", "LevelFailed", "PausePopUp",
//   "ExitCanvas", "RateCanvas", "ShareCanvas", "oneTimeShareCanvas", each with a ButtonAnims
//   whose entry grows the panel's frame in (MoveUIBase) and the buttons its state dispatches;
// - "RateUsCanvas", the star-rating panel (RatePopHandler) of the rating level over the panels:
//   "RateUsDesc", the stars "RateStar1" … "RateStar5" with their lit "RateStarFill1" … and the
//   buttons "RateBtn" and "ThankYouBtn";
// - "InstructionCanvas", the tutorial prompt's layer with "InsOkButton" and "Halt", hidden at first.
//
// Static button captions are untraced texts; read-outs start empty for the level to fill.
class GameplayInterfaceBuilder {
public:
    // Sort orders of the layers: panels draw over the in-play layer, prompts over both.
    static constexpr int kPlayLayerOrder = 0;
    static constexpr int kPanelLayerOrder = 10;
    static constexpr int kRatingLayerOrder = 15; // over the level-complete panel it is offered on
    static constexpr int kPromptLayerOrder = 20;

    // Builds every layer in `scene` and returns their root objects, the in-play layer first.
    static std::vector<GameObject*> Build(Scene& scene);
};

} // namespace cr
