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
#include "platform/ui/Text.h"
#include "play/GameTimerHandler.h"
#include "play/OverSpeedPill.h"
#include "play/SignalAheadReadout.h"
#include "play/TrainBreakScript.h"
#include "play/XPChangeMarker.h"
#include "services/ButtonAnims.h"
#include "services/MoveUIBase.h"
#include "world/HornCheckScript.h"
#include "world/InstructionHandler.h"
#include "world/TrainDirectionChangeController.h"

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

const Vector2 kPanelButtonSize{220, 70};   // buttons on panels
const Vector2 kRowButtonSize{200, 70};     // buttons on panels three to a row
constexpr float kPanelWidth = 720;         // a panel's frame, as tall as its content needs
constexpr float kPanelEntryScale = 0.5f;   // a panel's frame grows in from this scale
constexpr float kPanelEntrySeconds = 0.3f; // over this time

// Text colours: white over the see-through dark pills of the in-play layer, gold for the XP,
// dark ink on the light cards of the panels and on the speed-limit sign.
const Color kOnDark{1, 1, 1, 1};
const Color kXpGold{1.0f, 0.88f, 0.40f, 1};
const Color kInk{0.12f, 0.16f, 0.28f, 1};
const Color kUnseen{1, 1, 1, 0}; // drawn as nothing

SpriteRef Picture(const char* name) {
    return std::make_shared<const Sprite>(Sprite{name});
}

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
                  const Color& color, TextAlignment alignment = TextAlignment::MiddleCenter) {
    Text& text = Element(parent, std::move(name), anchor, offset, size).gameObject().AddComponent<Text>();
    text.SetFontSize(fontSize);
    text.SetAlignment(alignment);
    text.SetColor(color);
    text.SetRaycastTarget(false); // presses fall through a read-out to what lies below
    return text;
}

// A fixed text on a panel's card (untraced).
Text& Caption(GameObject& parent, std::string name, Vector2 anchor, Vector2 offset, Vector2 size, int fontSize,
              const std::string& words, TextAlignment alignment) {
    Text& text = TextElement(parent, std::move(name), anchor, offset, size, fontSize, kInk, alignment);
    text.SetTraced(false);
    text.SetText(words);
    return text;
}

Image& ImageElement(GameObject& parent, std::string name, Vector2 anchor, Vector2 offset, Vector2 size,
                    const char* sprite = nullptr) {
    Image& image = Element(parent, std::move(name), anchor, offset, size).gameObject().AddComponent<Image>();
    if (sprite) {
        image.SetSprite(Picture(sprite));
    }
    return image;
}

// A picture that only decorates (a pill behind a read-out, an empty star's slot): drawn before
// what it lies under, it never takes a finger.
Image& Backdrop(GameObject& parent, std::string name, Vector2 anchor, Vector2 offset, Vector2 size,
                const char* sprite) {
    Image& image = ImageElement(parent, std::move(name), anchor, offset, size, sprite);
    image.SetRaycastTarget(false);
    return image;
}

// A button: its picture takes the press. A caption (an untraced white text) lies over buttons
// whose picture carries no icon; round in-play buttons show their icon alone.
GameObject& ButtonElement(GameObject& parent, std::string name, Vector2 anchor, Vector2 offset, Vector2 size,
                          const char* sprite, const std::string& caption = "") {
    GameObject& object = ImageElement(parent, std::move(name), anchor, offset, size, sprite).gameObject();
    object.AddComponent<Button>();
    if (!caption.empty()) {
        // Centred a little above the middle, as the button's shine and shadow sit lower.
        Text& label = TextElement(object, "Label", kCentre, {0, 3}, size, 28, kOnDark);
        label.SetTraced(false);
        label.SetText(caption);
    }
    return object;
}

// The pictures of a slider: its track, the fill that grows to the value, the handle.
struct SliderLook {
    const char* track;
    const char* fill; // null: no fill shows
    const char* handle;
    float fillThickness; // across the track, reference pixels
    Vector2 handleSize;
};

