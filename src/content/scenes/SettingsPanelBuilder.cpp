#include "content/scenes/SettingsPanelBuilder.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/input/KeyBindings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "services/SettingsPanelHandler.h"

#include <memory>
#include <string>

namespace cr {
namespace {

// The card, and where its two columns lie (reference pixels from its centre). The card fits the
// smallest reference screen the interface is laid out on (Canvas::kMinimumReferenceWidth ×
// Height, less the safe margins), so every row stays on the screen at any interface scale.
const Vector2 kCardSize{948, 528};
constexpr float kLabelX = -384; // the left column: a caption, a control, a read-out
constexpr float kControlX = -205;
constexpr float kValueX = -55;
constexpr float kRowLabelX = 65; // the right column: an action, its key, its button
constexpr float kKeyX = 225;
constexpr float kPadX = 380;
constexpr float kRowTop = 88; // the first row's middle, under the card's header band (132 deep)
constexpr float kRowStep = 23;
constexpr float kLeftStep = 44;    // between the rows of the left column
constexpr float kBottomRow = -240; // the message line
const Vector2 kKeySize{130, 21};
const Vector2 kPadSize{150, 21};

const Color kInk{0.12f, 0.16f, 0.28f, 1};
const Color kOnDark{1, 1, 1, 1};

// The handler of the layer being built, for the controls' listeners.
struct Wiring {
    Ref<SettingsPanelHandler> handler;
};

RectTransform& Place(GameObject& parent, const std::string& name, Vector2 offset, Vector2 size) {
    GameObject& object = parent.world().CreateObject(name, parent.scene());
    RectTransform& rect = object.AddComponent<RectTransform>();
    rect.SetParent(&parent.transform());
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(offset);
    return rect;
}

Text& Words(GameObject& parent, const std::string& name, Vector2 offset, Vector2 size, int fontSize,
            const std::string& words, const Color& color, TextAlignment alignment = TextAlignment::MiddleCenter) {
    Text& text = Place(parent, name, offset, size).gameObject().AddComponent<Text>();
    text.SetFontSize(fontSize);
    text.SetAlignment(alignment);
    text.SetColor(color);
    text.SetRaycastTarget(false);
    text.SetTraced(false);
    text.SetText(words);
    return text;
}

// A button with a caption; clicks go to the handler by the button's name. Returns the caption.
Text& Choice(GameObject& parent, const Wiring& wiring, const std::string& name, Vector2 offset, Vector2 size,
             const char* sprite, int fontSize, const std::string& words) {
    GameObject& object = Place(parent, name, offset, size).gameObject();
    object.AddComponent<Image>().SetSprite(std::make_shared<const Sprite>(Sprite{sprite}));
    object.AddComponent<Button>().onClick.AddListener([handler = wiring.handler, name] {
        if (SettingsPanelHandler* live = handler.Get()) {
            live->OnClick(name);
        }
    });
    return Words(object, "Label", {0, 2}, size, fontSize, words, kOnDark);
}

// A 0 … 1 slider along the left column's control place, its moves going to the handler.
Slider& VolumeSlider(GameObject& parent, const Wiring& wiring, const std::string& name, float y) {
    GameObject& track = Place(parent, name, {kControlX, y}, {170, 40}).gameObject();
    track.AddComponent<Image>().SetSprite(std::make_shared<const Sprite>(Sprite{"JunctionTrack"}));
    Slider& slider = track.AddComponent<Slider>();
    slider.SetDirection(Slider::Direction::Horizontal);
    slider.SetRange(0, 1);
    RectTransform& fill = Place(track, "Fill", {0, 0}, {0, 14});
    Image& fillPicture = fill.gameObject().AddComponent<Image>();
    fillPicture.SetSprite(std::make_shared<const Sprite>(Sprite{"ThrottleFill"}));
    fillPicture.SetRaycastTarget(false);
    RectTransform& handle = Place(track, "Handle", {0, 0}, {40, 44});
    handle.gameObject().AddComponent<Image>().SetSprite(std::make_shared<const Sprite>(Sprite{"JunctionKnob"}));
    slider.SetFill(&fill);
    slider.SetHandle(&handle);
    slider.onValueChanged.AddListener([handler = wiring.handler, name](float value) {
        if (SettingsPanelHandler* live = handler.Get()) {
            live->OnSlide(name, value);
        }
    });
    return slider;
}

} // namespace

GameObject& SettingsPanelBuilder::Build(Scene& scene, Button* opener) {
    GameObject& layer = scene.CreateObject("SettingsPanel");
    Canvas& canvas = layer.AddComponent<Canvas>();
    canvas.SetSortOrder(kLayerOrder);
    canvas.SetEnabled(false);
    SettingsPanelHandler& handler = layer.AddComponent<SettingsPanelHandler>();
    handler._Layer = canvas.SelfRefAs<Canvas>();
    const Wiring wiring{handler.SelfRefAs<SettingsPanelHandler>()};

    // A veil over the whole screen that takes every press, so nothing under the screen is
    // touched while it is up.
    RectTransform& veil = Place(layer, "SettingsVeil", {0, 0}, {0, 0});
    veil.SetAnchors({0, 0}, {1, 1});
    veil.gameObject().AddComponent<Image>().SetColor({0, 0, 0, 0.45f});

    GameObject& card = Place(layer, "Frame", {0, 0}, kCardSize).gameObject();
    card.AddComponent<Image>().SetSprite(std::make_shared<const Sprite>(Sprite{"PanelFrame"}));
    Words(card, "Heading", {0, kCardSize.y / 2 - 54}, {560, 60}, 40, "Settings", kOnDark);

    // The left column: the volumes, the interface scale, the switches.
    const char* const volumes[][3] = {{"MasterVolume", "MasterVolumeValue", "Master volume"},
                                      {"MusicVolume", "MusicVolumeValue", "Music volume"},
                                      {"EffectsVolume", "EffectsVolumeValue", "Effects volume"}};
    Ref<Slider>* sliders[] = {&handler._MasterVolume, &handler._MusicVolume, &handler._EffectsVolume};
    Ref<Text>* values[] = {&handler._MasterValue, &handler._MusicValue, &handler._EffectsValue};
    for (int i = 0; i < 3; ++i) {
        const float y = kRowTop - kLeftStep * static_cast<float>(i);
        Words(card, std::string(volumes[i][0]) + "Caption", {kLabelX, y}, {140, 40}, 18, volumes[i][2], kInk,
              TextAlignment::MiddleLeft);
        *sliders[i] = VolumeSlider(card, wiring, volumes[i][0], y).SelfRefAs<Slider>();
        *values[i] = Words(card, volumes[i][1], {kValueX, y}, {70, 40}, 16, "", kInk).SelfRefAs<Text>();
    }
    const float scaleRow = kRowTop - 3 * kLeftStep;
    Words(card, "InterfaceScaleCaption", {kLabelX, scaleRow}, {140, 40}, 18, "Interface scale", kInk,
          TextAlignment::MiddleLeft);
    Choice(card, wiring, "ScaleDown", {kControlX - 60, scaleRow}, {52, 36}, "ButtonBlue", 28, "-");
    handler._ScaleValue =
        Words(card, "InterfaceScaleValue", {kControlX, scaleRow}, {64, 40}, 20, "", kInk).SelfRefAs<Text>();
    Choice(card, wiring, "ScaleUp", {kControlX + 60, scaleRow}, {52, 36}, "ButtonBlue", 28, "+");
    Ref<Text>* switches[] = {&handler._Fullscreen, &handler._Vsync, &handler._Captions};
    const char* const switchNames[] = {"Fullscreen", "Vsync", "Captions"};
    for (int i = 0; i < 3; ++i) {
        *switches[i] = Choice(card, wiring, switchNames[i], {-250, scaleRow - kLeftStep * static_cast<float>(i + 1)},
                              {280, 36}, "ButtonGrey", 20, switchNames[i])
                           .SelfRefAs<Text>();
    }

    // The right column: every keyed action, its key and its controller button.
    Words(card, "KeyColumn", {kKeyX, kRowTop + 24}, kKeySize, 16, "Key", kInk);
    Words(card, "PadColumn", {kPadX, kRowTop + 24}, kPadSize, 16, "Controller", kInk);
    float y = kRowTop;
    for (const KeyBindings::Binding& binding : KeyBindings::All()) {
        Words(card, "Action_" + binding.action, {kRowLabelX, y}, {150, kKeySize.y}, 16,
              SettingsPanelHandler::ActionTitle(binding.action), kInk, TextAlignment::MiddleLeft);
        SettingsPanelHandler::Row row;
        row.action = binding.action;
        row.key =
            Choice(card, wiring, "Key_" + binding.action, {kKeyX, y}, kKeySize, "ButtonBlue", 15, "").SelfRefAs<Text>();
        row.pad = Choice(card, wiring, "Pad_" + binding.action, {kPadX, y}, kPadSize, "ButtonOrange", 15, "")
                      .SelfRefAs<Text>();
        handler._Rows.push_back(std::move(row));
        y -= kRowStep;
    }

    Text& message = Words(card, "SettingsMessage", {0, kBottomRow}, {900, 24}, 18, "", kInk);
    message.SetTraced(true); // scripts and the trace read what the screen says
    handler._Message = message.SelfRefAs<Text>();
    // "Back" sits in the header band, at its right, beside the title.
    Choice(card, wiring, "Back", {370, kCardSize.y / 2 - 66}, {160, 44}, "ButtonGreen", 24, "Back");

    if (opener) {
        opener->onClick.AddListener([handler = wiring.handler] {
            if (SettingsPanelHandler* live = handler.Get()) {
                live->Open();
            }
        });
    }
    return layer;
}

} // namespace cr
