/*
 * Draws one tutorial prompt at a time from the shared state in GlobalVariables.
 * ChangeInstructionState is the entry point: it clears the previous animation, shows the
 * background, and then picks picture, place, text and motion for the current prompt. Places pass
 * through HandPlace, which turns an offset from a control into a hand position. LateUpdate
 * afterwards refreshes the two things that can change under a standing prompt, the halt button and
 * the camera text. Parts that are missing are skipped, so the rest of the prompt still draws.
 */
#include "world/InstructionHandler.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Trace.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/KeyBindings.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "state/GlobalVariables.h"

namespace {

constexpr const char* kTag = "tutorial";

constexpr std::size_t kPointingHand = 0;
constexpr std::size_t kHoldingHand = 1;

constexpr float kPulseScale = 0.8f;       // the hand shrinks to this and grows back
constexpr float kSwipeShift = 200;        // reference pixels each right-hand swipe starts further left
constexpr float kSwipeRightEndX = 800;    // world X where a right-hand swipe ends
constexpr float kSwipeLeftEndX = 0;       // world X where a left-hand swipe ends
constexpr float kAccelerationLiftY = 200; // world Y the hand drags the throttle up to

// The first component of type T on the active object `name`, or null.
template <class T>
cr::Ref<T> FindNamed(const cr::World& world, const char* name) {
    cr::GameObject* object = world.Find(name);
    T* component = object ? object->GetComponent<T>() : nullptr;
    if (!component) {
        cr::Log::Warning(kTag, std::string("the prompt has no \"") + name + "\"");
        return {};
    }
    // The `template` keyword is required because the type of `component` depends on T; without it
    // the `<` would parse as less-than.
    return component->template SelfRefAs<T>();
}

// A key's name as printed on the keyboard: "c" reads "C", "space" reads "Space".
std::string KeyCap(std::string key) {
    // Only a leading a to z is raised, by plain character arithmetic: 'c' - 'a' + 'A' is 'C'.
    // Digits, capitals and an empty name pass through unchanged.
    if (!key.empty() && key[0] >= 'a' && key[0] <= 'z') {
        key[0] = static_cast<char>(key[0] - 'a' + 'A');
    }
    return key;
}

void SetShown(const cr::Ref<cr::Image>& image, bool shown) {
    if (cr::Image* picture = image.Get()) {
        picture->SetEnabled(shown);
    }
}

} // namespace

void InstructionHandler::Awake() {
    Instance = SelfRefAs<InstructionHandler>();
    // A reference already set is kept; the lookup by name only fills an empty one.
    if (!_insText) {
        _insText = FindNamed<cr::Text>(gameObject().world(), "InstructionText");
    }
    if (!_insTexture) {
        _insTexture = FindNamed<cr::Image>(gameObject().world(), "InsBG");
    }
    if (!_insOkButton) {
        _insOkButton = FindNamed<cr::Image>(gameObject().world(), "InsOkButton");
    }
    if (!_haltButton) {
        if (cr::GameObject* halt = gameObject().world().Find("Halt")) {
            _haltButton = halt->SelfRef();
        } else {
            cr::Log::Warning(kTag, "the prompt has no \"Halt\"");
        }
    }
    if (!_insHandTexture) {
        if (cr::Image* own = gameObject().GetComponent<cr::Image>()) {
            _insHandTexture = own->SelfRefAs<cr::Image>();
        }
    }
    if (cr::RectTransform* element = gameObject().GetComponent<cr::RectTransform>()) {
        _rectTransform = element->SelfRefAs<cr::RectTransform>();
    }
}