// A slider with its track picture, a fill and a handle.
Slider& SliderElement(GameObject& parent, std::string name, Vector2 anchor, Vector2 offset, Vector2 size,
                      Slider::Direction direction, float minValue, float maxValue, const SliderLook& look) {
    RectTransform& track = Element(parent, std::move(name), anchor, offset, size);
    GameObject& object = track.gameObject();
    object.AddComponent<Image>().SetSprite(Picture(look.track));
    Slider& slider = object.AddComponent<Slider>();
    slider.SetDirection(direction);
    slider.SetRange(minValue, maxValue);
    bool vertical = direction == Slider::Direction::Vertical;
    // The slider stretches the fill's anchors along the track, so its size delta is zero that way.
    Vector2 fillSize = vertical ? Vector2(look.fillThickness, 0) : Vector2(0, look.fillThickness);
    RectTransform& fill = Element(object, "Fill", kCentre, {0, 0}, fillSize);
    Image& fillPicture = fill.gameObject().AddComponent<Image>();
    fillPicture.SetRaycastTarget(false);
    if (look.fill) {
        fillPicture.SetSprite(Picture(look.fill));
    } else {
        fillPicture.SetColor(kUnseen);
    }
    Image& handle = ImageElement(object, "Handle", kCentre, {0, 0}, look.handleSize, look.handle);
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
// panel's elements go. The frame is a light card whose header band holds the title in white.
GameObject& Panel(Scene& scene, std::vector<GameObject*>& roots, std::string name, const std::string& title,
                  float height) {
    GameObject& layer = Layer(scene, std::move(name), GameplayInterfaceBuilder::kPanelLayerOrder, false);
    layer.AddComponent<ButtonAnims>();
    roots.push_back(&layer);
    GameObject& frame = ImageElement(layer, "Frame", kCentre, {0, 0}, {kPanelWidth, height}, "PanelFrame").gameObject();
    // The panel's entry: the frame grows in from half its size.
    MoveUIBase& entry = frame.AddComponent<MoveUIBase>();
    entry.popup = true;
    entry._val = kPanelEntryScale;
    entry.time = kPanelEntrySeconds;
    entry.effectType = EaseType::EaseOutBack;
    if (!title.empty()) {
        Text& heading = TextElement(frame, "Heading", kTop, {0, -54}, {600, 60}, 40, kOnDark);
        heading.SetTraced(false);
        heading.SetText(title);
    }
    return frame;
}

// Stars earned light up over the empty outlines of the stars still to earn; none is lit when
// the level starts (the level switches them on as the XP earns them).
void StarRow(GameObject& parent, const std::string& prefix, Vector2 anchor, Vector2 first, float spacing, float size,
             float lift = 0) {
    for (int i = 0; i < 3; ++i) {
        Vector2 at{first.x + spacing * static_cast<float>(i), first.y + (i == 1 ? lift : 0)};
        std::string number = std::to_string(i + 1);
        Backdrop(parent, prefix + "Slot" + number, anchor, at, {size, size}, "StarEmpty");
        Image& star = ImageElement(parent, prefix + number, anchor, at, {size, size}, "Star");
        star.SetRaycastTarget(false);
        star.SetEnabled(false);
    }
}

// The in-play layer, laid out for two thumbs: the throttle at the right edge with the horn beside
// it, the brake and forward/reverse at the left edge, the junction slider between them at the
// bottom; the read-outs along the top (level, XP and stars at the left, the countdown and the
// speed under it in the middle) and the camera, head-light and pause buttons at the top right.
void BuildPlayLayer(Scene& scene, std::vector<GameObject*>& roots) {
    GameObject& layer = Layer(scene, "GamePlayUICanvas", GameplayInterfaceBuilder::kPlayLayerOrder, true);
    roots.push_back(&layer);

    // Top left: the level and the XP on a pill, the stars under it.
    Backdrop(layer, "LevelPill", kTopLeft, {150, -62}, {270, 96}, "ReadoutPill");
    TextElement(layer, "CurrentLevel", kTopLeft, {152, -40}, {230, 44}, 30, kOnDark, TextAlignment::MiddleLeft);
    // The XP is a bare number, so a caption says what it counts.
    Text& xpCaption =
        TextElement(layer, "XPCaption", kTopLeft, {62, -84}, {50, 36}, 22, kXpGold, TextAlignment::MiddleLeft);
    xpCaption.SetTraced(false);
    xpCaption.SetText("XP");
    TextElement(layer, "XPGained", kTopLeft, {185, -84}, {190, 36}, 26, kXpGold, TextAlignment::MiddleLeft);
    // How the XP last changed, by its sign ("+5 XP", "−100 XP"), right of the figure.
    Text& xpChange =
        TextElement(layer, "XPChange", kTopLeft, {232, -84}, {100, 36}, 22, kOnDark, TextAlignment::MiddleLeft);
    xpChange.SetTraced(false);
    xpChange.gameObject().AddComponent<XPChangeMarker>();
    StarRow(layer, "Star", kTopLeft, {45, -142}, 55, 50);

    // Top centre: the countdown of the leg being driven runs on its own text.
    Backdrop(layer, "TimerPill", kTop, {0, -42}, {230, 64}, "ReadoutPill");
    Text& countdown = TextElement(layer, "TimerText", kTop, {0, -42}, {230, 64}, 40, kOnDark);
    countdown.SetTraced(false);
    countdown.gameObject().AddComponent<GameTimerHandler>();
    // Under it the speed, and the limit in force on a road sign beside it.
    // The pill takes a "!" outline while the train runs above the limit.
    Backdrop(layer, "SpeedPill", kTop, {-20, -118}, {180, 76}, "ReadoutPill")
        .gameObject()
        .AddComponent<OverSpeedPill>();
    TextElement(layer, "SpeedText", kTop, {-20, -118}, {170, 76}, 54, kOnDark).SetTraced(false);
    Backdrop(layer, "SpeedLimitSign", kTop, {110, -118}, {72, 72}, "SpeedLimitSign");
    TextElement(layer, "MaxSpeedText", kTop, {110, -120}, {56, 40}, 26, kInk);
    // Beside the sign, while a signal lies ahead: its aspect (a picture) and its distance, a little
    // higher than the sign, clear of where the chase camera shows signals coming up the track.
    GameObject& signalAhead = Element(layer, "SignalAhead", kTop, {220, -80}, {140, 56}).gameObject();
    Backdrop(signalAhead, "SignalAheadPill", kCentre, {0, 0}, {140, 56}, "ReadoutPill");
    Backdrop(signalAhead, "SignalAheadAspect", kCentre, {-44, 0}, {40, 48}, "SignalStop");
    TextElement(signalAhead, "SignalAheadDistance", kCentre, {22, 0}, {88, 40}, 26, kOnDark).SetTraced(false);
    signalAhead.AddComponent<SignalAheadReadout>();

    // Top right: pause at the corner, then the camera and the head-lights.
    ButtonElement(layer, "PauseButton", kTopRight, {-70, -70}, {90, 90}, "PauseButton");
    ButtonElement(layer, "CameraButton", kTopRight, {-180, -70}, {90, 90}, "CameraButton");
    ButtonElement(layer, "Light", kTopRight, {-290, -70}, {90, 90}, "LightButton");

    // Centre: the message line, which rises from here.
    TextElement(layer, "WarningText", kCentre, {0, 120}, {900, 60}, 40, kOnDark);

    // Bottom centre: the junction slider springs back to the middle when the finger lifts.
    SliderElement(layer, "DirectionChangeSlider", kBottom, {0, 70}, {420, 60}, Slider::Direction::Horizontal, -1, 1,
                  {"JunctionTrack", nullptr, "JunctionKnob", 0, {60, 80}})
        .gameObject()
        .AddComponent<TrainDirectionChangeController>();

    // Right edge: the throttle, and the horn for the same thumb beside its foot. The horn sounds
    // while held, and pays in a horn zone.
    SliderElement(layer, "Accelerometer", kRight, {-80, -40}, {90, 420}, Slider::Direction::Vertical, 0, 1,
                  {"ThrottleTrack", "ThrottleFill", "ThrottleHandle", 30, {110, 90}});
    ButtonElement(layer, "Horn", kBottomRight, {-220, 110}, {120, 120}, "HornButton").AddComponent<HornCheckScript>();

    // Left edge: the brake in the corner, forward/reverse above it. The brake acts while held;
    // forward/reverse shows which way is selected, and a marker beside the speed read-out while
    // it is reverse.
    ButtonElement(layer, "BrakeButton", kBottomLeft, {120, 120}, {140, 140}, "BrakeButton")
        .AddComponent<TrainBreakScript>();
    GameObject& reverse = ButtonElement(layer, "ReverseButton", kBottomLeft, {110, 290}, {110, 110}, "ForwardSelected");
    auto& direction = reverse.AddComponent<TrainBreakScript>();
    direction.isReverse = true;
    direction.ReverseButtons = {Picture("ReverseSelected"), Picture("ForwardSelected")};
    Image& marker = Backdrop(layer, "ReverseIndication", kTop, {-150, -118}, {56, 56}, "ReverseMarker");
    marker.gameObject().SetActive(false);
    direction.reverseIndication = marker.gameObject().SelfRef();
}

void BuildPanels(Scene& scene, std::vector<GameObject*>& roots) {
    // Level complete: the level under the title, the stars with the XP each needs, what was
    // earned, then share over the ways on.
    GameObject& complete = Panel(scene, roots, "LevelComplete", "Level Complete", 560);
    // The level's number and the XP earned are bare numbers, so captions say what they are.
    Caption(complete, "LC_LevelCaption", kTop, {-72, -140}, {160, 40}, 34, "Level", TextAlignment::MiddleRight);
    TextElement(complete, "LC_LevleNo", kTop, {78, -140}, {120, 40}, 34, kInk, TextAlignment::MiddleLeft);
    StarRow(complete, "LC_Star", kCentre, {-150, 70}, 150, 90, 5);
    for (int i = 0; i < 3; ++i) {
        TextElement(complete, "LC_XP" + std::to_string(i + 1), kCentre, {-150.0f + 150.0f * i, 15}, {140, 40}, 24,
                    kInk);
    }
    TextElement(complete, "LC_XPEarned", kCentre, {-150, -40}, {180, 50}, 30, kInk, TextAlignment::MiddleRight);
    Caption(complete, "LC_XPCaption", kCentre, {-15, -40}, {80, 50}, 30, "XP", TextAlignment::MiddleLeft);
    Backdrop(complete, "LC_Coin", kCentre, {60, -40}, {44, 44}, "Coin");
    TextElement(complete, "LC_RewardEarned", kCentre, {175, -40}, {180, 50}, 30, kInk, TextAlignment::MiddleLeft);
    // Three buttons to a row fit inside the card's edges.
    ButtonElement(complete, "Home", kBottom, {-225, 70}, kRowButtonSize, "ButtonGrey", "Home");
    ButtonElement(complete, "Retry", kBottom, {0, 70}, kRowButtonSize, "ButtonBlue", "Retry");
    ButtonElement(complete, "NextLevel", kBottom, {225, 70}, kRowButtonSize, "ButtonGreen", "Next");
    ButtonElement(complete, "Share", kBottom, {0, 170}, kPanelButtonSize, "ButtonOrange", "Share");

    GameObject& failed = Panel(scene, roots, "LevelFailed", "", 360);
    TextElement(failed, "LF_Title", kTop, {0, -54}, {600, 60}, 44, kOnDark);
    TextElement(failed, "LF_LevelNo", kTop, {0, -135}, {300, 50}, 32, kInk);
    ButtonElement(failed, "Home", kBottom, {-130, 80}, kPanelButtonSize, "ButtonGrey", "Home");
    ButtonElement(failed, "Retry", kBottom, {130, 80}, kPanelButtonSize, "ButtonBlue", "Retry");

    GameObject& pause = Panel(scene, roots, "PausePopUp", "Paused", 480);
    ButtonElement(pause, "Resume", kCentre, {0, 70}, kPanelButtonSize, "ButtonGreen", "Resume");
    ButtonElement(pause, "Retry", kCentre, {0, -20}, kPanelButtonSize, "ButtonBlue", "Retry");
    ButtonElement(pause, "Home", kCentre, {0, -110}, kPanelButtonSize, "ButtonGrey", "Home");
    ButtonElement(pause, "Sound", kBottomRight, {-70, 70}, {90, 90}, "SoundOn");

    GameObject& exit = Panel(scene, roots, "ExitCanvas", "Leave the level?", 280);
    ButtonElement(exit, "PlayOn", kBottom, {-130, 90}, kPanelButtonSize, "ButtonGreen", "Play On");
    ButtonElement(exit, "Exit", kBottom, {130, 90}, kPanelButtonSize, "ButtonRed", "Exit");

    GameObject& rate = Panel(scene, roots, "RateCanvas", "Enjoying the ride?", 280);
    ButtonElement(rate, "Rate", kBottom, {-225, 90}, kRowButtonSize, "ButtonGreen", "Rate");
    ButtonElement(rate, "Later", kBottom, {0, 90}, kRowButtonSize, "ButtonBlue", "Later");
    ButtonElement(rate, "Cancel", kBottom, {225, 90}, kRowButtonSize, "ButtonGrey", "No Thanks");

    GameObject& share = Panel(scene, roots, "ShareCanvas", "Share your ride", 280);
    ButtonElement(share, "Share", kBottom, {-130, 90}, kPanelButtonSize, "ButtonOrange", "Share");
    ButtonElement(share, "Cancel", kBottom, {130, 90}, kPanelButtonSize, "ButtonGrey", "Cancel");

    GameObject& shareTrain = Panel(scene, roots, "oneTimeShareCanvas", "Share to unlock trains", 280);
    ButtonElement(shareTrain, "Share", kBottom, {-130, 90}, kPanelButtonSize, "ButtonOrange", "Share");
    ButtonElement(shareTrain, "Cancelshare", kBottom, {130, 90}, kPanelButtonSize, "ButtonGrey", "Cancel");
}

// The tutorial prompt's hand points at the controls of the in-play layer; its positions are
// anchored to the bottom-left corner, so they read as reference pixels on the 1280 × 720 screen.
// The hand's pictures have the finger tip at their top middle, so each position lies just under
// what it points at, the tip on it.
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
    GameObject& background = ImageElement(layer, "InsBG", kCentre, {0, 40}, {760, 300}, "PromptCard").gameObject();
    TextElement(background, "InstructionText", kCentre, {0, 40}, {700, 160}, 30, kInk);
    Image& ok = ImageElement(background, "InsOkButton", kBottom, {-130, 60}, kPanelButtonSize, "InsOkButton");
    ok.gameObject().AddComponent<Button>();
    ButtonElement(background, "Halt", kBottom, {130, 60}, kPanelButtonSize, "ButtonBlue", "Got it");

    // The hand, drawn over everything of the layer and never taking a finger itself.
    Image& hand = ImageElement(layer, "InsHand", kBottomLeft, {-500, -500}, kHandSize);
    hand.SetRaycastTarget(false);
    InstructionHandler& prompt = hand.gameObject().AddComponent<InstructionHandler>();
    prompt._handTexture = {Picture("HandPoint"), Picture("HandHold")};
    prompt._transpTexture = overlay.SelfRefAs<Image>();
    prompt.AcclerationPos = {1200, 70, 0};     // on the throttle's handle at rest ("Accelerometer")
    prompt.BreakPos = {120, 50, 0};            // under "BrakeButton"
    prompt.CameraPos = {1100, 570, 0};         // under "CameraButton"
    prompt.HornPos = {1060, 45, 0};            // under "Horn"
    prompt.NoInstructionPos = {-500, -500, 0}; // off the screen
    prompt.SpeedIndicatorPos = {615, 530, 0};  // under the speed read-out ("SpeedText")
    prompt.XPPointsPos = {230, 575, 0};        // under the XP ("XPGained"), right of the stars
    prompt.TimePos = {640, 600, 0};            // under "TimerText"
    prompt.SpeedLimitPos = {750, 530, 0};      // under the limit in force ("MaxSpeedText")
    prompt.ChangeDirectionPos = {640, 40, 0};  // pressing on the junction slider
    prompt.ReversePos = {110, 225, 0};         // under "ReverseButton"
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
