#pragma once

namespace cr {

// The pictures of the gameplay interface, painted in code at whatever size they are drawn, in
// bright colours that read over the desert's sand and the snow's white alike. Registered by
// sprite name with SpriteArt:
//
// - round glossy buttons with their icons: "HornButton" (a trumpet bell sounding), "BrakeButton"
//   (a brake block on a wheel), "ForwardSelected" and "ReverseSelected" (an up and a down arrow,
//   the selected one lit), "CameraButton", "LightButton" (a head-lamp with its beams),
//   "PauseButton", "SoundOn" (a speaker with sound waves) and "SoundOff" (struck through),
//   "SettingsButton" (a gear);
// - the throttle: "ThrottleTrack" (vertical, with notches), "ThrottleFill" (warm gradient),
//   "ThrottleHandle" (the lever's grip); the junction slider: "JunctionTrack" (horizontal, with
//   left and right arrows at its ends), "JunctionKnob";
// - "Star" (gold) and "StarEmpty" (its outline, for stars not yet earned), "Coin";
// - the tutorial's hand: "HandPoint" and "HandHold" (pressing), the finger tip at the top;
// - cards and buttons of the panels: "PanelFrame" (a card with a header band and a soft shadow),
//   "PromptCard", "ButtonGreen" (go on), "ButtonBlue" (again), "ButtonGrey" (home, cancel),
//   "ButtonOrange" (share, rate), "ButtonRed" (leave), "InsOkButton" (green with "OK" drawn in);
// - read-outs: "ReadoutPill" (a see-through dark pill behind white text), "SpeedPillOverLimit"
//   (the same with a thick amber outline and a "!" in each end), "SpeedLimitSign" (a
//   road sign's red ring around dark text), "ReverseMarker" (an "R" badge);
// - the next signal's aspect, told by shape and arm as well as colour: "SignalStop" (a red square
//   with a level arm), "SignalClear" (a green disc with an upright arm), "SignalCaution" (an
//   amber diamond with a slanting arm).
// - "FocusRing": the keyboard focus's hollow yellow ring with dark edges, drawn around a control.
// - the themes' cards for the level-selection details panel: "ThemeDetailsNightIsland"
//   (NightIslandDetailsArt).
class InterfaceArt {
public:
    // Registers every painter above; calling it again replaces them with the same ones.
    static void RegisterAll();
};

} // namespace cr