void InstructionHandler::ChangeInstructionState() {
    // Stop the old animations before resetting anything, or a running pulse would go on writing
    // the scale. One stopped halfway can leave the hand at 0.9, hence the reset to 1.
    cr::Tween::Stop(gameObject());
    transform().SetLocalScale({1, 1, 1});
    // Shown for every prompt first; the NoInstruction case below hides it again.
    SetBGVisibility(true);

    const e_INSTRUCTION_STATE prompt = GlobalVariables::mInsState;
    switch (prompt) {
    case e_INSTRUCTION_STATE::NoInstruction:
        SetHandSprite(kPointingHand);
        SetHandPosition(NoInstructionPos);
        SetText(NoIns);
        SetBGVisibility(false);
        break;
    case e_INSTRUCTION_STATE::Accelration: {
        SetHandSprite(kPointingHand);
        SetHandPosition(AcclerationPos);
        SetText(AccelrationText);
        // Press, drag up and let go, over and over.
        cr::GameObject& hand = gameObject();
        const cr::Vector3 pressed{kPulseScale, kPulseScale, kPulseScale};
        // The delays chain the first pass: the press runs from 0.15 to 0.4 s, the drag from 0.4 to
        // 1.4 s, and the release starts at 1.4 s. Change one time and the others must follow.
        cr::Tween::ScaleTo(hand, pressed, {.time = 0.25f, .delay = 0.15f, .loop = cr::LoopType::PingPong});
        cr::Tween::ScaleTo(hand, {1, 1, 1}, {.time = 0.15f, .delay = 1.4f, .loop = cr::LoopType::PingPong});
        cr::Tween::MoveTo(hand, {0, kAccelerationLiftY, 0},
                          {.time = 1, .delay = 0.4f, .loop = cr::LoopType::PingPong, .axes = cr::Axis::Y});
        break;
    }
    case e_INSTRUCTION_STATE::Break:
        SetHandSprite(kHoldingHand);
        SetHandPosition(BreakPos);
        SetText(BreakText);
        Pulse();
        break;
    case e_INSTRUCTION_STATE::CameraButton:
        SetHandSprite(kPointingHand);
        SetHandPosition(CameraPos);
        SetText(CameraText());
        Pulse();
        break;
    case e_INSTRUCTION_STATE::Horn:
        SetHandSprite(kPointingHand);
        SetHandPosition(HornPos);
        SetText(HornText);
        Pulse();
        break;
    case e_INSTRUCTION_STATE::Speed:
        SetHandSprite(kPointingHand);
        SetHandPosition(SpeedIndicatorPos);
        SetText(SpeedText);
        // The target grows with the hand: one 100 high bobs to world Y 350. Without its element
        // the height is 0, and so is the target.
        BobTo(HandHeight() * 3.5f, 0.5f);
        break;
    case e_INSTRUCTION_STATE::XpPoints:
        SetHandSprite(kPointingHand);
        SetHandPosition(XPPointsPos);
        SetText(XPText);
        BobTo(HandHeight() * 3.5f, 1);
        break;
    case e_INSTRUCTION_STATE::TimeForLevels:
        SetHandSprite(kPointingHand);
        SetHandPosition(TimePos);
        SetText(TimerText);
        BobTo(HandHeight() * 5, 0.5f);
        break;
    case e_INSTRUCTION_STATE::SpeedLimit:
        SetHandSprite(kPointingHand);
        SetHandPosition(SpeedLimitPos);
        SetText(GlobalVariables::mInsTrigger == e_INSTRUCTION_TRIGGER::SpeedTrigger ? SpeedLimiterTriggerText
                                                                                    : SpeedLimiterText);
        BobTo(HandHeight() * 3.5f, 1);
        break;
    case e_INSTRUCTION_STATE::ChangeDirection:
        SetHandSprite(kHoldingHand);
        // The start is shifted before SetHandPosition reads it below. Any sub-step other than
        // ChangeDirection_Right takes the left-hand end.
        if (GlobalVariables::mInsSubState == e_INSTRUCTION_STATE::ChangeDirection_Right) {
            ChangeDirectionPos.x -= kSwipeShift;
            movePos.x = kSwipeRightEndX;
        } else {
            movePos.x = kSwipeLeftEndX;
        }
        // Pass the member itself, not a copy: HandPlace recognises a position by its address.
        SetHandPosition(ChangeDirectionPos);
        // With neither direction as the sub-step, the text of the previous prompt stays.
        if (GlobalVariables::mInsSubState == e_INSTRUCTION_STATE::ChangeDirection_Left) {
            SetText(DirectionLeftText);
        } else if (GlobalVariables::mInsSubState == e_INSTRUCTION_STATE::ChangeDirection_Right) {
            SetText(DirectionRightText);
        }
        Swipe();
        break;
    case e_INSTRUCTION_STATE::Signals:
        // Neither picture nor animation is set here, so the hand keeps its last picture and stands
        // still.
        SetHandPosition(NoInstructionPos);
        SetText(SignalBreakText);
        break;
    default:
        break; // sub-step values are not prompts: the background shows, the rest stays
    }
}

void InstructionHandler::SetBGVisibility(bool visible) {
    // Set before ShowHalt, which reads it to decide whether the halt button may show.
    backgroundShown_ = visible;
    ShowHalt();
    ShowLayer(visible);
    SetShown(_insOkButton, visible);
    SetShown(_insTexture, visible);
    SetShown(_transpTexture, visible);
    if (!visible) {
        return;
    }
    const e_INSTRUCTION_STATE prompt = GlobalVariables::mInsState;
    // Break counts only during GamePlay; in any other level state that prompt keeps its OK button.
    const bool endsByControl =
        prompt == e_INSTRUCTION_STATE::Accelration || prompt == e_INSTRUCTION_STATE::CameraButton ||
        (prompt == e_INSTRUCTION_STATE::Break && GlobalVariables::mGameState == eGAME_STATE::GamePlay);
    if (endsByControl) {
        SetShown(_insOkButton, false);
    }
}

