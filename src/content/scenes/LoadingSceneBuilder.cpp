/*
 * Lays out a loading screen on one canvas: a backdrop, a title, a framed card for a tip and a
 * progress bar. Register hands Build to the scene registry, and Build then makes the elements from
 * back to front. It leaves the tip unworded and the bar empty, and gives a LoadingPage on a
 * separate object references to both.
 */
#include "content/scenes/LoadingSceneBuilder.h"

#include "content/scenes/InterfaceElements.h"
#include "frontend/LoadingPage.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

#include <memory>
#include <string>

namespace cr {
namespace {

const Color kBackdrop{0.08f, 0.12f, 0.22f, 1};
const Color kInk{0.12f, 0.16f, 0.28f, 1};
const Color kOnDark{1, 1, 1, 1};
const Color kBarTrack{0, 0, 0, 0.45f};
const Vector2 kTipPanelSize{940, 260}; // reference pixels; fits the narrowest screen laid out
const Vector2 kBarSize{760, 26};       // the bar's track; the fill covers it
constexpr float kBarFromBottom = 90;   // the bar's middle above the bottom edge
constexpr float kTipPanelY = 40;       // the tip panel's middle above the screen's middle

// The anchor is the parent's middle, so offsets count from there with y upwards, whatever the
// parent's size.
Text& Words(GameObject& parent, const std::string& name, Vector2 offset, Vector2 size, int fontSize,
            const Color& color) {
    Text& text = InterfaceElements::Element(parent, name, {0.5f, 0.5f}, offset, size).gameObject().AddComponent<Text>();
    text.SetFontSize(fontSize);
    text.SetAlignment(TextAlignment::MiddleCenter);
    text.SetColor(color);
    text.SetRaycastTarget(false);
    return text;
}

} // namespace

void LoadingSceneBuilder::Register() {
    SceneRegistry::Register(kSceneName, kBuildIndex, &LoadingSceneBuilder::Build);
}

void LoadingSceneBuilder::Build(Scene& scene) {
    GameObject& layer = scene.CreateObject("LoadingCanvas");
    layer.AddComponent<Canvas>();

    RectTransform& backdrop = InterfaceElements::Element(layer, "LoadingBackground", {0, 0}, {0, 0}, {0, 0});
    // Anchors on opposite corners with a zero size make the picture as large as its parent.
    backdrop.SetAnchors({0, 0}, {1, 1});
    Image& backdropPicture = backdrop.gameObject().AddComponent<Image>();
    backdropPicture.SetColor(kBackdrop);
    backdropPicture.SetRaycastTarget(false);

    Words(layer, "LoadingTitle", {0, 250}, {600, 60}, 44, kOnDark).SetText("Loading");

    GameObject& tipPanel =
        InterfaceElements::Element(layer, "TipPanel", {0.5f, 0.5f}, {0, kTipPanelY}, kTipPanelSize).gameObject();
    Image& card = tipPanel.AddComponent<Image>();
    card.SetSprite(std::make_shared<const Sprite>(Sprite{"PanelFrame"}));
    card.SetRaycastTarget(false);
    // The heading's middle lies 48 below the card's top edge: 260 / 2 - 48 = 82, so it spans 60 to
    // 104.
    Words(tipPanel, "TipHeading", {0, kTipPanelSize.y / 2 - 48}, {600, 44}, 28, kOnDark).SetText("Did you know?");
    // Spans -125 to 25, clear of the heading above and 5 inside the card's lower edge at -130; the
    // width leaves 40 on either side.
    Text& tip = Words(tipPanel, "TipText", {0, -50}, {kTipPanelSize.x - 80, 150}, 22, kInk);

    GameObject& bar =
        InterfaceElements::Element(layer, "LoadingBar", {0.5f, 0}, {0, kBarFromBottom}, kBarSize).gameObject();
    Image& track = bar.AddComponent<Image>();
    track.SetColor(kBarTrack);
    track.SetRaycastTarget(false);
    RectTransform& fillRect = InterfaceElements::Element(bar, "LoadingBarFill", {0, 0}, {0, 0}, {0, 0});
    // Stretched over the track, so a change to kBarSize resizes both.
    fillRect.SetAnchors({0, 0}, {1, 1});
    Image& fill = fillRect.gameObject().AddComponent<Image>();
    fill.SetSprite(std::make_shared<const Sprite>(Sprite{"ThrottleFill"}));
    // The fill amount only crops a picture of the Filled type.
    fill.SetType(Image::Type::Filled);
    fill.SetFillMethod(Image::FillMethod::Horizontal);
    fill.SetFillAmount(0);
    fill.SetRaycastTarget(false);

    // Comes last because its fields refer to elements built above.
    LoadingPage& page = scene.CreateObject("LoadingPage").AddComponent<LoadingPage>();
    page.Fact_text = tip.SelfRefAs<Text>();
    page._ProgressBarSlider = fill.SelfRefAs<Image>();
}

} // namespace cr
