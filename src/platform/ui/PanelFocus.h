#pragma once
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/ui/Sprite.h"

#include <functional>
#include <string>
#include <vector>

namespace cr {

class Canvas;
class GameObject;

// A keyboard or controller focus over the controls of the topmost shown panel, for players
// without a mouse or a touch screen. The controls are every Button and Slider of that layer
// (its own tree, not layers nested in it) that a finger could press now: active, interactable,
// and not covered at its press point (its centre; a slider's value point). New panels need no
// code of their own: which layers are panels is the owner's rule (Options::isPanel).
//
// - Move: the first move on a panel focuses its default control (the first of
//   Options::preferred found there, else the first control in drawing order); later moves go
//   to the nearest control in that direction (by the centres: ahead of the focused one, the
//   distance along the direction plus twice the distance across it counting). Nothing lies
//   that way: the focus stays. On a focused slider, the moves along its direction step its
//   value by kSliderStep of its range instead (left / down lower it).
// - Press: clicks the focused button with a finger, exactly as a touch would (the pointer
//   routing, its handlers and the click router see a click), and only while a finger at its
//   centre would press it. Pressing with nothing focused focuses the default, as a first move.
// - The focus is dropped when the panel closes, when another panel comes on top, when the
//   focused control is hidden or made not interactable, when the mouse's button goes down
//   (mouse players see no focus), and by Clear.
//
// The focused control wears a ring: an image named kRingName (sprite Options::ringSprite, no
// finger hits it) Options::ringMargin reference pixels around the control's rectangle, kept the
// last child of the panel's layer so it is drawn over the panel at the cost of one more draw
// call. Track places it over the control each frame (a panel growing in is followed a frame
// behind). It is made at the first focus and active only while something is focused.
//
// Each change of the focus emits a `focus` trace event with `name` (the control, "" for none)
// and `panel` (its layer, "" for none); current() is the focused control's name for scripts
// (`focus=NAME`). Times are the caller's: use it from an Update that runs while the world is
// held. Fingers are queued to Input with touch keys of its own.
class PanelFocus {
public:
    enum class Direction { Up, Down, Left, Right };

    static constexpr const char* kRingName = "FocusRing";
    static constexpr float kSliderStep = 0.1f; // of a slider's range, per move

    struct Options {
        std::function<bool(const Canvas&)> isPanel; // which shown layers take the focus
        std::vector<std::string> preferred;         // names of default controls, first found wins
        std::string ringSprite;                     // the ring's picture
        float ringMargin = 8;                       // reference pixels around the control
    };

    explicit PanelFocus(Options options);
    ~PanelFocus();
    PanelFocus(const PanelFocus&) = delete;
    PanelFocus& operator=(const PanelFocus&) = delete;

    // Once a frame, before Move and Press: finds the topmost shown panel and drops the focus
    // when the rules above say so. Returns that panel, or null when none is shown.
    Canvas* Track();
    void Move(Direction direction);
    void Press();
    // Drops the focus (its ring goes with it).
    void Clear();

    // The focused control, or null.
    GameObject* focused() const;
    // The name of the control any panel focus has focused now; "" for none.
    static const std::string& current();

private:
    struct Control {
        GameObject* object = nullptr;
        Vector2 centre{0, 0};     // of its rectangle, reference pixels: where moves measure from
        Vector2 pressPoint{0, 0}; // where a finger presses it: the centre, a slider's value point
    };
    // The controls of the panel a finger could press now, in drawing order (lays the interface out).
    std::vector<Control> Controls() const;
    const Control* Default(const std::vector<Control>& controls) const;
    // `object` among `controls`, or null.
    static const Control* Find(const std::vector<Control>& controls, const GameObject* object);
    void FocusDefault(const std::vector<Control>& controls);
    bool StepSlider(GameObject& control, Direction direction);
    void Focus(GameObject* control);
    void PlaceRing(GameObject& control);
    void Tap(Vector2 world);

    Options options_;
    SpriteRef ringSprite_;
    Ref<Canvas> panel_;       // the topmost shown panel, as of the last Track
    Ref<GameObject> focus_;   // null: nothing focused (or it went away)
    std::string focusedName_; // "" while nothing is focused
    Ref<GameObject> ring_;
};

} // namespace cr