void InstructionHandler::LateUpdate() {
    // The level state can change without a new prompt being drawn, so the button is checked every
    // frame.
    ShowHalt();
    if (backgroundShown_ && GlobalVariables::mInsState == e_INSTRUCTION_STATE::CameraButton) {
        SetText(CameraText());
    }
}

std::string InstructionHandler::CameraText() const {
    // Any sub-step other than CameraFreeHandMode gets the driver view text.
    std::string text = GlobalVariables::mInsSubState == e_INSTRUCTION_STATE::CameraFreeHandMode
                           ? CameraText_freeHandView
                           : CameraText_DriverView;
    if (cr::Input::keysUsed()) {
        text += "\n Press " + KeyCap(cr::KeyBindings::KeyFor("camera")) + " to change the view.";
    }
    return text;
}

void InstructionHandler::ShowHalt() {
    cr::GameObject* halt = _haltButton.Get();
    const bool shown = backgroundShown_ && GlobalVariables::mGameState == eGAME_STATE::Instruction;
    // Compared first, so the per-frame call touches the object only on a real change.
    if (halt && halt->activeSelf() != shown) {
        halt->SetActive(shown);
    }
}

void InstructionHandler::SetHandSprite(std::size_t index) {
    cr::Image* hand = _insHandTexture.Get();
    // An index beyond the list leaves the current picture in place.
    if (hand && index < _handTexture.size()) {
        hand->SetSprite(_handTexture[index]);
    }
}

void InstructionHandler::SetHandPosition(const cr::Vector3& position) {
    if (cr::RectTransform* element = _rectTransform.Get()) {
        element->SetAnchoredPosition3D(HandPlace(position));
    }
}

cr::Vector3 InstructionHandler::HandPlace(const cr::Vector3& position) const {
    for (const HandAim& aim : handAims) {
        // Compares addresses, not values, because several positions may hold equal numbers (all
        // start at zero). A copied vector would match no aim and be used as a plain anchored
        // position.
        if (&(this->*aim.position) != &position) {
            continue;
        }
        const cr::GameObject* control = gameObject().world().Find(aim.control);
        const cr::RectTransform* target = control ? control->GetComponent<cr::RectTransform>() : nullptr;
        if (!target) {
            cr::Log::Warning(kTag, "the prompt's hand has no \"" + aim.control + "\" to point at");
            return position;
        }
        const cr::Vector2 centre = target->worldCenter();
        // With a control centred at (900, 120) and an offset of (-20, 40, 0), the hand lands at
        // (880, 160, 0). Depth comes from the offset alone.
        return {centre.x + position.x, centre.y + position.y, position.z};
    }
    return position;
}

void InstructionHandler::SetText(const std::string& text) {
    if (cr::Text* label = _insText.Get()) {
        label->SetText(text);
    }
}

float InstructionHandler::HandHeight() const {
    const cr::RectTransform* element = _rectTransform.Get();
    return element ? element->size().y : 0;
}

void InstructionHandler::Pulse() {
    cr::Tween::ScaleTo(gameObject(), {kPulseScale, kPulseScale, kPulseScale},
                       {.time = 0.25f, .delay = 0.25f, .loop = cr::LoopType::PingPong, .ignoreTimeScale = true});
}

void InstructionHandler::BobTo(float y, float seconds) {
    // Only the Y axis is animated, so the zeros for X and Z do not pull the hand away from its
    // place.
    cr::Tween::MoveTo(gameObject(), {0, y, 0}, {.time = seconds, .loop = cr::LoopType::PingPong, .axes = cr::Axis::Y});
}

void InstructionHandler::Swipe() {
    // Loop rather than PingPong, so the hand repeats the swipe in one direction instead of also
    // swiping back.
    cr::Tween::MoveTo(gameObject(), {movePos.x, 0, 0},
                      {.time = 1, .loop = cr::LoopType::Loop, .axes = cr::Axis::X, .ignoreTimeScale = true});
}

void InstructionHandler::ShowLayer(bool shown) {
    cr::Canvas* layer = cr::Canvas::Of(gameObject());
    // Leaving early when nothing changes also keeps the trace to one "panel" event per real
    // switch.
    if (!layer || layer->enabled() == shown) {
        return;
    }
    layer->SetEnabled(shown);
    cr::Trace::Emit("panel", {{"name", layer->gameObject().name()}, {"shown", shown}});
}
