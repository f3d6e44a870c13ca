/*
 * Turns script commands into the touch, key and back events that a player's hands would cause. A
 * parser checks a command's arguments and makes a step; the step's Advance is then called
 * repeatedly, each call queuing the next events until one finds nothing left to do and returns
 * true. Fingers that stay down after their command has ended are kept in one shared store, which
 * is how up and release find what down, slide and touch left behind.
 */
#include "platform/app/InputScriptCommands.h"

#include "platform/app/InputStep.h"
#include "platform/app/InterfaceProbes.h"
#include "platform/app/Script.h"
#include "platform/app/ScriptCondition.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/KeyNames.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ControlPress.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"

#include <map>
#include <optional>

namespace cr {
namespace {

// Script fingers use touch keys of their own, far from any device's.
constexpr std::int64_t kFirstScriptTouchKey = std::int64_t(1) << 62;

// screenPoint is where the finger's latest event put it. The lifting event is sent there, so
// whatever moves the finger must update it too.
struct HeldFinger {
    std::int64_t touchKey = 0;
    Vector2 screenPoint{0, 0};
};

// The fingers scripts hold down between commands. A finger counts only while Input has it down,
// so a fresh engine (Input::Reset) starts with none.
struct ScriptFingers {
    std::map<std::string, HeldFinger, std::less<>> onControls; // by control name: down, slide
    std::optional<HeldFinger> first;                           // touch X Y
    std::int64_t nextKey = kFirstScriptTouchKey;
};

// One store for the whole process, because each command is a step object of its own and a finger
// has to outlive the step that put it down.
ScriptFingers& Fingers() {
    static ScriptFingers fingers;
    return fingers;
}

// Keys only count upwards and are not handed out again after a lift, so a new finger cannot be
// taken for an earlier one.
std::int64_t NewTouchKey() {
    return Fingers().nextKey++;
}

// Looks up the finger on a control and drops the entry if Input no longer has that touch down, so
// asking can change the store. The pointer leads into the map and is valid only until that entry
// is erased.
const HeldFinger* HeldOn(const std::string& control) {
    auto it = Fingers().onControls.find(control);
    if (it == Fingers().onControls.end()) {
        return nullptr;
    }
    if (!Input::IsTouchDown(it->second.touchKey)) {
        Fingers().onControls.erase(it);
        return nullptr;
    }
    return &it->second;
}

// The same check as HeldOn for the finger of touch. The pointer leads into the optional and ends
// with its reset.
const HeldFinger* FirstFinger() {
    std::optional<HeldFinger>& first = Fingers().first;
    if (first && !Input::IsTouchDown(first->touchKey)) {
        first.reset();
    }
    return first ? &*first : nullptr;
}

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// click NAME: finger down on the control's centre, lifted in the next frame.
class ClickStep : public InputStep {
public:
    explicit ClickStep(std::string name) : name_(std::move(name)) {}
    bool Advance(ScriptContext& context) override {
        // The phase moves on with each call, and Run makes the next call only once the event sent
        // before has settled. The first call presses, the second lifts and the third ends the
        // command, so the game has seen the press before the lift is queued.
        switch (phase_++) {
        case 0: {
            std::string problem;
            std::optional<ControlSpot> spot = LocateControl(name_, false, problem);
            if (!spot) {
                return Fail(context, problem);
            }
            touchKey_ = NewTouchKey();
            // Kept for the lift, which goes to the same point even if the control has moved since
            // the press.
            screen_ = Canvas::ReferenceToScreen(spot->world);
            Send(InputEvent::TouchDown(touchKey_, screen_));
            return false;
        }
        case 1:
            Send(InputEvent::TouchUp(touchKey_, screen_));
            return false;
        default:
            return true;
        }
    }

private:
    std::string name_;
    int phase_ = 0;
    std::int64_t touchKey_ = 0;
    Vector2 screen_{0, 0};
};

// down NAME: a finger comes down on the control and stays until `up NAME`.
class DownStep : public InputStep {
public:
    explicit DownStep(std::string name) : name_(std::move(name)) {}
    bool Advance(ScriptContext& context) override {
        if (sent_) {
            return true;
        }
        // The store has one entry per control name. A second press under the same name would
        // overwrite the first finger's key, and no command could lift that finger any more.
        if (HeldOn(name_)) {
            return Fail(context, "a finger is already down on " + Quoted(name_) + " (lift it with up " + name_ + ")");
        }
        std::string problem;
        std::optional<ControlSpot> spot = LocateControl(name_, false, problem);
        if (!spot) {
            return Fail(context, problem);
        }
        HeldFinger finger{NewTouchKey(), Canvas::ReferenceToScreen(spot->world)};
        // The entry is made before Input has the touch down, while HeldOn erases entries whose
        // touch is not down. The step therefore waits for the press to settle before it ends and
        // another command can ask.
        Fingers().onControls[name_] = finger;
        Send(InputEvent::TouchDown(finger.touchKey, finger.screenPoint));
        sent_ = true;
        return false;
    }

private:
    std::string name_;
    bool sent_ = false;
};

// up NAME: lifts the finger that down or slide put on the control, where it is now.
class UpStep : public InputStep {
public:
    explicit UpStep(std::string name) : name_(std::move(name)) {}
    bool Advance(ScriptContext& context) override {
        if (sent_) {
            return true;
        }
        const HeldFinger* finger = HeldOn(name_);
        if (!finger) {
            return Fail(context, "no finger is down on " + Quoted(name_) + " (use down or slide first)");
        }
        // The event is built before the erase because `finger` points into the entry that the
        // erase destroys.
        Send(InputEvent::TouchUp(finger->touchKey, finger->screenPoint));
        Fingers().onControls.erase(name_);
        sent_ = true;
        return false;
    }

private:
    std::string name_;
    bool sent_ = false;
};

// slide NAME V: a finger on the slider's value moves to the place of V and stays down.
class SlideStep : public InputStep {
public:
    SlideStep(std::string name, float value) : name_(std::move(name)), value_(value) {}
    bool Advance(ScriptContext& context) override {
        switch (phase_) {
        case 0: {
            // Set before the branch, since both ways continue in case 1: a held finger falls
            // through and moves in this same call, while a new one returns first so that its press
            // settles before the move.
            phase_ = 1;
            if (HeldOn(name_)) {
                // Already held by down or an earlier slide: the same finger moves on.
                GameObject* control = World::Current().Find(name_);
                // A control that is not found leaves the reference empty, which case 1 reports as
                // a failure.
                control_ = control ? control->SelfRef() : Ref<GameObject>();
            } else {
                std::string problem;
                std::optional<ControlSpot> spot = LocateControl(name_, true, problem);
                if (!spot) {
                    return Fail(context, problem);
                }
                control_ = spot->control->SelfRef();
                HeldFinger finger{NewTouchKey(), Canvas::ReferenceToScreen(spot->world)};
                Fingers().onControls[name_] = finger;
                Send(InputEvent::TouchDown(finger.touchKey, finger.screenPoint));
                return false;
            }
            [[fallthrough]];
        }
        case 1: {
            phase_ = 2;
            // Frames may have run since the press, and the game may have removed the slider in
            // them, so the component is fetched again here instead of being kept from case 0.
            const Slider* slider = control_ ? control_->GetComponent<Slider>() : nullptr;
            auto held = Fingers().onControls.find(name_);
            if (!slider || held == Fingers().onControls.end()) {
                return Fail(context, "slider " + Quoted(name_) + " went away while being slid");
            }
            // The new place is stored as well as sent, so that a later up lifts the finger where
            // the slide left it.
            held->second.screenPoint = Canvas::ReferenceToScreen(slider->WorldPointForValue(value_));
            Send(InputEvent::TouchMove(held->second.touchKey, held->second.screenPoint));
            return false;
        }
        default:
            return true;
        }
    }

private:
    std::string name_;
    float value_;
    int phase_ = 0;
    Ref<GameObject> control_;
};

// back: the device's back key.
class BackStep : public InputStep {
public:
    bool Advance(ScriptContext&) override {
        if (sent_) {
            return true;
        }
        Send(InputEvent::BackKey());
        sent_ = true;
        return false;
    }

private:
    bool sent_ = false;
};

// touch X Y: the first finger comes down at a point; release lifts it.
class TouchStep : public InputStep {
public:
    explicit TouchStep(Vector2 point) : point_(point) {}
    bool Advance(ScriptContext& context) override {
        if (sent_) {
            return true;
        }
        // There is room for one such finger. Fingers put down by name are stored apart from it and
        // do not get in its way.
        if (FirstFinger()) {
            return Fail(context, "touch: the first finger is already down (release it first)");
        }
        HeldFinger finger{NewTouchKey(), Canvas::ReferenceToScreen(point_)};
        Fingers().first = finger;
        Send(InputEvent::TouchDown(finger.touchKey, finger.screenPoint));
        sent_ = true;
        return false;
    }

private:
    Vector2 point_;
    bool sent_ = false;
};

class ReleaseStep : public InputStep {
public:
    bool Advance(ScriptContext& context) override {
        if (sent_) {
            return true;
        }
        const HeldFinger* finger = FirstFinger();
        if (!finger) {
            return Fail(context, "release: no finger is down (touch X Y first)");
        }
        // Sent before the reset, because `finger` points into the optional that the reset empties.
        Send(InputEvent::TouchUp(finger->touchKey, finger->screenPoint));
        Fingers().first.reset();
        sent_ = true;
        return false;
    }

private:
    bool sent_ = false;
};

// Fingers that come down together, move in a straight line each over `seconds` of unscaled time
// (one step a frame) and are lifted at their ends: drag (one finger) and pinch (two).
class GestureStep : public InputStep {
public:
    struct Path {
        Vector2 from; // reference pixels
        Vector2 to;
    };
    // With `aroundScreenCentre`, the paths are offsets from the middle of the screen as it is when
    // the gesture starts.
    GestureStep(std::vector<Path> paths, double seconds, bool aroundScreenCentre)
        : paths_(std::move(paths)), seconds_(seconds), aroundScreenCentre_(aroundScreenCentre) {}
    bool Advance(ScriptContext&) override {
        if (phase_ == 0) {
            // Read when the gesture starts, not when the command is parsed, so it fits the canvas
            // size of that moment.
            Vector2 centre = Canvas::referenceSize() * 0.5f;
            for (std::size_t i = 0; i < paths_.size(); ++i) {
                if (aroundScreenCentre_) {
                    // Changes the stored paths in place. That is right only because phase 0 runs
                    // once; a second pass would add the centre again.
                    paths_[i].from += centre;
                    paths_[i].to += centre;
                }
                keys_.push_back(NewTouchKey());
                SendOrQueue(i, InputEvent::TouchDown(keys_[i], Canvas::ReferenceToScreen(paths_[i].from)));
            }
            // The clock starts when the presses are queued, so the frames spent waiting for them
            // to settle count towards the gesture's time.
            start_ = Time::unscaledTime();
            phase_ = 1;
            return false;
        }
        if (phase_ == 2) {
            return true;
        }
        double elapsed = Time::unscaledTime() - start_;
        // With 2 seconds and 0.5 elapsed, t is 0.25, and a path from x 100 to x 300 has reached
        // 150. Once the time is up, t is exactly 1, so a late frame does not overshoot the end.
        // Zero seconds gives 1 at once and avoids the division.
        float t = seconds_ > 0 && elapsed < seconds_ ? static_cast<float>(elapsed / seconds_) : 1.0f;
        for (std::size_t i = 0; i < paths_.size(); ++i) {
            Vector2 point = Canvas::ReferenceToScreen(paths_[i].from + (paths_[i].to - paths_[i].from) * t);
            // Queued without waiting, unlike a Send, so that Advance is called again on the next
            // frame and the motion gets one move per frame.
            Input::Queue(InputEvent::TouchMove(keys_[i], point));
        }
        // The moves to the end points are queued already, so the fingers arrive there before they
        // are lifted. The next call, after the lifts have settled, ends the step.
        if (t >= 1.0f) {
            for (std::size_t i = 0; i < paths_.size(); ++i) {
                SendOrQueue(i, InputEvent::TouchUp(keys_[i], Canvas::ReferenceToScreen(paths_[i].to)));
            }
            phase_ = 2;
        }
        return false;
    }

private:
    // The last finger's event is the one waited for; the others go before it.
    void SendOrQueue(std::size_t finger, InputEvent event) {
        // Send remembers a single event to wait for. With two paths, index 0 is only queued and
        // index 1 is sent, which makes the step wait for the later of the pair.
        if (finger + 1 == paths_.size()) {
            Send(std::move(event));
        } else {
            Input::Queue(std::move(event));
        }
    }

