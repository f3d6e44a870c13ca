/*
 * Builds the screen objects of the rewarded adverts in code and connects them to the components
 * that run them. Both public builders look for a live instance before adding their own component,
 * because on a later level the new copy is surplus and gets no contents. The first manager
 * receives a house advert service tied to a hidden panel that is kept across scene loads. The XP
 * offer's opener is made for each hud it is given, while the panel it opens is built with the
 * first offer.
 */
#include "content/scenes/AdvertsBuilder.h"

#include "content/scenes/InterfaceElements.h"
#include "content/trains/TrainCatalogue.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/AdManager.h"
#include "services/HouseAdvertPanel.h"
#include "services/HouseAdvertService.h"
#include "services/WatchVideoXpHandler.h"

#include <memory>
#include <string>

namespace cr {
namespace {

const Vector2 kCentre{0.5f, 0.5f};
const Vector2 kTopRight{1, 1};
const Color kOnDark{1, 1, 1, 1};
const Color kInk{0.12f, 0.16f, 0.28f, 1};

// Hiding a layer switches off its canvas, not the object, so components on a hidden layer still
// sit on an active object.
GameObject& Layer(Scene& scene, const std::string& name, int sortOrder, bool shown) {
    GameObject& object = scene.CreateObject(name);
    Canvas& canvas = object.AddComponent<Canvas>();
    canvas.SetSortOrder(sortOrder);
    canvas.SetEnabled(shown);
    return object;
}

// A veil over the whole screen that takes every press, so nothing under it is touched.
void Veil(GameObject& layer, const std::string& name) {
    RectTransform& veil = InterfaceElements::Element(layer, name, kCentre, {0, 0}, {0, 0});
    // Anchors at opposite corners with a size of zero make the veil follow its parent's edges. It
    // blocks presses because its image keeps taking them, unlike the livery band's.
    veil.SetAnchors({0, 0}, {1, 1});
    veil.gameObject().AddComponent<Image>().SetColor({0, 0, 0, 0.6f});
}

Text& Words(GameObject& parent, const std::string& name, Vector2 offset, Vector2 size, int fontSize, const Color& color,
            const std::string& words = "") {
    return InterfaceElements::Label(parent, name, kCentre, offset, size, fontSize, color, TextAlignment::MiddleCenter,
                                    words);
}

GameObject& CaptionedButton(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 offset, Vector2 size,
                            const char* sprite, const std::string& caption) {
    GameObject& object = InterfaceElements::PictureElement(parent, name, anchor, offset, size, sprite).gameObject();
    object.AddComponent<Button>();
    InterfaceElements::Label(object, "Label", kCentre, {0, 3}, size, 24, kOnDark, TextAlignment::MiddleCenter, caption);
    return object;
}

void BuildHouseAdvert(Scene& scene, AdManager& manager) {
    GameObject& layer = Layer(scene, "HouseAdvert", AdvertsBuilder::kAdvertLayerOrder, false);
    DontDestroyOnLoad(layer);
    HouseAdvertPanel& panel = layer.AddComponent<HouseAdvertPanel>();
    panel._Layer = layer.GetComponent<Canvas>()->SelfRefAs<Canvas>();
    Veil(layer, "HouseAdvertVeil");

    const Vector2 card{640, 400};
    GameObject& frame =
        InterfaceElements::PictureElement(layer, "HouseAdvertCard", kCentre, {0, 0}, card, "PanelFrame").gameObject();
    // Offsets count from the card's centre, so on the 400 high card the title sits at 200 - 54 =
    // 146, near the top edge.
    Words(frame, "AdvertTitle", {0, card.y / 2 - 54}, {560, 60}, 32, kOnDark, "New in the depot");
    panel._TrainName = Words(frame, "AdvertTrainName", {0, 60}, {560, 56}, 40, kInk).SelfRefAs<Text>();
    Image& band = InterfaceElements::Element(frame, "AdvertLivery", kCentre, {0, 18}, {420, 14})
                      .gameObject()
                      .AddComponent<Image>();
    band.SetRaycastTarget(false);
    panel._Livery = band.SelfRefAs<Image>();
    // Train ids count from 1 and catalogue entries from 0, so id 1 reads entry 0. An id below 1
    // would ask for a negative index.
    panel._LiveryOf = [](std::int32_t trainID) { return TrainCatalogue::At(trainID - 1).livery.accent; };
    panel._TrainDetails = Words(frame, "AdvertTrainDetails", {0, -22}, {600, 40}, 22, kInk).SelfRefAs<Text>();
    panel._TrainPrice = Words(frame, "AdvertTrainPrice", {0, -62}, {300, 40}, 26, kInk).SelfRefAs<Text>();
    panel._Countdown = Words(frame, "AdvertCountdown", {-150, -150}, {240, 44}, 22, kInk).SelfRefAs<Text>();
    CaptionedButton(frame, "SkipAdvert", kCentre, {170, -150}, {200, 60}, "ButtonGrey", "Skip");

    // The manager takes ownership of the service once the panel's references are filled in. The
    // panel's layer is kept across scene loads, so the service's reference outlasts the scene that
    // built it.
    manager.UseService(std::make_unique<HouseAdvertService>(panel.SelfRefAs<HouseAdvertPanel>()));
}

} // namespace

void AdvertsBuilder::BuildManager(Scene& scene) {
    // A manager already running keeps its service; this scene's copy removes itself.
    const bool first = AdManager::Instance() == nullptr;
    // The instance has to be tested before this line: read afterwards, it could already be the new
    // manager, and the advert's panel would not be built.
    AdManager& manager = scene.CreateObject("AdManager").AddComponent<AdManager>();
    if (first) {
        BuildHouseAdvert(scene, manager);
    }
}

void AdvertsBuilder::BuildXpOffer(Scene& scene, GameObject& hud) {
    // On the right under the caption line, clear of the throttle and of the messages' rise. The
    // opener reaches whichever offer is live, so a later level's button opens the first one's.
    GameObject& opener =
        CaptionedButton(hud, "XpVideoButton", kTopRight, {-182, -200}, {96, 56}, "ButtonOrange", "+XP");
    // The live offer is looked up at the press, not captured here, since on a later level this
    // level's own handler goes away. Without a live offer the press does nothing.
    opener.GetComponent<Button>()->onClick.AddListener([] {
        if (WatchVideoXpHandler* offer = WatchVideoXpHandler::mee.Get()) {
            offer->Openvideo();
        }
    });

    const bool first = WatchVideoXpHandler::mee.Get() == nullptr;
    GameObject& layer = Layer(scene, "XpVideoOffer", kOfferLayerOrder, true);
    WatchVideoXpHandler& handler = layer.AddComponent<WatchVideoXpHandler>();
    if (!first) {
        return; // this copy removes itself; the live offer serves this level
    }
    // A full-screen parent for the veil and the card, so switching this one object shows or hides
    // both.
    GameObject& pop = InterfaceElements::Element(layer, "XpVideoPanel", kCentre, {0, 0}, {0, 0}).gameObject();
    pop.GetComponent<RectTransform>()->SetAnchors({0, 0}, {1, 1});
    handler.MyPop = pop.SelfRef();
    Veil(pop, "XpVideoVeil");
    const Vector2 card{600, 320};
    GameObject& frame =
        InterfaceElements::PictureElement(pop, "XpVideoCard", kCentre, {0, 0}, card, "PanelFrame").gameObject();
    Words(frame, "XpVideoTitle", {0, card.y / 2 - 54}, {520, 60}, 32, kOnDark, "Boost your XP");
    Words(frame, "XpVideoText", {0, 10}, {520, 80}, 24, kInk, "Watch a short video to raise this level's XP to 100");
    // The two listeners below hold a reference that they test on each press, so a press after the
    // handler is gone does nothing.
    const Ref<WatchVideoXpHandler> live = handler.SelfRefAs<WatchVideoXpHandler>();
    CaptionedButton(frame, "XpVideoWatch", kCentre, {-120, -100}, {200, 60}, "ButtonGreen", "Watch")
        .GetComponent<Button>()
        ->onClick.AddListener([live] {
            if (WatchVideoXpHandler* offer = live.Get()) {
                offer->GiveReward();
            }
        });
    CaptionedButton(frame, "XpVideoClose", kCentre, {120, -100}, {200, 60}, "ButtonGrey", "No thanks")
        .GetComponent<Button>()
        ->onClick.AddListener([live] {
            if (WatchVideoXpHandler* offer = live.Get()) {
                offer->Closevideo();
            }
        });
    // Hides the panel alone: the layer and its handler stay active, so the opener can still reach
    // them.
    pop.SetActive(false);
}

} // namespace cr
