/*
 * Registers the start-up scene's build function and, when the scene is built, lays out a canvas, a
 * full-screen backdrop and a page object. If the settings hold a promotion address, the page
 * object also gets an XMLMenu, filled in with its download limits and the handles of a hidden
 * panel built on the same canvas. The menu makes its buttons later through a factory callback
 * stored in it.
 */
#include "content/scenes/StartupSceneBuilder.h"

#include "content/scenes/InterfaceElements.h"
#include "frontend/StartupPage.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneRegistry.h"
#include "platform/core/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "services/PromoApp.h"
#include "services/XMLMenu.h"

#include <memory>

namespace cr {
namespace {

constexpr Vector2 kCentre{0.5f, 0.5f};
constexpr Vector2 kButtonSize{240, 240}; // reference pixels
constexpr float kButtonGap = 24;

// The bounds of the promotion downloads, from the settings' [promotion] section.
void ReadPromotionSettings(XMLMenu& menu) {
    // Build calls this only when the address is not empty, so the empty fallback is not reached
    // from there. The default limits are 1,048,576 bytes for a download and 4,194,304 pixels for a
    // picture, enough for 2048 × 2048.
    const Settings& settings = Settings::Current();
    menu._link = settings.GetString("promotion.address", "");
    menu.mLimits.connectTimeoutMs = static_cast<long>(settings.GetInt("promotion.connect_timeout_ms", 3000));
    menu.mLimits.totalTimeoutMs = static_cast<long>(settings.GetInt("promotion.timeout_ms", 4500));
    menu.mLimits.maxBytes = static_cast<std::size_t>(settings.GetInt("promotion.max_bytes", 1 << 20));
    menu.mLimits.maxRedirects = static_cast<long>(settings.GetInt("promotion.max_redirects", 3));
    menu.mi_MaxPicturePixels = static_cast<std::size_t>(settings.GetInt("promotion.max_picture_pixels", 1 << 22));
}

// The promotion panel (hidden until an entry is shown): a row of picture buttons, one per shown
// application, left to right from the centre, and the close button, hidden for its first 4 s.
void BuildPromotionPanel(GameObject& layer, XMLMenu& menu) {
    RectTransform& panel = InterfaceElements::Element(layer, "PromoPanel", kCentre, {0, 0}, {0, 0});
    // Anchors in opposite corners stretch the shade with the screen; the row below keeps its
    // centre anchor.
    panel.SetAnchors({0, 0}, {1, 1});
    Image& shade = panel.gameObject().AddComponent<Image>();
    shade.SetColor({0, 0, 0, 0.7f});
    RectTransform& row = InterfaceElements::Element(panel.gameObject(), "PromoButtons", kCentre, {0, 0}, {0, 0});

    // The count is shared because the callback outlives this function and may be copied: every
    // copy goes on from the same number, so no two buttons get the same name or place.
    auto made = std::make_shared<int>(0);
    menu._promoButton = [made](GameObject& parent) -> PromoApp& {
        const int index = (*made)++;
        // With 240 wide buttons and a gap of 24, the first three stand at x = 0, 264 and 528. The
        // names count from one, so index 0 is "PromoApp1".
        const float x = static_cast<float>(index) * (kButtonSize.x + kButtonGap);
        RectTransform& button =
            InterfaceElements::Element(parent, "PromoApp" + std::to_string(index + 1), kCentre, {x, 0}, kButtonSize);
        Image& picture = button.gameObject().AddComponent<Image>();
        button.gameObject().AddComponent<Button>();
        PromoApp& app = button.gameObject().AddComponent<PromoApp>();
        app._image = picture.SelfRefAs<Image>();
        return app;
    };
    menu._parent = row.gameObject().SelfRef();

    Image& close =
        InterfaceElements::PictureElement(panel.gameObject(), "PromoClose", {1, 1}, {-70, -70}, {96, 96}, "PanelFrame");
    // The listener holds a handle, not a reference, so a click after the menu is destroyed does
    // nothing.
    Ref<XMLMenu> owner = menu.SelfRefAs<XMLMenu>();
    close.gameObject().AddComponent<Button>().onClick.AddListener([owner] {
        if (XMLMenu* live = owner.Get()) {
            live->closemenuad();
        }
    });
    close.gameObject().SetActive(false);
    // The menu needs these handles to reach the panel and its button, as inactive objects cannot
    // be found by name.
    menu._closemenuadbutton = close.gameObject().SelfRef();
    menu._menuadd = panel.gameObject().SelfRef();
    panel.gameObject().SetActive(false);
}

} // namespace

void StartupSceneBuilder::Register() {
    SceneRegistry::Register(kSceneName, kBuildIndex, &StartupSceneBuilder::Build);
}

void StartupSceneBuilder::Build(Scene& scene) {
    GameObject& layer = scene.CreateObject("StartupCanvas");
    layer.AddComponent<Canvas>();
    GameObject& backdrop = scene.CreateObject("StartupBackground");
    RectTransform& rect = backdrop.AddComponent<RectTransform>();
    rect.SetParent(&layer.transform());
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    Image& picture = backdrop.AddComponent<Image>();
    picture.SetColor({0.08f, 0.12f, 0.22f, 1});
    picture.SetRaycastTarget(false);
    GameObject& page = scene.CreateObject("StartupPage");
    // With a promotion address the list decides when the game moves on; without, nothing is
    // fetched and the page moves on at once.
    if (!Settings::Current().GetString("promotion.address", "").empty()) {
        XMLMenu& menu = page.AddComponent<XMLMenu>();
        ReadPromotionSettings(menu);
        BuildPromotionPanel(layer, menu);
    }
    // Added last, so that the page object already carries its XMLMenu, if it has one, when
    // StartupPage joins it.
    page.AddComponent<StartupPage>();
}

} // namespace cr