    std::vector<Path> paths_;
    double seconds_;
    bool aroundScreenCentre_;
    int phase_ = 0;
    double start_ = 0;
    std::vector<std::int64_t> keys_;
};

// key NAME down|up
class KeyStep : public InputStep {
public:
    KeyStep(std::string key, bool down) : key_(std::move(key)), down_(down) {}
    bool Advance(ScriptContext& context) override {
        if (sent_) {
            return true;
        }
        // Equal means that the key is already in the state asked for: down when it should go down,
        // or up when it should go up. The command would then change nothing, so it fails instead.
        if (down_ == Input::GetKey(key_)) {
            return Fail(context, "key " + Quoted(key_) + (down_ ? " is already down" : " is not down"));
        }
        Send(down_ ? InputEvent::KeyDown(key_) : InputEvent::KeyUp(key_));
        sent_ = true;
        return false;
    }

private:
    std::string key_;
    bool down_;
    bool sent_ = false;
};

// Reads `count` numbers from `args` (all of them), or says which one is not a number.
bool Numbers(const std::vector<std::string>& args, std::size_t count, const std::string& usage, std::vector<float>& out,
             std::string& error) {
    // On success `out` has gained exactly `count` values, so callers that pass an empty vector can
    // index it without a check of their own. After a failure it may be partly filled.
    if (args.size() != count) {
        error = usage;
        return false;
    }
    for (const std::string& arg : args) {
        std::optional<double> number = ParseNumber(arg);
        if (!number) {
            error = Quoted(arg) + " is not a number (" + usage + ")";
            return false;
        }
        out.push_back(static_cast<float>(*number));
    }
    return true;
}

using StepMaker = std::unique_ptr<ScriptStep> (*)(std::string name);

// Builds the parser for commands whose only argument is a control name. `make` is a plain function
// pointer, so the lambdas passed in cannot capture anything.
ScriptCommandParser ByName(const std::string& command, StepMaker make) {
    return [command, make](const std::vector<std::string>& args, std::string& error) -> std::unique_ptr<ScriptStep> {
        if (args.size() != 1) {
            error = command + " needs one control name (quote names that contain spaces)";
            return nullptr;
        }
        return make(args[0]);
    };
}

std::unique_ptr<ScriptStep> ParseSlide(const std::vector<std::string>& args, std::string& error) {
    // Empty both for a wrong number of arguments and for a second one that is not a number, so one
    // message covers the two. args[1] is read only when there are two.
    std::optional<double> value = args.size() == 2 ? ParseNumber(args[1]) : std::nullopt;
    if (!value) {
        error = "slide needs a slider's name and a number: slide NAME V";
        return nullptr;
    }
    return std::make_unique<SlideStep>(args[0], static_cast<float>(*value));
}

// The caller makes the step before the arguments are checked; on an error it is destroyed here
// unused.
std::unique_ptr<ScriptStep> ParseNoArguments(const std::vector<std::string>& args, std::string& error,
                                             const char* command, std::unique_ptr<ScriptStep> step) {
    if (!args.empty()) {
        error = std::string(command) + " takes no arguments";
        return nullptr;
    }
    return step;
}

std::unique_ptr<ScriptStep> ParseTouch(const std::vector<std::string>& args, std::string& error) {
    std::vector<float> n;
    if (!Numbers(args, 2, "touch X Y", n, error)) {
        return nullptr;
    }
    return std::make_unique<TouchStep>(Vector2(n[0], n[1]));
}

std::unique_ptr<ScriptStep> ParseDrag(const std::vector<std::string>& args, std::string& error) {
    std::vector<float> n;
    if (!Numbers(args, 5, "drag X1 Y1 X2 Y2 S", n, error)) {
        return nullptr;
    }
    // Zero is allowed: the fingers then reach their end and lift in the first call after the press
    // has settled.
    if (n[4] < 0) {
        error = "drag: the time must be 0 or more seconds";
        return nullptr;
    }
    return std::make_unique<GestureStep>(std::vector<GestureStep::Path>{{{n[0], n[1]}, {n[2], n[3]}}}, n[4], false);
}

// Two fingers on a level line through the middle of the screen, moving apart by D in all (or
// together, for a negative D); they start 200 apart, or far enough apart to end 100 apart.
std::unique_ptr<ScriptStep> ParsePinch(const std::vector<std::string>& args, std::string& error) {
    std::vector<float> n;
    if (!Numbers(args, 2, "pinch D S", n, error)) {
        return nullptr;
    }
    if (n[1] < 0) {
        error = "pinch: the time must be 0 or more seconds";
        return nullptr;
    }
    float change = n[0];
    // Keeps the end distance at 100 or more. D = 150 goes from 200 to 350; D = -150 starts at 100
    // + 150 = 250 and ends at 100. Starting at 200 there would end at 50, and a larger negative D
    // would make the fingers cross.
    float startDistance = change >= 0 ? 200.0f : 100.0f - change;
    float endDistance = startDistance + change;
    Vector2 half(0.5f, 0);
    // Offsets from the screen's centre, half the distance to each side: 200 apart puts the fingers
    // at x -100 and +100. GestureStep adds the centre because of the `true` below.
    std::vector<GestureStep::Path> paths = {{-half * startDistance, -half * endDistance},
                                            {half * startDistance, half * endDistance}};
    return std::make_unique<GestureStep>(std::move(paths), n[1], true);
}

std::unique_ptr<ScriptStep> ParseKey(const std::vector<std::string>& args, std::string& error) {
    if (args.size() != 2 || (args[1] != "down" && args[1] != "up")) {
        error = "key needs a key name and \"down\" or \"up\": key NAME down";
        return nullptr;
    }
    // Checked here so that a misspelt key is refused with a message of its own before a step
    // exists.
    if (!KeyNames::IsKnown(args[0])) {
        error = "key: " + Quoted(args[0]) +
                " is not a key name (a … z, 0 … 9, f1 … f12, space, return, escape, tab, "
                "up, down, left, right, \"left shift\", …)";
        return nullptr;
    }
    // The check above leaves only "down" and "up", so anything but "down" means up.
    return std::make_unique<KeyStep>(args[0], args[1] == "down");
}

} // namespace

void RegisterInputScriptCommands() {
    // The return type is spelled out because the lambda has to convert to StepMaker, whose result
    // is a pointer to ScriptStep; a deduced pointer to ClickStep would not match.
    ScriptCommands::Register("click", ByName("click", [](std::string name) -> std::unique_ptr<ScriptStep> {
                                 return std::make_unique<ClickStep>(std::move(name));
                             }));
    ScriptCommands::Register("down", ByName("down", [](std::string name) -> std::unique_ptr<ScriptStep> {
                                 return std::make_unique<DownStep>(std::move(name));
                             }));
    ScriptCommands::Register("up", ByName("up", [](std::string name) -> std::unique_ptr<ScriptStep> {
                                 return std::make_unique<UpStep>(std::move(name));
                             }));
    ScriptCommands::Register("slide", ParseSlide);
    // Wrapped in a lambda because ParseNoArguments also needs the command's name and its step,
    // which a parser is not given.
    ScriptCommands::Register("back", [](const std::vector<std::string>& args, std::string& error) {
        return ParseNoArguments(args, error, "back", std::make_unique<BackStep>());
    });
    ScriptCommands::Register("touch", ParseTouch);
    ScriptCommands::Register("release", [](const std::vector<std::string>& args, std::string& error) {
        return ParseNoArguments(args, error, "release", std::make_unique<ReleaseStep>());
    });
    ScriptCommands::Register("drag", ParseDrag);
    ScriptCommands::Register("pinch", ParsePinch);
    ScriptCommands::Register("key", ParseKey);
    RegisterInterfaceProbes();
}

} // namespace cr
