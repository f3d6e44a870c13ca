/*
 * Keeps one focused control on the topmost panel and turns direction and press commands into
 * queued finger events, so buttons and sliders react through the same path as a touch. Track runs
 * first each frame: it picks the panel and drops a focus that no longer holds, and Move and Press
 * then work on the panel it stored. Both list the pressable controls afresh from a new layout, so
 * no list outlives the call. Changes of focus go through Focus and Clear, which keep the
 * reference, the name, the shared name, the ring and the trace in step.
 */
#include "platform/ui/PanelFocus.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Trace.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InterfaceLayout.h"
#include "platform/ui/PointerRouter.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace cr {
namespace {

// The focus's fingers count up from here: below the keyboard's (2^60 up), above the
// controller's throttle finger (2^57 up), far above any device's.
std::int64_t NextTouchKey() {
    static std::int64_t next = std::int64_t(1) << 59;
    // A fresh key for each gesture keeps its events apart from those of an earlier one.
    return next++;
}

// One name shared by all instances, which is what lets the static current() answer without an
// object.
std::string& CurrentName() {
    static std::string name;
    return name;
}

// A control ahead of the focused one must lie at least this far that way (reference pixels),
// so controls side by side are never "above" each other.
constexpr float kAhead = 1;
// How much the distance across the direction counts against a control, beside the distance along it.
constexpr float kAcrossWeight = 2;
// Smaller changes count as none when a slider is stepped, so rounding at its ends queues no
// finger.
constexpr float kSameValue = 1e-4f; // of a slider's range

// A Button decides alone when there is one; the Slider is looked at only without it. Elements with
// neither are refused, even if they have pointer handlers of their own.
bool Interactable(const GameObject& object) {
    if (const Button* button = object.GetComponent<Button>()) {
        return button->enabled() && button->interactable();
    }
    if (const Slider* slider = object.GetComponent<Slider>()) {
        return slider->enabled() && slider->interactable();
    }
    return false;
}

// A unit vector with y up, so that its dot product with an offset is the distance in that
// direction.
Vector2 Towards(PanelFocus::Direction direction) {
    switch (direction) {
    case PanelFocus::Direction::Up:
        return {0, 1};
    case PanelFocus::Direction::Down:
        return {0, -1};
    case PanelFocus::Direction::Left:
        return {-1, 0};
    case PanelFocus::Direction::Right:
        return {1, 0};
    }
    return {0, 0};
}

} // namespace

// The sprite is made from options_, not from the parameter, which has been moved from by then.
// This relies on options_ being declared before ringSprite_.
PanelFocus::PanelFocus(Options options)
    : options_(std::move(options)), ringSprite_(std::make_shared<const Sprite>(Sprite{options_.ringSprite})) {
}

// Hides the ring and empties the shared name if this instance had a focus. The ring object itself
// stays in the world, inactive.
PanelFocus::~PanelFocus() {
    Clear();
}

const std::string& PanelFocus::current() {
    return CurrentName();
}

GameObject* PanelFocus::focused() const {
    return focus_.Get();
}

Canvas* PanelFocus::Track() {
    std::vector<Canvas*> shown;
    Canvas::CollectShown(shown);
    Canvas* top = nullptr;
    for (Canvas* canvas : shown) {
        if (options_.isPanel && options_.isPanel(*canvas)) {
            top = canvas; // bottom layer first: the last one is on top
        }
    }
    // Clear comes before the new panel is stored, so a focus never carries over from one panel to
    // another. With no panel shown, top is null and the stored reference is emptied.
    if (top != panel_.Get()) {
        Clear();
        panel_ = top ? top->SelfRefAs<Canvas>() : Ref<Canvas>{};
    }
    if (Input::IsTouchDown(Input::kMouseTouchKey)) {
        Clear(); // a mouse player: no focus to see
    }
    // The name is tested, not the reference: a destroyed control leaves the reference null but the
    // name set, and Clear must still run to empty the shared name and emit the trace event.
    if (!focusedName_.empty()) {
        GameObject* control = focus_.Get();
        if (!control || !control->activeInHierarchy() || Canvas::Of(*control) != top || !Interactable(*control)) {
            Clear();
        } else {
            PlaceRing(*control); // it follows the control as the panel moves and scales
        }
    }
    return top;
}

