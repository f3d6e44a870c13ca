#pragma once
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/tween/Easing.h"
#include "platform/tween/TweenParams.h"

// The entry and exit animation of one interface element: slide along world x or y, grow in,
// shrink, fade in, or move to a point, as its flags say. A panel's ButtonAnims plays every
// element's entry (CallStart) and exit (Reverse). Positions are world units (reference pixels
// for interface elements); times are seconds on the game clock.
//
// When created the element is put at its start: `addValue` away from its home along x (left or
// right of it) or y (above or below), with `_val` holding the home coordinate. The exit always
// goes to 1 unit from home, whatever `addValue` is, and scale effects are not reversed.
class MoveUIBase : public cr::Component {
public:
    bool xDir = false;                // slide along world x
    bool yDir = false;                // slide along world y
    bool left = false;                // slide in from the left (else from the right)
    bool up = false;                  // slide in from above (else from below)
    int addValue = 0;                 // slide offset, world units (0 means 1)
    bool popup = false;               // grow in from scale (_val, _val)
    bool scale = false;               // shrink by 0.5 on entry
    bool directPlay = false;          // play the entry when created
    bool moveToPos = false;           // move to _pos on entry
    cr::Vector3 _pos{0, 0, 0};        // world position of the moveToPos entry
    bool alphaFade = false;           // fade in on entry (then the slide of Call is skipped)
    bool IsText = false;              // the faded part is the element's text (else its picture)
    float alphaVal = 0;               // target opacity of the fade (0 means 1)
    cr::Color _textColor{1, 1, 1, 1}; // text colour to fade in, or the picture's colour when created
    float time = 0;                   // seconds of each tween (0 means 1)
    float delay = 0;                  // seconds before the entry tweens
    float revdelay = 0;               // seconds before the exit tweens
    float _val = 0;                   // home coordinate of the slide, else the start scale of popup
                                      // (0 means local x scale − 0.5)
    cr::EaseType effectType = cr::EaseType::Linear;
    cr::LoopType loopType = cr::LoopType::None; // every tween but the fades

    void Awake() override;

    // The entry: popup, scale, fade, move to _pos, then (without a fade) the slide of Call.
    void CallStart();
    // The slide home along x and/or y, after `delay`.
    void Call();
    // The exit: slide to 1 unit from home, fade out, after `revdelay`.
    void Reverse();
    // Call's slides, then Reverse after `time` + 1 s.
    void CallWithReverse();

private:
    cr::TweenParams Params(float seconds, float after) const;
    float Opacity() const;          // of the text (IsText) or the picture; 1 without either
    void SetOpacity(float opacity); // likewise
    void Fade(float to, float seconds, float after, float finalOpacity);
};
