#include "content/scenes/GameplayInterfaceBuilder.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Sprite.h"
#include "play/GameTimerHandler.h"
#include "play/TrainBreakScript.h"
#include "world/HornCheckScript.h"
#include "world/TrainDirectionChangeController.h"
#include "platform/ui/Text.h"
#include "services/ButtonAnims.h"
#include "services/MoveUIBase.h"
#include "world/InstructionHandler.h"

#include <memory>
#include <string>

namespace cr {
namespace {

// Anchors of the reference screen (fractions of the parent's rectangle).
const Vector2 kTopLeft{0, 1};
const Vector2 kTop{0.5f, 1};
const Vector2 kTopRight{1, 1};
const Vector2 kCentre{0.5f, 0.5f};
const Vector2 kRight{1, 0.5f};
const Vector2 kBottomLeft{0, 0};
const Vector2 kBottom{0.5f, 0};
const Vector2 kBottomRight{1, 0};

const Vector2 kButtonSize{110, 110};       // round in-play buttons
const Vector2 kPanelButtonSize{220, 70};   // buttons on panels
const Vector2 kPanelSize{720, 520};        // a panel's frame
constexpr float kPanelEntryScale = 0.5f;   // a panel's frame grows in from this scale
constexpr float kPanelEntrySeconds = 0.3f; // over this time

// An element of `size` whose centre lies `offset` reference pixels from `anchor` of its parent.
RectTransform& Element(GameObject& parent, std::string name, Vector2 anchor, Vector2 offset, Vector2 size) {
    GameObject& object = parent.world().CreateObject(std::move(name), parent.scene());
    RectTransform& rect = object.AddComponent<RectTransform>();
    rect.SetParent(&parent.transform());
    rect.SetAnchors(anchor, anchor);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(offset);
    return rect;
}

Text& TextElement(GameObject& parent, std::string name, Vector2 anchor, Vector2 offset, Vector2 size, int fontSize,
                  TextAlignment alignment = TextAlignment::MiddleCenter) {
    Text& text = Element(parent, std::move(name), anchor, offset, size).gameObject().AddComponent<Text>();
    text.SetFontSize(fontSize);
    text.SetAlignment(alignment);
    text.SetRaycastTarget(false); // presses fall through a read-out to what lies below
    return text;
}

Image& ImageElement(GameObject& parent, std::string name, Vector2 anchor, Vector2 offset, Vector2 size) {
    return Element(parent, std::move(name), anchor, offset, size).gameObject().AddComponent<Image>();
}

// A button: its picture takes the press; an untraced caption lies over it.
GameObject& ButtonElement(GameObject& parent, std::string name, Vector2 anchor, Vector2 offset, Vector2 size,
                          const std::string& caption) {
    GameObject& object = ImageElement(parent, std::move(name), anchor, offset, size).gameObject();
    object.AddComponent<Button>();
    Text& label = TextElement(object, "Label", kCentre, {0, 0}, size, 24);
    label.SetTraced(false);
    label.SetText(caption);
    return object;
}

// A slider with its track picture, a fill and a handle.
Slider& SliderElement(GameObject& parent, std::string name, Vector2 anchor, Vector2 offset, Vector2 size,
                      Slider::Direction direction, float minValue, float maxValue) {
    RectTransform& track = Element(parent, std::move(name), anchor, offset, size);
    GameObject& object = track.gameObject();
    object.AddComponent<Image>();
    Slider& slider = object.AddComponent<Slider>();
    slider.SetDirection(direction);
    slider.SetRange(minValue, maxValue);
    RectTransform& fill = Element(object, "Fill", kCentre, {0, 0}, size);
    fill.gameObject().AddComponent<Image>().SetRaycastTarget(false);
    bool vertical = direction == Slider::Direction::Vertical;
    Vector2 handleSize = vertical ? Vector2(size.x + 20, size.x) : Vector2(size.y, size.y + 20);
    Image& handle = ImageElement(object, "Handle", kCentre, {0, 0}, handleSize);
    slider.SetFill(&fill);
    slider.SetHandle(handle.gameObject().GetComponent<RectTransform>());
    slider.SetValueWithoutNotify(0);
    return slider;
}

GameObject& Layer(Scene& scene, std::string name, int sortOrder, bool shown) {
    GameObject& object = scene.CreateObject(std::move(name));
    Canvas& canvas = object.AddComponent<Canvas>();
    canvas.SetSortOrder(sortOrder);
    canvas.SetEnabled(shown);
    return object;
}

// A panel layer, hidden, with its animator and a centred frame; returns the frame, where the
// panel's elements go.
GameObject& Panel(Scene& scene, std::vector<GameObject*>& roots, std::string name, const std::string& title) {
    GameObject& layer = Layer(scene, std::move(name), GameplayInterfaceBuilder::kPanelLayerOrder, false);
    layer.AddComponent<ButtonAnims>();
    roots.push_back(&layer);
    GameObject& frame = ImageElement(layer, "Frame", kCentre, {0, 0}, kPanelSize).gameObject();
    // The panel's entry: the frame grows in from half its size.
    MoveUIBase& entry = frame.AddComponent<MoveUIBase>();
    entry.popup = true;
    entry._val = kPanelEntryScale;
    entry.time = kPanelEntrySeconds;
    entry.effectType = EaseType::EaseOutBack;
    if (!title.empty()) {
        Text& heading = TextElement(frame, "Heading", kTop, {0, -50}, {600, 60}, 40);
        heading.SetTraced(false);
        heading.SetText(title);
    }
    return frame;
}

void BuildPlayLayer(Scene& scene, std::vector<GameObject*>& roots) {
    GameObject& layer = Layer(scene, "GamePlayUICanvas", GameplayInterfaceBuilder::kPlayLayerOrder, true);
    roots.push_back(&layer);

    // Top left: the level, the XP and the stars; top centre: the countdown.
    TextElement(layer, "CurrentLevel", kTopLeft, {130, -40}, {220, 50}, 32, TextAlignment::MiddleLeft);
    TextElement(layer, "XPGained", kTopLeft, {130, -90}, {220, 40}, 28, TextAlignment::MiddleLeft);
    for (int i = 0; i < 3; ++i) {
        ImageElement(layer, "Star" + std::to_string(i + 1), kTopLeft, {50.0f + 60.0f * i, -140}, {50, 50});
    }
    // The countdown of the leg being driven runs on its own text.
    Text& countdown = TextElement(layer, "TimerText", kTop, {0, -45}, {240, 60}, 40);
    countdown.SetTraced(false);
    countdown.gameObject().AddComponent<GameTimerHandler>();

    // Top right: pause at the corner, then the camera and the head-lights.
    ButtonElement(layer, "PauseButton", kTopRight, {-70, -70}, {90, 90}, "II");
    ButtonElement(layer, "CameraButton", kTopRight, {-180, -70}, {90, 90}, "Camera");
    ButtonElement(layer, "Light", kTopRight, {-290, -70}, {90, 90}, "Light");

    // Centre: the message line, which rises from here.
    TextElement(layer, "WarningText", kCentre, {0, 120}, {900, 60}, 36);

    // Bottom centre: the speed read-out over the limit in force; the junction slider below.
    TextElement(layer, "SpeedText", kBottom, {-60, 170}, {200, 90}, 72, TextAlignment::MiddleRight).SetTraced(false);
    TextElement(layer, "MaxSpeedText", kBottom, {110, 170}, {140, 60}, 36, TextAlignment::MiddleLeft);
    // The junction slider springs back to the middle when the finger lifts.
    SliderElement(layer, "DirectionChangeSlider", kBottom, {0, 70}, {420, 60}, Slider::Direction::Horizontal, -1, 1)
        .gameObject()
        .AddComponent<TrainDirectionChangeController>();

    // Right edge: the throttle; the brake beside it, forward/reverse above the brake.
    SliderElement(layer, "Accelerometer", kRight, {-80, -40}, {90, 420}, Slider::Direction::Vertical, 0, 1);
    // The brake acts while held; forward/reverse shows which way is selected, and a marker
    // beside the speed read-out while it is reverse.
    ButtonElement(layer, "BrakeButton", kBottomRight, {-220, 110}, kButtonSize, "Brake").AddComponent<TrainBreakScript>();
    GameObject& reverse = ButtonElement(layer, "ReverseButton", kBottomRight, {-220, 240}, kButtonSize, "F / R");
    auto& direction = reverse.AddComponent<TrainBreakScript>();
    direction.isReverse = true;
    direction.ReverseButtons = {std::make_shared<const Sprite>(Sprite{"ReverseSelected"}),
                                std::make_shared<const Sprite>(Sprite{"ForwardSelected"})};
    Image& marker = ImageElement(layer, "ReverseIndication", kBottom, {-200, 170}, {60, 60});
    marker.SetRaycastTarget(false);
    marker.gameObject().SetActive(false);
    direction.reverseIndication = marker.gameObject().SelfRef();

    // Bottom left: the horn.
    // The horn sounds while held, and pays in a horn zone.
    ButtonElement(layer, "Horn", kBottomLeft, {110, 110}, {130, 130}, "Horn").AddComponent<HornCheckScript>();
}

void BuildPanels(Scene& scene, std::vector<GameObject*>& roots) {
    GameObject& complete = Panel(scene, roots, "LevelComplete", "Level Complete");
    TextElement(complete, "LC_LevleNo", kTop, {0, -110}, {300, 50}, 36);
    for (int i = 0; i < 3; ++i) {
        float x = -150.0f + 150.0f * i;
        ImageElement(complete, "LC_Star" + std::to_string(i + 1), kCentre, {x, 90}, {100, 100});
        TextElement(complete, "LC_XP" + std::to_string(i + 1), kCentre, {x, 20}, {140, 40}, 24);
    }
    TextElement(complete, "LC_XPEarned", kCentre, {-120, -50}, {240, 50}, 30);
    TextElement(complete, "LC_RewardEarned", kCentre, {120, -50}, {240, 50}, 30);
    ButtonElement(complete, "Home", kBottom, {-240, 70}, kPanelButtonSize, "Home");
    ButtonElement(complete, "Retry", kBottom, {0, 70}, kPanelButtonSize, "Retry");
    ButtonElement(complete, "NextLevel", kBottom, {240, 70}, kPanelButtonSize, "Next");
    ButtonElement(complete, "Share", kBottom, {0, 150}, kPanelButtonSize, "Share");

    GameObject& failed = Panel(scene, roots, "LevelFailed", "");
    TextElement(failed, "LF_Title", kTop, {0, -50}, {600, 60}, 44);
    TextElement(failed, "LF_LevelNo", kTop, {0, -120}, {300, 50}, 32);
    ButtonElement(failed, "Home", kBottom, {-130, 80}, kPanelButtonSize, "Home");
    ButtonElement(failed, "Retry", kBottom, {130, 80}, kPanelButtonSize, "Retry");

    GameObject& pause = Panel(scene, roots, "PausePopUp", "Paused");
    ButtonElement(pause, "Resume", kCentre, {0, 80}, kPanelButtonSize, "Resume");
    ButtonElement(pause, "Retry", kCentre, {0, -10}, kPanelButtonSize, "Retry");
    ButtonElement(pause, "Home", kCentre, {0, -100}, kPanelButtonSize, "Home");
    ButtonElement(pause, "Sound", kBottomRight, {-70, 70}, {90, 90}, "Sound");

    GameObject& exit = Panel(scene, roots, "ExitCanvas", "Leave the level?");
    ButtonElement(exit, "PlayOn", kBottom, {-130, 90}, kPanelButtonSize, "Play On");
    ButtonElement(exit, "Exit", kBottom, {130, 90}, kPanelButtonSize, "Exit");

    GameObject& rate = Panel(scene, roots, "RateCanvas", "Enjoying the ride?");
    ButtonElement(rate, "Rate", kBottom, {-240, 90}, kPanelButtonSize, "Rate");
    ButtonElement(rate, "Later", kBottom, {0, 90}, kPanelButtonSize, "Later");
    ButtonElement(rate, "Cancel", kBottom, {240, 90}, kPanelButtonSize, "No Thanks");

    GameObject& share = Panel(scene, roots, "ShareCanvas", "Share your ride");
    ButtonElement(share, "Share", kBottom, {-130, 90}, kPanelButtonSize, "Share");
    ButtonElement(share, "Cancel", kBottom, {130, 90}, kPanelButtonSize, "Cancel");

    GameObject& shareTrain = Panel(scene, roots, "oneTimeShareCanvas", "Share to unlock trains");
    ButtonElement(shareTrain, "Share", kBottom, {-130, 90}, kPanelButtonSize, "Share");
    ButtonElement(shareTrain, "Cancelshare", kBottom, {130, 90}, kPanelButtonSize, "Cancel");
}

// The tutorial prompt's hand points at the controls of the in-play layer; its positions are
// anchored to the bottom-left corner, so they read as reference pixels on the 1280 × 720 screen.
const Vector2 kHandSize{110, 110};

void BuildPromptLayer(Scene& scene, std::vector<GameObject*>& roots) {
    GameObject& layer = Layer(scene, "InstructionCanvas", GameplayInterfaceBuilder::kPromptLayerOrder, false);
    roots.push_back(&layer);

    // A dimming veil over the whole screen; fingers go through it to the control the prompt
    // is about.
    RectTransform& veil = Element(layer, "InsTransparentBG", kBottomLeft, {0, 0}, {0, 0});
    veil.SetAnchors({0, 0}, {1, 1});
    veil.SetSizeDelta({0, 0});
    Image& overlay = veil.gameObject().AddComponent<Image>();
    overlay.SetColor({0, 0, 0, 0.35f});
    overlay.SetRaycastTarget(false);

    // The panel: the text over the background, OK and "Got it" on it. The OK button's picture
    // carries its word, so switching the picture off leaves nothing of the button on screen.
    GameObject& background = ImageElement(layer, "InsBG", kCentre, {0, 40}, {760, 300}).gameObject();
    TextElement(background, "InstructionText", kCentre, {0, 40}, {700, 160}, 30);
    Image& ok = ImageElement(background, "InsOkButton", kBottom, {-130, 60}, kPanelButtonSize);
    ok.SetSprite(std::make_shared<const Sprite>(Sprite{"InsOkButton"}));
    ok.gameObject().AddComponent<Button>();
    ButtonElement(background, "Halt", kBottom, {130, 60}, kPanelButtonSize, "Got it");

    // The hand, drawn over everything of the layer and never taking a finger itself.
    Image& hand = ImageElement(layer, "InsHand", kBottomLeft, {-500, -500}, kHandSize);
    hand.SetRaycastTarget(false);
    InstructionHandler& prompt = hand.gameObject().AddComponent<InstructionHandler>();
    prompt._handTexture = {std::make_shared<const Sprite>(Sprite{"HandPoint"}),
                           std::make_shared<const Sprite>(Sprite{"HandHold"})};
    prompt._transpTexture = overlay.SelfRefAs<Image>();
    // Just off each control, so the finger tip rests on it.
    prompt.AcclerationPos = {1200, 120, 0};    // the throttle's handle at rest ("Accelerometer")
    prompt.BreakPos = {1060, 40, 0};           // under "BrakeButton"
    prompt.CameraPos = {1100, 570, 0};         // under "CameraButton"
    prompt.HornPos = {110, 220, 0};            // over "Horn"
    prompt.NoInstructionPos = {-500, -500, 0}; // off the screen
    prompt.SpeedIndicatorPos = {580, 260, 0};  // over the speed read-out
    prompt.XPPointsPos = {130, 540, 0};        // under the XP ("XPGained")
    prompt.TimePos = {640, 600, 0};            // under "TimerText"
    prompt.SpeedLimitPos = {750, 260, 0};      // over the limit in force ("MaxSpeedText")
    prompt.ChangeDirectionPos = {640, 70, 0};  // on the junction slider
    prompt.ReversePos = {1060, 330, 0};        // over "ReverseButton"
}

} // namespace

std::vector<GameObject*> GameplayInterfaceBuilder::Build(Scene& scene) {
    std::vector<GameObject*> roots;
    BuildPlayLayer(scene, roots);
    BuildPanels(scene, roots);
    BuildPromptLayer(scene, roots);
    return roots;
}

} // namespace cr