std::vector<PanelFocus::Control> PanelFocus::Controls() const {
    std::vector<Control> controls;
    Canvas* panel = panel_.Get();
    if (!panel) {
        return controls;
    }
    InterfaceLayout layout;
    layout.Build();
    for (const InterfaceLayout::Target& target : layout.targets()) {
        if (target.canvas != panel) {
            continue;
        }
        // A hit part, such as a picture inside a button, stands for the ancestor that would take
        // the press. Several targets can therefore lead to one control, which is why the list is
        // searched before adding.
        GameObject& control = PointerRouter::PressTargetOf(*target.object);
        bool listed = std::any_of(controls.begin(), controls.end(),
                                  [&control](const Control& c) { return c.object == &control; });
        // The panel is checked again for the control itself, because the climb to an ancestor can
        // leave the layer in which the target was found.
        const RectTransform* element = control.GetComponent<RectTransform>();
        if (listed || !element || !control.activeInHierarchy() || Canvas::Of(control) != panel ||
            !Interactable(control)) {
            continue;
        }
        Control entry{&control, element->worldCenter(), element->worldCenter()};
        // A slider is pressed where its value lies, since a finger put down at its centre could
        // change the value. Moves still measure from the centre.
        if (const Slider* slider = control.GetComponent<Slider>()) {
            entry.pressPoint = slider->WorldPointForValue(slider->value());
        }
        // Covered at its press point (another element over it): a finger could not press it.
        const InterfaceLayout::Target* hit = layout.Raycast(entry.pressPoint);
        if (hit && &PointerRouter::PressTargetOf(*hit->object) == &control) {
            controls.push_back(entry);
        }
    }
    return controls;
}

// The names are the outer loop, so their order beats drawing order: with "A" before "B" in the
// list, "A" wins even if "B" is drawn first. The result points into `controls` and is valid only
// as long as that vector is.
const PanelFocus::Control* PanelFocus::Default(const std::vector<Control>& controls) const {
    for (const std::string& name : options_.preferred) {
        for (const Control& control : controls) {
            if (control.object->name() == name) {
                return &control;
            }
        }
    }
    return controls.empty() ? nullptr : &controls.front();
}

const PanelFocus::Control* PanelFocus::Find(const std::vector<Control>& controls, const GameObject* object) {
    auto at = std::find_if(controls.begin(), controls.end(), [object](const Control& c) { return c.object == object; });
    return object && at != controls.end() ? &*at : nullptr;
}

void PanelFocus::FocusDefault(const std::vector<Control>& controls) {
    const Control* fallback = Default(controls);
    // On a panel without pressable controls this passes null, which clears the focus.
    Focus(fallback ? fallback->object : nullptr);
}

void PanelFocus::Move(Direction direction) {
    if (!panel_.Get()) {
        return;
    }
    const std::vector<Control> controls = Controls();
    GameObject* current = focus_.Get();
    const Control* from = Find(controls, current);
    // Also taken when the focused control exists but cannot be pressed now, for instance because
    // it is covered. The move is used up by going to the default.
    if (!from) {
        FocusDefault(controls);
        return;
    }
    // The slider gets the first say; only a direction across it, or a control that is no slider,
    // goes on to the search.
    if (StepSlider(*current, direction)) {
        return;
    }
    const Vector2 way = Towards(direction);
    const Control* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (const Control& control : controls) {
        Vector2 delta = control.centre - from->centre;
        float along = glm::dot(delta, way);
        if (control.object == current || along < kAhead) {
            continue;
        }
        // The length of the cross product with a unit vector is the sideways distance. For Up, an
        // offset of (30, 40) gives along 40, across 30 and score 40 + 2 × 30 = 100, so a control
        // at (0, 90) with score 90 is preferred.
        float across = std::fabs(delta.x * way.y - delta.y * way.x);
        float score = along + kAcrossWeight * across;
        // The strict comparison leaves a tie to the control drawn first.
        if (score < bestScore) {
            bestScore = score;
            best = &control;
        }
    }
    if (best) {
        Focus(best->object);
    }
}

// Returns true when the move belongs to the slider, even if its value cannot change, so that the
// focus does not jump away at the end of the range.
bool PanelFocus::StepSlider(GameObject& control, Direction direction) {
    const Slider* slider = control.GetComponent<Slider>();
    if (!slider) {
        return false;
    }
    const bool horizontal = slider->direction() == Slider::Direction::Horizontal;
    float sign = 0;
    if (horizontal && (direction == Direction::Left || direction == Direction::Right)) {
        sign = direction == Direction::Right ? 1.0f : -1.0f;
    } else if (!horizontal && (direction == Direction::Up || direction == Direction::Down)) {
        sign = direction == Direction::Up ? 1.0f : -1.0f;
    }
    if (sign == 0) {
        return false; // across the slider: the focus moves on
    }
    const float range = slider->maxValue() - slider->minValue();
    // With a range of 0 to 1, a step right from 0.95 aims at 1.05 and is clamped to 1. The next
    // step finds no difference and queues nothing; an empty range ends there too.
    const float target =
        std::clamp(slider->value() + sign * kSliderStep * range, slider->minValue(), slider->maxValue());
    if (std::fabs(target - slider->value()) <= kSameValue * range) {
        return true; // at its end already
    }
    // A finger on the handle where the value lies, moved to the new value's place and lifted.
    const std::int64_t key = NextTouchKey();
    // Slider points are in reference pixels while finger events carry screen pixels, hence the
    // conversion.
    const Vector2 end = Canvas::ReferenceToScreen(slider->WorldPointForValue(target));
    Input::QueueDerived(
        InputEvent::TouchDown(key, Canvas::ReferenceToScreen(slider->WorldPointForValue(slider->value()))));
    Input::QueueDerived(InputEvent::TouchMove(key, end));
    Input::QueueDerived(InputEvent::TouchUp(key, end));
    return true;
}

