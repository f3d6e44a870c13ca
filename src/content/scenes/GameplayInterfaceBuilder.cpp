#include "content/scenes/GameplayInterfaceBuilder.h"

#include "content/scenes/AdvertsBuilder.h"
#include "content/scenes/InterfaceElements.h"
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
#include "services/AdManager.h"
#include "services/ButtonAnims.h"
#include "services/MoveUIBase.h"
#include "services/RatePopHandler.h"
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

const Vector2 kPanelButtonSize{220, 64};   // buttons on panels
const Vector2 kRowButtonSize{200, 64};     // buttons on panels three to a row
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
    return InterfaceElements::Picture(name);
}

Text& TextElement(GameObject& parent, std::string name, Vector2 anchor, Vector2 offset, Vector2 size, int fontSize,
                  const Color& color, TextAlignment alignment = TextAlignment::MiddleCenter) {
    Text& text =
        InterfaceElements::Element(parent, std::move(name), anchor, offset, size).gameObject().AddComponent<Text>();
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
    Image& image =
        InterfaceElements::Element(parent, std::move(name), anchor, offset, size).gameObject().AddComponent<Image>();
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
    RectTransform& track = InterfaceElements::Element(parent, std::move(name), anchor, offset, size);
    GameObject& object = track.gameObject();
    object.AddComponent<Image>().SetSprite(Picture(look.track));
    Slider& slider = object.AddComponent<Slider>();
    slider.SetDirection(direction);
    slider.SetRange(minValue, maxValue);
    bool vertical = direction == Slider::Direction::Vertical;
    // The slider stretches the fill's anchors along the track, so its size delta is zero that way.
    Vector2 fillSize = vertical ? Vector2(look.fillThickness, 0) : Vector2(0, look.fillThickness);
    RectTransform& fill = InterfaceElements::Element(object, "Fill", kCentre, {0, 0}, fillSize);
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

// The in-play layer, laid out for two thumbs and for every screen shape: the left column holds
// the read-outs down from the top-left corner (level and XP on a pill, the stars, the countdown,
// the speed with the limit in force beside it) and the brake with forward/reverse beside it at
// the bottom-left; the right column holds the pause, camera and head-light buttons along the top
// and the throttle at the bottom-right with the horn beside its foot; the junction slider lies at
// the bottom centre, and the message line rises over it through the free middle of the screen.
// Every element keeps Canvas::kSafeMargin from the edges and is anchored to its own corner, so
// the columns part on wider screens and the read-outs and buttons move apart on taller ones; the
// layout fits the minimum reference screen (Canvas::kMinimumReferenceWidth × Height): each column
// is at most 248 wide, the message line 460, with 8 between them. Room kept free for a read-out
// added later: under the speed, anchored at the top-left, up to 216 × 56 centred at (124, -312),
// where the signal read-out takes the left 140. The caption line of sound cues lies under the
// top-right buttons.
void BuildPlayLayer(Scene& scene, std::vector<GameObject*>& roots) {
    GameObject& layer = Layer(scene, "GamePlayUICanvas", GameplayInterfaceBuilder::kPlayLayerOrder, true);
    roots.push_back(&layer);

    // Top left: the level and the XP on a pill, the stars under it.
    Backdrop(layer, "LevelPill", kTopLeft, {126, -52}, {220, 72}, "ReadoutPill");
    TextElement(layer, "CurrentLevel", kTopLeft, {132, -35}, {190, 32}, 26, kOnDark, TextAlignment::MiddleLeft);
    // The XP is a bare number, so a caption says what it counts.
    Text& xpCaption =
        TextElement(layer, "XPCaption", kTopLeft, {50, -68}, {36, 28}, 20, kXpGold, TextAlignment::MiddleLeft);
    xpCaption.SetTraced(false);
    xpCaption.SetText("XP");
    TextElement(layer, "XPGained", kTopLeft, {150, -68}, {156, 28}, 24, kXpGold, TextAlignment::MiddleLeft);
    StarRow(layer, "Star", kTopLeft, {37, -116}, 48, 42);
    // How the XP last changed, by its sign ("+5 XP", "−100 XP"), right of the stars.
    Text& xpChange =
        TextElement(layer, "XPChange", kTopLeft, {200, -116}, {84, 36}, 18, kOnDark, TextAlignment::MiddleLeft);
    xpChange.SetTraced(false);
    xpChange.gameObject().AddComponent<XPChangeMarker>();

    // Under them the countdown of the leg being driven, on its own text.
    Backdrop(layer, "TimerPill", kTopLeft, {101, -176}, {170, 56}, "ReadoutPill");
    Text& countdown = TextElement(layer, "TimerText", kTopLeft, {101, -176}, {170, 56}, 36, kOnDark);
    countdown.SetTraced(false);
    countdown.gameObject().AddComponent<GameTimerHandler>();
    // Then the speed, and the limit in force on a road sign beside it. The pill takes a "!"
    // outline while the train runs above the limit.
    Backdrop(layer, "SpeedPill", kTopLeft, {76, -244}, {120, 56}, "ReadoutPill")
        .gameObject()
        .AddComponent<OverSpeedPill>();
    TextElement(layer, "SpeedText", kTopLeft, {76, -244}, {112, 56}, 42, kOnDark).SetTraced(false);
    Backdrop(layer, "SpeedLimitSign", kTopLeft, {172, -244}, {56, 56}, "SpeedLimitSign");
    TextElement(layer, "MaxSpeedText", kTopLeft, {172, -246}, {44, 32}, 22, kInk);
    // Under them, while a signal lies ahead: its aspect (a picture) and its distance, in the
    // left column, away from the middle of the screen where the chase camera shows signals
    // coming up the track.
    GameObject& signalAhead =
        InterfaceElements::Element(layer, "SignalAhead", kTopLeft, {86, -312}, {140, 56}).gameObject();
    Backdrop(signalAhead, "SignalAheadPill", kCentre, {0, 0}, {140, 56}, "ReadoutPill");
    Backdrop(signalAhead, "SignalAheadAspect", kCentre, {-44, 0}, {40, 48}, "SignalStop");
    TextElement(signalAhead, "SignalAheadDistance", kCentre, {22, 0}, {88, 40}, 26, kOnDark).SetTraced(false);
    signalAhead.AddComponent<SignalAheadReadout>();

    // Top right: pause at the corner, then the camera and the head-lights.
    ButtonElement(layer, "PauseButton", kTopRight, {-52, -52}, {72, 72}, "PauseButton");
    ButtonElement(layer, "CameraButton", kTopRight, {-132, -52}, {72, 72}, "CameraButton");
    ButtonElement(layer, "Light", kTopRight, {-212, -52}, {72, 72}, "LightButton");
    // Under them the caption line of sound cues ("[Horn]") on its pill, both see-through until a
    // cue is captioned (the sound controller shows and fades them); clear of the message line's
    // band, which rises through the middle.
    Image& captionPill = Backdrop(layer, "CaptionPill", kTopRight, {-132, -128}, {232, 48}, "ReadoutPill");
    captionPill.SetColor({1, 1, 1, 0});
    TextElement(captionPill.gameObject(), "CaptionText", kCentre, {0, 0}, {216, 44}, 24, kOnDark).SetTraced(false);

    // Bottom centre: the junction slider springs back to the middle when the finger lifts.
    SliderElement(layer, "DirectionChangeSlider", kBottom, {0, 52}, {380, 50}, Slider::Direction::Horizontal, -1, 1,
                  {"JunctionTrack", nullptr, "JunctionKnob", 0, {56, 72}})
        .gameObject()
        .AddComponent<TrainDirectionChangeController>();

    // The message line's band: from just over the junction slider's knob, as tall as a message
    // rises (400) plus its line, in the middle of the screen between the two columns. A message
    // starts at the band's foot (the line's anchored position (0, 0)) and ends at its top.
    constexpr float kBandFoot = 96; // 8 over the knob's top
    RectTransform& band =
        InterfaceElements::Element(layer, "MessageBand", kBottom, {0, kBandFoot + 444 / 2}, {460, 444});
    RectTransform& message = *TextElement(band.gameObject(), "WarningText", kBottom, {0, 0}, {460, 44}, 30, kOnDark)
                                  .gameObject()
                                  .GetComponent<RectTransform>();
    message.SetPivot({0.5f, 0});
    message.SetAnchoredPosition({0, 0});

    // Right edge: the throttle, and the horn for the same thumb beside its foot. The horn sounds
    // while held, and pays in a horn zone. The throttle's handle reaches 40 past either end of
    // its track.
    SliderElement(layer, "Accelerometer", kBottomRight, {-66, 206}, {84, 300}, Slider::Direction::Vertical, 0, 1,
                  {"ThrottleTrack", "ThrottleFill", "ThrottleHandle", 28, {100, 80}});
    ButtonElement(layer, "Horn", kBottomRight, {-182, 64}, {96, 96}, "HornButton").AddComponent<HornCheckScript>();

    // Left edge: the brake in the corner, forward/reverse beside it (clear of the junction
    // slider's knob at its leftmost on the narrowest screen). The brake acts while held;
    // forward/reverse shows which way is selected, and a marker beside the countdown while it is
    // reverse.
    ButtonElement(layer, "BrakeButton", kBottomLeft, {76, 76}, {120, 120}, "BrakeButton")
        .AddComponent<TrainBreakScript>();
    GameObject& reverse = ButtonElement(layer, "ReverseButton", kBottomLeft, {194, 66}, {100, 100}, "ForwardSelected");
    auto& direction = reverse.AddComponent<TrainBreakScript>();
    direction.isReverse = true;
    direction.ReverseButtons = {Picture("ReverseSelected"), Picture("ForwardSelected")};
    Image& marker = Backdrop(layer, "ReverseIndication", kTopLeft, {214, -176}, {44, 44}, "ReverseMarker");
    marker.gameObject().SetActive(false);
    direction.reverseIndication = marker.gameObject().SelfRef();
}

void BuildPanels(Scene& scene, std::vector<GameObject*>& roots) {
    // Level complete: the level under the title, the stars with the XP each needs, what was
    // earned, then share over the ways on.
    // The card is as short as its rows allow, so that it fits the smallest reference screen.
    GameObject& complete = Panel(scene, roots, "LevelComplete", "Level Complete", 520);
    // The level's number and the XP earned are bare numbers, so captions say what they are.
    Caption(complete, "LC_LevelCaption", kTop, {-72, -124}, {160, 36}, 32, "Level", TextAlignment::MiddleRight);
    TextElement(complete, "LC_LevleNo", kTop, {78, -124}, {120, 36}, 32, kInk, TextAlignment::MiddleLeft);
    StarRow(complete, "LC_Star", kCentre, {-150, 66}, 150, 80, 4);
    for (int i = 0; i < 3; ++i) {
        TextElement(complete, "LC_XP" + std::to_string(i + 1), kCentre, {-150.0f + 150.0f * i, 10}, {140, 30}, 22,
                    kInk);
    }
    TextElement(complete, "LC_XPEarned", kCentre, {-150, -30}, {180, 44}, 30, kInk, TextAlignment::MiddleRight);
    Caption(complete, "LC_XPCaption", kCentre, {-15, -30}, {80, 44}, 30, "XP", TextAlignment::MiddleLeft);
    Backdrop(complete, "LC_Coin", kCentre, {60, -30}, {44, 44}, "Coin");
    TextElement(complete, "LC_RewardEarned", kCentre, {175, -30}, {180, 44}, 30, kInk, TextAlignment::MiddleLeft);
    // Three buttons to a row fit inside the card's edges.
    ButtonElement(complete, "Home", kBottom, {-225, 60}, kRowButtonSize, "ButtonGrey", "Home");
    ButtonElement(complete, "Retry", kBottom, {0, 60}, kRowButtonSize, "ButtonBlue", "Retry");
    ButtonElement(complete, "NextLevel", kBottom, {225, 60}, kRowButtonSize, "ButtonGreen", "Next");
    ButtonElement(complete, "Share", kBottom, {0, 148}, kPanelButtonSize, "ButtonOrange", "Share");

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
    ButtonElement(pause, "Settings", kBottomLeft, {70, 70}, {90, 90}, "SettingsButton"); // opens the settings screen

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

// A black picture over the whole of `layer`, `opacity` see-through, that dims what lies under
// it; it takes the fingers that land on it unless told otherwise.
Image& Veil(GameObject& layer, std::string name, float opacity) {
    RectTransform& veil = InterfaceElements::Element(layer, std::move(name), kBottomLeft, {0, 0}, {0, 0});
    veil.SetAnchors({0, 0}, {1, 1});
    veil.SetSizeDelta({0, 0});
    Image& picture = veil.gameObject().AddComponent<Image>();
    picture.SetColor({0, 0, 0, opacity});
    return picture;
}

// The star-rating panel of the rating level: a veil that keeps presses off the level-complete
// panel under it, and a card with the message, five stars to press and the Rate or Thank-you
// button the chosen stars offer (Thank you on the left, Rate on the right; one shows at a time). The panel's handler
// hides its layer as the level starts; it is the panel the gameplay screen offers at the rating level
// (AdManager::Ratepopup).
void BuildRatingPanel(Scene& scene, std::vector<GameObject*>& roots) {
    GameObject& layer = Layer(scene, "RateUsCanvas", GameplayInterfaceBuilder::kRatingLayerOrder, true);
    roots.push_back(&layer);
    Veil(layer, "RateUsVeil", 0.45f);

    GameObject& card =
        ImageElement(layer, "RateUsPanel", kCentre, {0, 0}, {kPanelWidth, 400}, "PanelFrame").gameObject();
    Text& heading = TextElement(card, "Heading", kTop, {0, -54}, {600, 60}, 40, kOnDark);
    heading.SetTraced(false);
    heading.SetText("Rate the ride");
    Text& desc = TextElement(card, "RateUsDesc", kTop, {0, -130}, {640, 60}, 28, kInk);

    RatePopHandler& handler = layer.AddComponent<RatePopHandler>();
    handler.PopUp = card.SelfRef();
    handler.Desc = desc.SelfRefAs<Text>();
    const Ref<RatePopHandler> panel = handler.SelfRefAs<RatePopHandler>();
    constexpr int kStars = 5;
    constexpr float kStarSpacing = 110;
    for (int i = 0; i < kStars; ++i) {
        const std::int32_t count = i + 1;
        const std::string number = std::to_string(count);
        const Vector2 at{kStarSpacing * static_cast<float>(i - kStars / 2), -20};
        GameObject& star = ImageElement(card, "RateStar" + number, kCentre, at, {96, 96}, "StarEmpty").gameObject();
        star.AddComponent<Button>().onClick.AddListener([panel, count] {
            if (RatePopHandler* p = panel.Get()) {
                p->StarClick(count);
            }
        });
        Image& lit = ImageElement(star, "RateStarFill" + number, kCentre, {0, 0}, {96, 96}, "Star");
        lit.SetRaycastTarget(false);
        handler.FillStars.push_back(lit.gameObject().SelfRef());
    }
    GameObject& rate = ButtonElement(card, "RateBtn", kBottom, {130, 70}, kPanelButtonSize, "ButtonGreen", "Rate");
    rate.GetComponent<Button>()->onClick.AddListener([panel] {
        if (RatePopHandler* p = panel.Get()) {
            p->RateClick();
        }
    });
    GameObject& thanks =
        ButtonElement(card, "ThankYouBtn", kBottom, {-130, 70}, kPanelButtonSize, "ButtonBlue", "Thank you");
    thanks.GetComponent<Button>()->onClick.AddListener([panel] {
        if (RatePopHandler* p = panel.Get()) {
            p->ThankYouClick();
        }
    });
    handler.RateBtn = rate.SelfRef();
    handler.ThankYouBtn = thanks.SelfRef();
    AdManager::Ratepopup = layer.SelfRef();
}

// The tutorial prompt's hand points at the controls and read-outs of the in-play layer. Each of
// its positions is the hand's offset from the centre of what it points at, looked up when the
// prompt shows, so the hand lands there whatever the screen's shape. The hand's pictures have
// the finger tip at their top middle, so each position lies just under its target, the tip on it.
const Vector2 kHandSize{110, 110};
const Vector3 kUnder{0, -40, 0}; // the hand's centre under a target's centre puts the tip on it

void BuildPromptLayer(Scene& scene, std::vector<GameObject*>& roots) {
    GameObject& layer = Layer(scene, "InstructionCanvas", GameplayInterfaceBuilder::kPromptLayerOrder, false);
    roots.push_back(&layer);

    // A dimming veil over the whole screen; fingers go through it to the control the prompt
    // is about.
    Image& overlay = Veil(layer, "InsTransparentBG", 0.35f);
    overlay.SetRaycastTarget(false);

    // The panel: the text over the background, OK and "Got it" on it. The OK button's picture
    // carries its word, so switching the picture off leaves nothing of the button on screen. The
    // card spans the middle between the two columns of the in-play layer (each at most 248
    // wide, 8 clear of it), so that it never covers what the hand points at: 760 across on a
    // 1280-wide screen, 460 on the narrowest.
    RectTransform& card = InterfaceElements::Element(layer, "InsBG", kCentre, {0, 40}, {0, 260});
    card.SetAnchors({0, 0.5f}, {1, 0.5f});
    card.SetSizeDelta({-520, 260});
    card.SetAnchoredPosition({0, 40});
    Image& cardPicture = card.gameObject().AddComponent<Image>();
    cardPicture.SetSprite(Picture("PromptCard"));
    GameObject& background = card.gameObject();
    RectTransform& words = *TextElement(background, "InstructionText", kCentre, {0, 36}, {0, 150}, 28, kInk)
                                .gameObject()
                                .GetComponent<RectTransform>();
    words.SetAnchors({0, 0.5f}, {1, 0.5f});
    words.SetSizeDelta({-40, 150});
    words.SetAnchoredPosition({0, 36});
    Image& ok = ImageElement(background, "InsOkButton", kBottom, {-110, 52}, {200, 64}, "InsOkButton");
    ok.gameObject().AddComponent<Button>();
    ButtonElement(background, "Halt", kBottom, {110, 52}, {200, 64}, "ButtonBlue", "Got it");

    // The hand, drawn over everything of the layer and never taking a finger itself. It hangs
    // at the screen's bottom-left corner, so its anchored position is its world position.
    Image& hand = ImageElement(layer, "InsHand", kBottomLeft, {-500, -500}, kHandSize);
    hand.SetRaycastTarget(false);
    InstructionHandler& prompt = hand.gameObject().AddComponent<InstructionHandler>();
    prompt._handTexture = {Picture("HandPoint"), Picture("HandHold")};
    prompt._transpTexture = overlay.SelfRefAs<Image>();
    prompt.AcclerationPos = {0, -150 - 40, 0}; // on the throttle's handle at rest, 150 under its middle
    prompt.BreakPos = kUnder;
    prompt.CameraPos = kUnder;
    prompt.HornPos = kUnder;
    prompt.NoInstructionPos = {-500, -500, 0}; // off the screen
    prompt.SpeedIndicatorPos = kUnder;         // the speed read-out
    prompt.XPPointsPos = {-60, -40, 0};        // the XP's digits, at the left of its line
    prompt.TimePos = kUnder;
    prompt.SpeedLimitPos = kUnder; // the limit in force
    prompt.ChangeDirectionPos = kUnder;
    prompt.ReversePos = kUnder;
    prompt.handAims = {
        {&InstructionHandler::AcclerationPos, "Accelerometer"},
        {&InstructionHandler::BreakPos, "BrakeButton"},
        {&InstructionHandler::CameraPos, "CameraButton"},
        {&InstructionHandler::HornPos, "Horn"},
        {&InstructionHandler::SpeedIndicatorPos, "SpeedText"},
        {&InstructionHandler::XPPointsPos, "XPGained"},
        {&InstructionHandler::TimePos, "TimerText"},
        {&InstructionHandler::SpeedLimitPos, "MaxSpeedText"},
        {&InstructionHandler::ChangeDirectionPos, "DirectionChangeSlider"},
        {&InstructionHandler::ReversePos, "ReverseButton"},
    };
}

} // namespace

std::vector<GameObject*> GameplayInterfaceBuilder::Build(Scene& scene) {
    std::vector<GameObject*> roots;
    BuildPlayLayer(scene, roots);
    BuildPanels(scene, roots);
    BuildRatingPanel(scene, roots);
    BuildPromptLayer(scene, roots);
    // The XP offer and its video live for the whole run, outside the level's own layers.
    AdvertsBuilder::BuildManager(scene);
    AdvertsBuilder::BuildXpOffer(scene, *roots.front());
    return roots;
}

} // namespace cr
