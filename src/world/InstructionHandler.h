#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/ui/Sprite.h"

#include <string>
#include <vector>

namespace cr {
class Image;
class RectTransform;
class Text;
} // namespace cr

// The tutorial prompt, on the hand image of the gameplay screen's prompt layer. It draws the
// prompt in GlobalVariables::mInsState: the text on "InstructionText", the background "InsBG"
// with the see-through overlay and the OK button "InsOkButton", and the hand that points at (or
// swipes along) the control the prompt is about. The gameplay manager decides when the prompt
// changes and calls ChangeInstructionState; this component only draws.
//
// Positions are anchored positions of the hand, in reference pixels; a position that handAims
// ties to a control is the hand's offset from that control's centre instead. The hand's
// animations run on the tween engine with linear easing; the pulses of the brake, camera and horn
// prompts and the swipe run on real time so that they keep moving while a hint holds the world
// (time scale 0).
//
// While no prompt is up the prompt layer (the canvas the hand is drawn on) is hidden as a whole,
// so nothing of it takes fingers; it is shown together with the background.
//
// "Got it" ("Halt") lets a held world go on, and acts only there: it is drawn only while the
// level state is Instruction (a hint holding the world), never under the first level's prompts,
// which end by OK or by using a control.
//
// Played with a keyboard (a key has gone down in this run, Input::keysUsed), the camera prompts
// also name the key of the camera action ("Press C to change the view."); the text changes the
// moment the first key goes down under the prompt.
class InstructionHandler : public cr::Component {
public:
    // The prompt of the current gameplay screen; reads null once its scene is gone.
    static inline cr::Ref<InstructionHandler> Instance;

    // Anchored positions of the hand for each prompt (ReversePos is kept for the layout, no
    // prompt uses it). NoInstructionPos also serves the signal prompt, which points at nothing.
    cr::Vector3 AcclerationPos{0, 0, 0};
    cr::Vector3 BreakPos{0, 0, 0};
    cr::Vector3 CameraPos{0, 0, 0};
    cr::Vector3 HornPos{0, 0, 0};
    cr::Vector3 NoInstructionPos{0, 0, 0};
    cr::Vector3 SpeedIndicatorPos{0, 0, 0};
    cr::Vector3 XPPointsPos{0, 0, 0};
    cr::Vector3 TimePos{0, 0, 0};
    cr::Vector3 SpeedLimitPos{0, 0, 0};
    // Where the swipe starts; each right-hand swipe prompt moves it 200 to the left for good.
    cr::Vector3 ChangeDirectionPos{0, 0, 0};
    cr::Vector3 ReversePos{0, 0, 0};
    float fDiffInMovementYDirection = 100; // reference pixels; no animation reads it

    // What positions are measured from (set by the scene): a position listed here is the hand's
    // offset from the centre of the named control or read-out, looked up when the prompt shows,
    // so that the hand lands on it whatever the screen's shape. The hand must hang at the
    // bottom-left corner of a screen-covering layer, where its anchored position is its world
    // position. Positions not listed are anchored positions.
    struct HandAim {
        cr::Vector3 InstructionHandler::*position;
        std::string control;
    };
    std::vector<HandAim> handAims;
    // The anchored position the hand takes for `position`, one of the positions above (the
    // position itself when it has no aim or its control is missing).
    cr::Vector3 HandPlace(const cr::Vector3& position) const;

    cr::Ref<cr::Text> _insText;                // the prompt text; "InstructionText" if not set
    cr::Ref<cr::Image> _insTexture;            // the background; "InsBG" if not set
    cr::Ref<cr::Image> _insOkButton;           // the OK button's picture; "InsOkButton" if not set
    cr::Ref<cr::Image> _insHandTexture;        // the hand; the image on this object if not set
    cr::Ref<cr::Image> _transpTexture;         // the see-through overlay shown with the background
    cr::Ref<cr::GameObject> _haltButton;       // "Got it"; "Halt" if not set
    cr::Ref<cr::RectTransform> _rectTransform; // the hand's element (this object's)
    // 0: the pointing hand; 1: the hand of the brake and swipe prompts.
    std::vector<cr::SpriteRef> _handTexture;

    // The prompt texts ("\n" breaks a line).
    std::string AccelrationText = "Drag this slider up to accelerate the train.";
    std::string BreakText = "Touch and hold this button to stop the train.";
    std::string CameraText_freeHandView =
        "Tap this icon to change the Camera View.\n Touch and drag to change the angle.";
    std::string CameraText_DriverView = "Tap again to change the camera view.";
    std::string HornText = "Use this to blow the Air Horn at the crossing and \n earn 250XP.";
    std::string NoIns = "";
    std::string SpeedLimiterText = "Watch out for the speed limit and drive \n responsibly.";
    std::string SpeedLimiterTriggerText = "Keep an eye on the speed always!";
    std::string SpeedText = "Monitor the speed of the train and stay \n within the speed limit to earn 3 stars.";
    std::string XPText = "Track your XP here!";
    std::string ReverseText = "Use this button to Forward/Reverse"; // no prompt shows it
    std::string TimerText = "Reach the destination before you run out \n of time.";
    std::string DirectionLeftText = "Swipe Left to direct train to left direction";
    std::string DirectionRightText = "Swipe Right to direct train to Right direction";
    std::string SignalBreakText = "Watch out signals carefully and apply break to \n avoid crashing with other trains";

    cr::Vector3 movePos{0, 0, 0}; // world target of the swipe (only X is used)

    // Becomes the current prompt and finds the references left empty by their object names.
    void Awake() override;

    // Draws the prompt in GlobalVariables::mInsState: stops the hand's animations and resets its
    // scale, shows the background, then sets the hand's picture, place, text and animation.
    void ChangeInstructionState();
    // Shows or hides the background, the OK button, the overlay and the layer they are drawn on.
    // When shown, the OK button stays off for the prompts that end by using a control instead:
    // Accelration, CameraButton, and Break raised while driving.
    void SetBGVisibility(bool visible);
    // Brings "Got it" in line with the level state (a hint holds the world a moment after it is
    // shown) and the camera prompt's text in line with the keyboard.
    void LateUpdate() override;

    // The camera prompt's text for the sub-step in GlobalVariables::mInsSubState, with the
    // keyboard line when a key has gone down in this run.
    std::string CameraText() const;

private:
    void SetHandSprite(std::size_t index);
    void SetHandPosition(const cr::Vector3& position);
    void SetText(const std::string& text);
    // The hand's height in reference pixels (0 without its element).
    float HandHeight() const;
    // The ping-pong scale pulse of the control prompts, on real time.
    void Pulse();
    // A ping-pong move of the hand to world Y `y` over `seconds`, on game time.
    void BobTo(float y, float seconds);
    void Swipe();
    void ShowLayer(bool shown);
    void ShowHalt();

    bool backgroundShown_ = false;
};