void PanelFocus::Press() {
    if (!panel_.Get()) {
        return;
    }
    const std::vector<Control> controls = Controls();
    GameObject* current = focus_.Get();
    if (!current) {
        FocusDefault(controls);
        return;
    }
    // The list is made anew for this press, so a control covered since it was focused is not
    // clicked. It keeps the focus.
    const Control* at = Find(controls, current);
    if (!at) {
        Log::Info("input", "the focused \"" + focusedName_ + "\" cannot be pressed now (covered)");
        return;
    }
    if (!current->GetComponent<Button>()) {
        return; // a slider moves by the direction keys
    }
    // Down and up at its centre: the input system lifts the finger a frame later, a click.
    const std::int64_t key = NextTouchKey();
    const Vector2 screen = Canvas::ReferenceToScreen(at->pressPoint);
    Input::QueueDerived(InputEvent::TouchDown(key, screen));
    Input::QueueDerived(InputEvent::TouchUp(key, screen));
}

void PanelFocus::Clear() {
    if (GameObject* ring = ring_.Get()) {
        ring->SetActive(false);
    }
    focus_ = {};
    // Without a focus of its own, an instance neither touches the shared name, which another may
    // have set, nor emits an event. Track can thus call this every frame the mouse is held.
    if (focusedName_.empty()) {
        return;
    }
    focusedName_.clear();
    CurrentName().clear();
    Trace::Emit("focus", {{"name", ""}, {"panel", ""}});
}

void PanelFocus::Focus(GameObject* control) {
    if (!control) {
        Clear();
        return;
    }
    // Focusing the same control again emits no second trace event.
    if (control == focus_.Get()) {
        return;
    }
    focus_ = control->SelfRef();
    focusedName_ = control->name();
    CurrentName() = focusedName_;
    PlaceRing(*control);
    const Canvas* panel = panel_.Get();
    Trace::Emit("focus", {{"name", focusedName_}, {"panel", panel ? panel->gameObject().name() : std::string()}});
}

void PanelFocus::PlaceRing(GameObject& control) {
    const Canvas* panel = Canvas::Of(control);
    const RectTransform* target = control.GetComponent<RectTransform>();
    if (!panel || !target) {
        return;
    }
    GameObject* ring = ring_.Get();
    // Made at the first focus, and again if the earlier ring was destroyed, for instance along
    // with its layer.
    if (!ring) {
        ring = &control.world().CreateObject(kRingName, control.scene());
        ring->AddComponent<RectTransform>().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        Image& picture = ring->AddComponent<Image>();
        picture.SetSprite(ringSprite_);
        // The ring is drawn over the control; if it took raycasts, it could hide the control from
        // the check in Controls.
        picture.SetRaycastTarget(false);
        ring_ = ring->SelfRef();
    }
    RectTransform& element = *ring->GetComponent<RectTransform>();
    // The last child of the panel's layer, so it is drawn after everything else there: one more
    // draw call whatever the panel holds.
    Transform& layer = panel->gameObject().transform();
    // Attaching it again moves it behind siblings added since. This is skipped while it is already
    // last, so the hierarchy is not changed every frame.
    if (ring->transform().parent() != &layer || layer.children().back() != &ring->transform()) {
        ring->transform().SetParent(nullptr, false);
        element.SetParent(&layer);
    }
    const Rect around = target->worldRect();
    // The margin counts on both sides: a control of 100 × 40 with a margin of 8 gets a ring of 116
    // × 56.
    element.SetSizeDelta(around.size() + Vector2(2 * options_.ringMargin, 2 * options_.ringMargin));
    const Vector2 centre = around.center();
    ring->transform().SetPosition({centre.x, centre.y, ring->transform().position().z});
    ring->SetActive(true);
}

} // namespace cr
