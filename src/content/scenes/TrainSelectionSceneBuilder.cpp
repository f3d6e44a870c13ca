#include "content/scenes/TrainSelectionSceneBuilder.h"

#include "content/input/KeyboardControls.h"
#include "content/look/ModelParts.h"
#include "content/look/SceneLook.h"
#include "content/scenes/AdvertsBuilder.h"
#include "content/scenes/GameplayInterfaceBuilder.h"
#include "content/scenes/InterfaceElements.h"
#include "content/trains/TrainCatalogue.h"
#include "content/trains/TrainShowcaseModel.h"
#include "frontend/CenterBaseRotation.h"
#include "frontend/SelectionTrainScript.h"
#include "frontend/TrainSelectionCamera.h"
#include "frontend/TrainSelectionHandler.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "services/ButtonAnims.h"
#include "services/MoveUIBase.h"
#include "services/SoundController.h"

#include <memory>
#include <string>

namespace cr {
namespace {

constexpr int kStandsPerStep = 5;
constexpr int kFadeLayerOrder = 30; // over everything, and no panel for the keys

// The yard, metres: the row of stands along +X at z = 0, the shed behind them.
constexpr float kPitDiameter = 20;
constexpr float kPitDepth = 0.3f;
constexpr float kDeckLength = 19;
constexpr float kRailGauge = 1.5f; // between the rails' centres
constexpr float kShedZ = -52;      // the shed's middle
constexpr float kShedDepth = 16;
constexpr float kShedHeight = 10;
constexpr float kLeadTrack = 30;       // the track from a turntable to the shed's wall
constexpr float kTurnedToViewer = 340; // the turntable's heading at which the engine faces the camera
// The camera's anchor before a train (front-left, above the cab) and where it looks.
const Vector3 kAnchor{-6, 3.5f, 14};
const Vector3 kEngineTarget{0, 2.2f, 0};

// Interface, reference pixels.
const Vector2 kTopLeft{0, 1};
const Vector2 kTopRight{1, 1};
const Vector2 kLeft{0, 0.5f};
const Vector2 kRight{1, 0.5f};
const Vector2 kBottom{0.5f, 0};
const Vector2 kCentre{0.5f, 0.5f};
const Color kOnDark{1, 1, 1, 1};
const Color kGold{1.0f, 0.88f, 0.40f, 1};
constexpr float kFadeSeconds = 0.35f;     // the labels and buttons fading out or in
constexpr float kBlackoutSeconds = 0.55f; // the black fading away or back

float StandX(int index) {
    return TrainSelectionSceneBuilder::kStandSpacing * static_cast<float>(index);
}

float RowMiddleX() {
    return StandX(TrainCatalogue::kTrainCount - 1) * 0.5f;
}

// A box or cylinder part of the yard.
GameObject& Part(GameObject& parent, const std::string& name, const Vector3& at, Mesh::Kind kind, const Vector3& size,
                 std::shared_ptr<Material> material, const SceneLook::Kit& look) {
    return ModelParts::Add(parent, name, at, look.meshes->Get(name, kind, size), std::move(material));
}

// Two rails of `length` along Z, their middle at `middle`, standing on `y`.
void Rails(GameObject& parent, float y, float middle, float length, const SceneLook::Kit& look) {
    for (const float side : {-kRailGauge * 0.5f, kRailGauge * 0.5f}) {
        ModelParts::Add(parent, "Rail", {side, y + 0.08f, middle},
                        look.meshes->Get("Rail" + std::to_string(length), Mesh::Kind::Box, {0.1f, 0.16f, length}),
                        look.palette->railSteel);
    }
}

// ---------------------------------------------------------------- the yard

void BuildYard(Scene& scene, const SceneLook::Kit& look) {
    GameObject& yard = scene.CreateObject("Yard");
    const float middle = RowMiddleX();
    const float width = StandX(TrainCatalogue::kTrainCount - 1) + 200;
    Part(yard, "Ground", {middle, -0.1f, -20}, Mesh::Kind::Box, {width, 0.2f, 260}, look.palette->ground, look);
    // The engine shed: a long brick wall with a roof overhanging the yard.
    const float shedWidth = StandX(TrainCatalogue::kTrainCount - 1) + TrainSelectionSceneBuilder::kStandSpacing * 2;
    Part(yard, "ShedWall", {middle, kShedHeight * 0.5f, kShedZ}, Mesh::Kind::Box, {shedWidth, kShedHeight, kShedDepth},
         look.palette->pier, look);
    Part(yard, "ShedRoof", {middle, kShedHeight + 0.4f, kShedZ + 1.5f}, Mesh::Kind::Box,
         {shedWidth + 2, 0.8f, kShedDepth + 3}, look.palette->canopy, look);
}

// ---------------------------------------------------------------- the stands

SelectionTrainScript& BuildStand(Scene& scene, int index, const SceneLook::Kit& look) {
    const TrainTemplate& train = TrainCatalogue::At(index);
    GameObject& stand = scene.CreateObject("Stand" + std::to_string(index + 1));
    stand.transform().SetPosition({StandX(index), 0, 0});
    Part(stand, "Pit", {0, kPitDepth * 0.5f, 0}, Mesh::Kind::Cylinder, {kPitDiameter, kPitDepth, kPitDiameter},
         look.palette->concrete, look);
    // The lead from the turntable to the shed.
    const float leadMiddle = -kPitDiameter * 0.5f - kLeadTrack * 0.5f;
    Part(stand, "Lead", {0, 0.1f, leadMiddle}, Mesh::Kind::Box, {3.2f, 0.2f, kLeadTrack}, look.palette->ballast, look);
    Rails(stand, 0.2f, leadMiddle, kLeadTrack, look);
    // The turntable's deck with its rails and the engine on them.
    GameObject& deck = scene.CreateObject("Turntable");
    deck.transform().SetParent(&stand.transform(), false);
    deck.transform().SetLocalPosition({0, kPitDepth, 0});
    deck.transform().SetLocalEulerAngles({0, kTurnedToViewer, 0});
    Part(deck, "Deck", {0, 0.15f, 0}, Mesh::Kind::Box, {3.4f, 0.3f, kDeckLength}, look.palette->girder, look);
    Rails(deck, 0.3f, 0, kDeckLength, look);
    GameObject& onRails = scene.CreateObject("Train");
    onRails.transform().SetParent(&deck.transform(), false);
    onRails.transform().SetLocalPosition({0, 0.46f, 0});
    TrainShowcaseModel::Build(onRails, train, look);
    CenterBaseRotation& spin = deck.AddComponent<CenterBaseRotation>();
    spin.SetEnabled(false);

    GameObject& anchor = scene.CreateObject("FrontViewCameraPos");
    anchor.transform().SetParent(&stand.transform(), false);
    anchor.transform().SetLocalPosition(kAnchor);
    GameObject& engineTarget = scene.CreateObject("EngineTarget");
    engineTarget.transform().SetParent(&stand.transform(), false);
    engineTarget.transform().SetLocalPosition(kEngineTarget);

    SelectionTrainScript& script = stand.AddComponent<SelectionTrainScript>();
    script.mi_TrainId = index + 1;
    script.mf_AngleForTrain = kTurnedToViewer;
    script.TrainFrontViewCameraPos = anchor.SelfRef();
    script.TrainEngineTarget = engineTarget.SelfRef();
    script._Turntable = spin.SelfRefAs<CenterBaseRotation>();
    script._startPos = kAnchor;
    return script;
}

// ---------------------------------------------------------------- the interface

using Elements = InterfaceElements;

// Fades with the screen's labels and buttons when a browse step hides and shows them.
void FadesWithBrowsing(GameObject& object, bool isText, const Color& color) {
    MoveUIBase& fade = object.AddComponent<MoveUIBase>();
    fade.alphaFade = true;
    fade.IsText = isText;
    fade._textColor = color;
    fade.time = kFadeSeconds;
}

Image& ButtonPicture(GameObject& parent, std::string name, Vector2 anchor, Vector2 offset, Vector2 size,
                     const char* sprite, const std::string& caption) {
    Image& image = Elements::PictureElement(parent, std::move(name), anchor, offset, size, sprite);
    image.gameObject().AddComponent<Button>();
    if (!caption.empty()) {
        Elements::Label(image.gameObject(), "Label", kCentre, {0, 3}, size, 28, kOnDark, TextAlignment::MiddleCenter,
                        caption);
    }
    return image;
}

void BuildInterface(Scene& scene, TrainSelectionHandler& screen) {
    GameObject& layer = scene.CreateObject("TrainSelectionUI");
    // At a panel's order, so that the keys move the focus over its buttons and Return presses.
    layer.AddComponent<Canvas>().SetSortOrder(GameplayInterfaceBuilder::kPanelLayerOrder);
    screen._TrainSelectionUI = layer.AddComponent<ButtonAnims>().SelfRefAs<ButtonAnims>();
    screen._trainselectionpage = layer.SelfRef();

    // The way on first, so that the keys' first press rings it: Play for an owned train, else Buy.
    // Play and Buy change places when the buttons are refreshed, so they do not fade.
    Image& play = ButtonPicture(layer, "Play", kBottom, {0, 56}, {240, 72}, "ButtonGreen", "Play");
    screen._gPlayButton = play.SelfRefAs<Image>();
    Image& buy = ButtonPicture(layer, "Buy", kBottom, {0, 56}, {240, 72}, "ButtonOrange", "");
    screen._gBuyButton = buy.SelfRefAs<Image>();
    // Neither shows until the screen has looked at the train it opens on.
    play.gameObject().SetActive(false);
    buy.gameObject().SetActive(false);
    Text& buyText = Elements::Label(buy.gameObject(), "BuyText", kCentre, {-56, 3}, {100, 60}, 30, kOnDark,
                                    TextAlignment::MiddleCenter, "Buy");
    screen._gBuyText = buyText.SelfRefAs<Text>();
    Image& tag = Elements::PictureElement(buy.gameObject(), "PriceTag", kCentre, {52, 0}, {128, 48}, "ReadoutPill");
    tag.SetRaycastTarget(false);
    screen._gPriceTag = tag.SelfRefAs<Image>();
    Text& cost = Elements::Label(tag.gameObject(), "TrainCost", kCentre, {0, 0}, {124, 44}, 24, kGold,
                                 TextAlignment::MiddleCenter);
    screen._tTrainCost = cost.SelfRefAs<Text>();

    Image& prev = ButtonPicture(layer, "Prev", kLeft, {72, 0}, {96, 96}, "ButtonBlue", "<");
    screen._PrevButton = prev.SelfRefAs<Image>();
    Image& next = ButtonPicture(layer, "Next", kRight, {-72, 0}, {96, 96}, "ButtonBlue", ">");
    screen._NextButton = next.SelfRefAs<Image>();
    for (Image* browse : {&prev, &next}) {
        FadesWithBrowsing(browse->gameObject(), false, browse->color());
        Transform* caption = browse->transform().Find("Label");
        FadesWithBrowsing(caption->gameObject(), true, kOnDark);
    }

    // Coins and stars, with the free-coins offer under them; always shown.
    const auto counter = [&layer](const std::string& what, const char* icon, float y) {
        Elements::PictureElement(layer, what + "Pill", kTopRight, {-150, y}, {260, 56}, "ReadoutPill")
            .SetRaycastTarget(false);
        Elements::PictureElement(layer, what + "Icon", kTopRight, {-250, y}, {40, 40}, icon).SetRaycastTarget(false);
        return Elements::Label(layer, what + "Count", kTopRight, {-130, y}, {180, 48}, 28, kOnDark,
                               TextAlignment::MiddleLeft)
            .SelfRefAs<Text>();
    };
    screen._tAvaliableCoinCount = counter("Coin", "Coin", -44);
    screen._tAvaliableStarCount = counter("Star", "Star", -108);
    Image& freeCash =
        ButtonPicture(layer, "freeCash", kTopRight, {-150, -180}, {260, 64}, "ButtonOrange", "Free coins");
    screen.freeCash_btn = freeCash.gameObject().SelfRef();

    ButtonPicture(layer, "Back", kTopLeft, {90, -48}, {150, 64}, "ButtonGrey", "Back");

    // The train's card under Back.
    Image& card = Elements::PictureElement(layer, "TrainCard", kTopLeft, {200, -200}, {360, 200}, "ReadoutPill");
    card.SetRaycastTarget(false);
    FadesWithBrowsing(card.gameObject(), false, card.color());
    const auto line = [&](const char* name, float y, int size, const Color& color) {
        Text& text =
            Elements::Label(layer, name, kTopLeft, {200, y}, {330, 40}, size, color, TextAlignment::MiddleLeft);
        FadesWithBrowsing(text.gameObject(), true, color);
        return text.SelfRefAs<Text>();
    };
    screen.Train_name_txt = line("TrainName", -130, 32, kGold);
    screen.Train_pType_txt = line("PowerType", -180, 24, kOnDark);
    screen.Train_Guage_txt = line("Gauge", -220, 24, kOnDark);
    screen.Train_pOut_txt = line("PowerOutput", -260, 24, kOnDark);
}

ButtonAnims& BuildFade(Scene& scene) {
    GameObject& layer = scene.CreateObject("FadeCanvas");
    layer.AddComponent<Canvas>().SetSortOrder(kFadeLayerOrder);
    ButtonAnims& anims = layer.AddComponent<ButtonAnims>();
    RectTransform& rect = Elements::Element(layer, "Fade", {0, 0}, {0, 0}, {0, 0});
    rect.SetAnchors({0, 0}, {1, 1}); // the whole screen
    GameObject& black = rect.gameObject();
    Image& image = black.AddComponent<Image>();
    image.SetColor({0, 0, 0, 1});
    image.SetRaycastTarget(false);
    // Shown: the black fades away (to all but nothing, as an opacity of 0 reads as 1); hidden:
    // it comes back.
    MoveUIBase& fade = black.AddComponent<MoveUIBase>();
    fade.alphaFade = true;
    fade.alphaVal = 0.001f;
    fade.time = kBlackoutSeconds;
    fade.effectType = EaseType::EaseOutQuad;
    return anims;
}

// What the first step makes and the stand steps fill in.
struct Contents {
    Ref<TrainSelectionHandler> screen;
};

} // namespace

std::vector<SceneBuildStep> TrainSelectionSceneBuilder::Steps() {
    auto contents = std::make_shared<Contents>();
    std::vector<SceneBuildStep> steps;
    steps.push_back([contents](Scene& scene) {
        SceneLook::MakeSun(scene, LevelTheme::Desert);
        const SceneLook::Kit* look = SceneLook::Find(scene);
        BuildYard(scene, *look);

        // The fade's animator collects its picture when it starts, before the camera plays it.
        ButtonAnims& fade = BuildFade(scene);
        GameObject& overview = scene.CreateObject("StaticCameraPos");
        overview.transform().SetPosition({RowMiddleX(), 40, 90});
        GameObject& camera = scene.CreateObject("MainCamera");
        camera.transform().SetPosition(overview.transform().position());
        camera.transform().SetEulerAngles({20, 180, 0});
        camera.AddComponent<Camera>();
        TrainSelectionCamera& follow = camera.AddComponent<TrainSelectionCamera>();
        follow._StaticPos = overview.SelfRef();
        follow._FadeAnimation = fade.SelfRefAs<ButtonAnims>();

        scene.CreateObject("SoundManager").AddComponent<SoundController>();
        // "freeCash" asks the advertising controller for a rewarded advert.
        AdvertsBuilder::BuildManager(scene);
        scene.CreateObject("KeyboardControls").AddComponent<KeyboardControls>();
        GameObject& handlerObject = scene.CreateObject("TrainSelectionHandler");
        TrainSelectionHandler& screen = handlerObject.AddComponent<TrainSelectionHandler>();
        screen._cameraScr = follow.SelfRefAs<TrainSelectionCamera>();
        BuildInterface(scene, screen);
        contents->screen = screen.SelfRefAs<TrainSelectionHandler>();
    });
    for (int first = 0; first < TrainCatalogue::kTrainCount; first += kStandsPerStep) {
        steps.push_back([contents, first](Scene& scene) {
            const SceneLook::Kit* look = SceneLook::Find(scene);
            for (int index = first; index < first + kStandsPerStep && index < TrainCatalogue::kTrainCount; ++index) {
                SelectionTrainScript& stand = BuildStand(scene, index, *look);
                if (TrainSelectionHandler* screen = contents->screen.Get()) {
                    screen->_selectionTrainScrs.push_back(stand.SelfRefAs<SelectionTrainScript>());
                }
            }
        });
    }
    return steps;
}

void TrainSelectionSceneBuilder::Register() {
    SceneRegistry::Register(kSceneName, kBuildIndex, Steps());
}

} // namespace cr
