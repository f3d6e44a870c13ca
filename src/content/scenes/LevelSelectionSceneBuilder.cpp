/*
 * Builds the level selection scene: a row of solid level buttons in the world, with a scrolling
 * orthographic camera before it and interface layers on top. The small helpers make one object
 * each (a painted mesh, a label, a picture, a button, a layer, a card), and the Build functions
 * put them together and store references to the results in the LevelSelectionHandler. That handler
 * is the state they share, and its object stays inactive until every builder has run, so it wakes
 * with its references filled in. Level figures and theme pictures come from the catalogue, which
 * the build step keeps alive. The fade layer has to be made before the camera, whose scroller
 * holds a reference to it.
 */
#include "content/scenes/LevelSelectionSceneBuilder.h"

#include "content/input/KeyboardControls.h"
#include "content/look/TextureArt.h"
#include "content/scenes/GameplayInterfaceBuilder.h"
#include "content/scenes/GameplayScenes.h"
#include "content/scenes/InterfaceElements.h"
#include "frontend/LevelSelectionCamera.h"
#include "frontend/LevelSelectionHandler.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderEnvironment.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/ButtonAnims.h"
#include "services/MoveUIBase.h"
#include "services/SoundController.h"
#include "state/GlobalVariables.h"
#include "state/LevelDetailsInLevelSelection.h"

#include <string>

namespace cr {
namespace {

// ---- The strip, in world metres: the buttons stand in a row along +x facing the camera (-z) ----
constexpr float kStripY = 1;                // the height of the buttons' centres; the handle eases to it
constexpr float kButtonSize = 1.6f;         // a button's face, square
constexpr float kCameraZ = -10;             // the camera looks along +z at the strip from here
constexpr float kEdgeRoom = 6;              // the first and last buttons stop this far in from the view's centre
const Vector3 kStarOffset{0, 0.5f, -0.15f}; // the middle star, from the button's centre
constexpr float kStarSpacing = 0.45f;

// Each call makes a new material, so objects that should look alike must be handed the same
// pointer, as the stars are. Shadows and fog are off because the strip is a flat menu, not
// scenery. With no texture given, the colour alone paints the mesh.
std::shared_ptr<Material> Paint(const std::string& name, const Color& color, const std::string& texture = "") {
    auto material = std::make_shared<Material>();
    material->name = name;
    material->color = color;
    material->mainTexture = texture;
    material->castsShadows = false;
    material->inFog = false;
    return material;
}

// The position is a world one even when there is a parent: callers pass a child the button's own
// place plus an offset. The size goes into the mesh, not into a scale on the transform, so a child
// is not stretched by its parent's size. The mesh is made per object, while the material may be
// shared.
GameObject& Shape(Scene& scene, std::string name, Transform* parent, const Vector3& position, const Vector3& size,
                  std::shared_ptr<Material> material, Mesh::Kind kind = Mesh::Kind::Box) {
    GameObject& object = scene.CreateObject(std::move(name));
    if (parent) {
        object.transform().SetParent(parent);
    }
    object.transform().SetPosition(position);
    auto mesh = std::make_shared<Mesh>();
    mesh->name = object.name();
    mesh->kind = kind;
    mesh->size = size;
    object.AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
    return object;
}

// Levels count from 1, so level 1 stands at x = 0 and level 6 at five spacings. The lock markers,
// the selection marker and the camera's right limit all use this, which keeps them in line with
// the buttons if the spacing changes.
float ButtonX(int level) {
    return static_cast<float>(level - 1) * LevelSelectionSceneBuilder::kButtonSpacing;
}

// ---- The interface, in reference pixels ----
const Vector2 kTopLeft{0, 1};
// Anchors are fractions of the parent, with (0, 0) at the bottom left and (1, 1) at the top right.
// Offsets are added from there, so anything hung from the top has a negative y.
const Vector2 kTopRight{1, 1};
const Vector2 kTop{0.5f, 1};
const Vector2 kCentre{0.5f, 0.5f};
const Vector2 kRight{1, 0.5f};
const Vector2 kBottom{0.5f, 0};
const Color kInk{0.12f, 0.16f, 0.28f, 1};
const Color kOnDark{1, 1, 1, 1};
const Vector2 kButton{220, 64};

RectTransform& Element(GameObject& parent, std::string name, Vector2 anchor, Vector2 offset, Vector2 size) {
    return InterfaceElements::Element(parent, std::move(name), anchor, offset, size);
}

// With no words given, the text stays empty and its tracing is left alone; that form is for the
// readouts whose reference the page keeps. Labels take no presses, so a caption lying over a
// button does not block it.
Text& Label(GameObject& parent, std::string name, Vector2 anchor, Vector2 offset, Vector2 size, int fontSize,
            const Color& color, const std::string& words = "") {
    Text& text = Element(parent, std::move(name), anchor, offset, size).gameObject().AddComponent<Text>();
    text.SetFontSize(fontSize);
    text.SetAlignment(TextAlignment::MiddleCenter);
    text.SetColor(color);
    text.SetRaycastTarget(false);
    if (!words.empty()) {
        text.SetTraced(false); // a fixed caption
        text.SetText(words);
    }
    return text;
}

// A null sprite leaves the image without a picture. The image still takes presses unless the
// caller turns that off, which PressButton relies on and the purely decorative pictures undo.
Image& Picture(GameObject& parent, std::string name, Vector2 anchor, Vector2 offset, Vector2 size, const char* sprite) {
    Image& image = Element(parent, std::move(name), anchor, offset, size).gameObject().AddComponent<Image>();
    if (sprite) {
        image.SetSprite(std::make_shared<const Sprite>(Sprite{sprite}));
    }
    return image;
}

// The picture is the surface that is pressed, and its label spans the whole of it, raised 3
// pixels. No listener is added here, so a button that needs a direct call must have one added by
// its caller, as "MoreGames" does.
GameObject& PressButton(GameObject& parent, std::string name, Vector2 anchor, Vector2 offset, const char* sprite,
                        const std::string& caption, Vector2 size = kButton) {
    GameObject& object = Picture(parent, std::move(name), anchor, offset, size, sprite).gameObject();
    object.AddComponent<Button>();
    Label(object, "Label", kCentre, {0, 3}, size, 28, kOnDark, caption);
    return object;
}

// A layer with its animator; panels (the focus ring works them by keyboard) sit at the panel
// order of the gameplay panels, the page overlay under them.
ButtonAnims& Layer(Scene& scene, std::string name, int sortOrder) {
    // The canvas starts disabled, so a new layer shows nothing until something enables it.
    // BuildFade is the one caller here that does so at once.
    GameObject& object = scene.CreateObject(std::move(name));
    Canvas& canvas = object.AddComponent<Canvas>();
    canvas.SetSortOrder(sortOrder);
    canvas.SetEnabled(false);
    return object.AddComponent<ButtonAnims>();
}

// A panel's card, growing in as the panel opens.
GameObject& Card(ButtonAnims& layer, Vector2 anchor, Vector2 offset, Vector2 size, const std::string& title) {
    // The heading is 80 pixels narrower than the card, 40 a side: a card 720 wide gets a heading
    // of 640. An empty title leaves the heading blank.
    GameObject& card = Picture(layer.gameObject(), "Frame", anchor, offset, size, "PanelFrame").gameObject();
    MoveUIBase& entry = card.AddComponent<MoveUIBase>();
    entry.popup = true;
    entry._val = 0.5f;
    entry.time = 0.3f;
    entry.effectType = EaseType::EaseOutBack;
    Label(card, "Heading", kTop, {0, -54}, {size.x - 80, 60}, 36, kOnDark, title);
    return card;
}

// Fills two lists on the page that run in step: entry level - 1 of _LevelsButton and of
// _ThemeTextures belong to the same level. Every pass of the level loop must therefore add exactly
// one entry to each.
void BuildStrip(Scene& scene, const std::shared_ptr<const LevelCatalogue>& catalogue, LevelSelectionHandler& page) {
    // Inactive while it is made, so that each button's details wake with their figures set.
    GameObject& strip = scene.CreateObject("AllLevels");
    strip.SetActive(false);
    page.AllLevels_obj = strip.SelfRef();
    // Index 0 is the open face and index 1 the closed one. Every button is made with the closed
    // face.
    page._sprites = {Paint("LevelOpen", {0.30f, 0.62f, 0.95f, 1}), Paint("LevelClosed", {0.45f, 0.47f, 0.52f, 1})};
    const auto starFace = Paint("LevelStar", {1.0f, 0.82f, 0.20f, 1});
    starFace->emissive = true;
    starFace->emissionColor = {0.5f, 0.4f, 0.1f, 1};
    for (int level = 1; level <= GlobalVariables::iTotalLevels; ++level) {
        const Vector3 at{ButtonX(level), kStripY, 0};
        GameObject& button = Shape(scene, "Level" + std::to_string(level), &strip.transform(), at,
                                   {kButtonSize, kButtonSize, 0.2f}, page._sprites[1]);
        button.AddComponent<BoxCollider>(Vector3(kButtonSize, kButtonSize, 0.2f));
        // The first three children are the stars, switched on by the stars earned.
        for (int s = 0; s < 3; ++s) {
            // The middle star (s = 1) sits on the offset itself and the others 0.45 m to either
            // side. The button's front is at z = -0.1 and a star, 0.05 deep around z = -0.15, ends
            // at -0.125, so it stands just clear of the face.
            const Vector3 starAt = at + kStarOffset + Vector3(kStarSpacing * static_cast<float>(s - 1), 0, 0);
            Shape(scene, "Star" + std::to_string(s + 1), &button.transform(), starAt, {0.34f, 0.34f, 0.05f}, starFace)
                .GetComponent<MeshRenderer>()
                ->SetEnabled(false);
        }
        // The number, on a plate turned to face the camera.
        const std::string number = TextureArt::RegisterNameBoard(std::to_string(level), 1.4f);
        // Made after the stars, since a child added before them would shift the first three
        // places. Its z of -0.12 puts it just in front of the button's face at -0.1. Each plate
        // needs its own material because the number is in the texture.
        GameObject& plate = Shape(scene, "Number", &button.transform(), at + Vector3(0, -0.18f, -0.12f),
                                  {1.0f, 1, 0.7f}, Paint("LevelNumber", {1, 1, 1, 1}, number), Mesh::Kind::Plane);
        plate.transform().SetEulerAngles({-90, 0, 0});
        // The figures of the details panel, from the level's own file (only those fields are read
        // here; the whole file is checked when the level is started).
        LevelDetailsInLevelSelection& details = button.AddComponent<LevelDetailsInLevelSelection>();
        // A level whose summary cannot be found still gets its button; only its details keep their
        // default figures.
        if (const std::optional<LevelSummary> summary = catalogue->FindSummary(level)) {
            details.mi_StopsCount = summary->figures.stops;
            details.mi_TimerCountinSec = summary->figures.totalSeconds;
            details.mi_XPTotal = summary->figures.maximumXP;
            page._ThemeTextures.push_back(
                std::make_shared<const Sprite>(Sprite{TextureArt::ThemeDetailsPictureOf(summary->theme)}));
        } else {
            std::string why;
            GameplayScenes::SceneForLevel(*catalogue, level, why); // reads the file to say why
            Log::Error("LevelSelection", why);
            // The null entry holds this level's place; without it every later level would show its
            // neighbour's picture.
            page._ThemeTextures.push_back(nullptr);
        }
        page._LevelsButton.push_back(button.SelfRef());
    }
    // The lock markers stand before the first button of each closed group.
    const auto lockFace = Paint("GroupLock", {0.85f, 0.25f, 0.20f, 1});
    // Marker i goes to group i, so this array must follow the order of kLevelGroups and have an
    // entry for each group there: the loop below is bounded by the groups, not by this array.
    Ref<GameObject>* markers[] = {&page._UnlockLevel6,  &page._UnlockLevel11, &page._UnlockLevel16,
                                  &page._UnlockLevel21, &page._UnlockLevel26, &page._UnlockLevel31,
                                  &page._UnlockLevel36, &page._UnlockLevel41, &page._UnlockLevel46};
    for (std::size_t i = 0; i < GlobalVariables::kLevelGroups.size(); ++i) {
        const int first = GlobalVariables::kLevelGroups[i].firstLevel;
        GameObject& lock = Shape(scene, "Unlock" + std::to_string(first), &strip.transform(),
                                 {ButtonX(first), kStripY - 0.1f, -0.4f}, {1.1f, 0.9f, 0.2f}, lockFace);
        // The lock's front is at z = -0.5 and the button's at -0.1, so a ray from the camera meets
        // the lock first where the two overlap. The shackle has no collider and is only for show.
        lock.AddComponent<BoxCollider>(Vector3(1.1f, 0.9f, 0.2f));
        Shape(scene, "Shackle", &lock.transform(), {ButtonX(first), kStripY + 0.5f, -0.4f}, {0.6f, 0.5f, 0.12f},
              lockFace);
        *markers[i] = lock.SelfRef();
    }
    // Deep enough to stand out of the button face it is placed against.
    GameObject& marker = Shape(scene, "SelectedLevelMarker", &strip.transform(), {ButtonX(1), kStripY - 0.7f, 0},
                               {1.8f, 0.16f, 0.4f}, Paint("Marker", {1.0f, 0.85f, 0.1f, 1}));
    // The marker starts under level 1, at y = 0.3, below the button's lower edge at 0.2 plus a
    // little overlap.
    page._AnimationObj = marker.SelfRef();
    strip.SetActive(true);
}

// The view's centre may travel from 6 m right of the first button to 6 m left of the last, so the
// strip has to be longer than 12 m for the left limit to lie below the right one. The drag handle
// and the camera start together at the left limit.
void BuildCamera(Scene& scene, LevelSelectionHandler& page, ButtonAnims& fade) {
    const float left = kEdgeRoom;
    const float right = ButtonX(GlobalVariables::iTotalLevels) - kEdgeRoom;
    GameObject& handle = scene.CreateObject("DragHandle");
    handle.transform().SetPosition({left, kStripY, kCameraZ});
    GameObject& eye = scene.CreateObject("MainCamera");
    eye.transform().SetPosition({left, kStripY, kCameraZ});
    Camera& camera = eye.AddComponent<Camera>();
    camera.orthographic = true;
    // The same figure as the scroller's newFieldOfView below; change both together so that the
    // page opens at its own view.
    camera.orthographicSize = 5;
    camera.nearClipPlane = 0.1f;
    camera.farClipPlane = 60;
    camera.backgroundColor = {0.16f, 0.22f, 0.36f, 1};
    LevelSelectionCamera& scroller = eye.AddComponent<LevelSelectionCamera>();
    scroller.dragObj = handle.SelfRef();
    scroller.LeftLimit = left;
    scroller.RightLimit = right;
    scroller.newFieldOfView = 5; // the page's view; a level's details zoom to 4
    scroller._FadeAnimation = fade.SelfRefAs<ButtonAnims>();
    page._cameraScr = scroller.SelfRefAs<LevelSelectionCamera>();

    RenderEnvironment& air = scene.CreateObject("Air").AddComponent<RenderEnvironment>();
    // Sky, horizon and fog all take the camera's background colour, so no horizon line shows
    // behind the strip.
    air.skyColor = air.horizonColor = air.fogColor = camera.backgroundColor;
    air.ambientColor = {0.55f, 0.55f, 0.6f, 1};
    // Fog begins at 500, far beyond the camera's far plane at 60, so it never tints what is drawn.
    air.fogStart = 500;
    air.fogEnd = 1000;
    GameObject& sun = scene.CreateObject("Sun");
    sun.AddComponent<Light>(Light::Kind::Directional).intensity = 0.7f;
    sun.transform().SetEulerAngles({20, 10, 0});
}

// The star and coin counts are made blank and only their references are kept, for the page to
// write to.
void BuildPage(Scene& scene, LevelSelectionHandler& page) {
    ButtonAnims& overlay = Layer(scene, "LevelPageUI", GameplayInterfaceBuilder::kPlayLayerOrder);
    GameObject& root = overlay.gameObject();
    PressButton(root, "Back", kTopLeft, {126, -52}, "ButtonGrey", "Back", {200, 64});
    // The click router passes on no "MoreGames" press: the button calls the page itself.
    PressButton(root, "MoreGames", kTopRight, {-126, -52}, "ButtonOrange", "More Games", {200, 64})
        .GetComponent<Button>()
        ->onClick.AddListener([self = page.SelfRefAs<LevelSelectionHandler>()] {
            // The listener holds a reference, not a raw pointer, and checks it at each press, so a
            // press after the page object has gone does nothing.
            if (LevelSelectionHandler* live = self.Get()) {
                live->OnButtonClick("MoreGames");
            }
        });
    // The pill spans x from -205 to -15 and the coins pill mirrors it from 15 to 205, leaving 30
    // pixels between them. Each icon sits at its pill's left end with the count beside it.
    Picture(root, "StarsPill", kTop, {-110, -52}, {190, 64}, "ReadoutPill").SetRaycastTarget(false);
    Picture(root, "StarIcon", kTop, {-175, -52}, {44, 44}, "Star").SetRaycastTarget(false);
    page._StarsCount = Label(root, "StarsCount", kTop, {-95, -52}, {120, 48}, 30, kOnDark).SelfRefAs<Text>();
    Picture(root, "CoinsPill", kTop, {110, -52}, {190, 64}, "ReadoutPill").SetRaycastTarget(false);
    Picture(root, "CoinIcon", kTop, {45, -52}, {44, 44}, "Coin").SetRaycastTarget(false);
    page._CoinsText = Label(root, "CoinsText", kTop, {125, -52}, {120, 48}, 30, kOnDark).SelfRefAs<Text>();
    page._LevelPageUI = overlay.SelfRefAs<ButtonAnims>();
}

void BuildDetails(Scene& scene, LevelSelectionHandler& page) {
    // On the right half: the camera puts the chosen button left of the middle.
    ButtonAnims& panel = Layer(scene, "LevelDetailsPopUp", GameplayInterfaceBuilder::kPanelLayerOrder);
    GameObject& card = Card(panel, kRight, {-300, 0}, {520, 600}, "");
    // Stands where the card's heading is, which is why Card is given an empty title here: the
    // level number serves as the heading.
    page._LevelNo = Label(card, "LevelNo", kTop, {0, -54}, {440, 60}, 38, kOnDark).SelfRefAs<Text>();
    // Made without a sprite because the picture depends on the level chosen; the candidates are in
    // _ThemeTextures.
    page._ThemeSelected = Picture(card, "ThemeSelected", kTop, {0, -190}, {400, 180}, nullptr).SelfRefAs<Image>();
    page._ThemeSelected.Get()->SetRaycastTarget(false);
    Label(card, "StopsCaption", kCentre, {-110, -30}, {200, 40}, 26, kInk, "Stops");
    page._StopsText = Label(card, "StopsText", kCentre, {110, -30}, {200, 40}, 28, kInk).SelfRefAs<Text>();
    Label(card, "TimeCaption", kCentre, {-110, -75}, {200, 40}, 26, kInk, "Time");
    page._TimerText = Label(card, "TimerText", kCentre, {110, -75}, {200, 40}, 28, kInk).SelfRefAs<Text>();
    Label(card, "XPCaption", kCentre, {0, -118}, {440, 34}, 22, kInk, "XP for 1, 2 and 3 stars");
    // The three columns are centred at -140, 0 and 140; each is 130 wide, so 10 pixels separate
    // them.
    Ref<Text>* xp[] = {&page._XP1, &page._XP2, &page._XP3};
    for (int i = 0; i < 3; ++i) {
        *xp[i] = Label(card, "XP" + std::to_string(i + 1), kCentre, {-140.0f + 140.0f * static_cast<float>(i), -155},
                       {130, 36}, 26, kInk)
                     .SelfRefAs<Text>();
    }
    // "Play" first: the focus ring's first press lands on it.
    PressButton(card, "Play", kBottom, {110, 60}, "ButtonGreen", "Play", {200, 64});
    PressButton(card, "Close", kBottom, {-110, 60}, "ButtonGrey", "Close", {200, 64});
    page._LevelDetailsPopUp = panel.SelfRefAs<ButtonAnims>();
}

// One panel serves every level group, so the two price texts are left blank and only the captions
// are fixed. Stars are on the left and coins on the right, each price under its icon. The three
// buttons are 200 wide and 225 apart, which leaves gaps of 25.
void BuildGroupPanel(Scene& scene, LevelSelectionHandler& page) {
    ButtonAnims& panel = Layer(scene, "UnlockUsingStarsPopUp", GameplayInterfaceBuilder::kPanelLayerOrder);
    GameObject& card = Card(panel, kCentre, {0, 0}, {720, 440}, "Open the next five levels");
    Picture(card, "StarIcon", kCentre, {-170, 70}, {56, 56}, "Star").SetRaycastTarget(false);
    page._StarReqText = Label(card, "StarReqText", kCentre, {-170, -10}, {300, 90}, 28, kInk).SelfRefAs<Text>();
    Picture(card, "CoinIcon", kCentre, {170, 70}, {56, 56}, "Coin").SetRaycastTarget(false);
    page._CoinReqText = Label(card, "CoinReqText", kCentre, {170, -10}, {300, 90}, 28, kInk).SelfRefAs<Text>();
    PressButton(card, "UnlockUsingStars", kBottom, {-225, 60}, "ButtonGreen", "Use Stars", {200, 64});
    PressButton(card, "UnlockUsingCoins", kBottom, {0, 60}, "ButtonOrange", "Pay Coins", {200, 64});
    PressButton(card, "Cancel_star", kBottom, {225, 60}, "ButtonGrey", "Cancel", {200, 64});
    page._UnlockUsingStarsPopUp = panel.SelfRefAs<ButtonAnims>();
}

// The fade over everything: the veil clears as the page fades in and darkens as it leaves.
ButtonAnims& BuildFade(Scene& scene) {
    ButtonAnims& fade = Layer(scene, "FadeCanvas", 30);
    // Layer leaves its canvas disabled, but the veil must already cover the page when it first
    // appears.
    fade.gameObject().GetComponent<Canvas>()->SetEnabled(true);
    RectTransform& veil = Element(fade.gameObject(), "FadeVeil", {0, 0}, {0, 0}, {0, 0});
    // Anchors at opposite corners with a zero size delta stretch the veil over the whole canvas at
    // any screen size. The zero size passed to Element is only a starting value.
    veil.SetAnchors({0, 0}, {1, 1});
    veil.SetSizeDelta({0, 0});
    Image& black = veil.gameObject().AddComponent<Image>();
    black.SetColor({0, 0, 0, 1});
    // The veil covers the whole page even when clear, so it would take every press if it were a
    // raycast target.
    black.SetRaycastTarget(false);
    MoveUIBase& entry = veil.gameObject().AddComponent<MoveUIBase>();
    entry.alphaFade = true;
    entry.alphaVal = 0.001f; // clear (0 would mean opaque)
    entry.time = 0.6f;       // the exit darkens over this, longer than the 0.5 s before the scene goes
    return fade;
}

} // namespace

// Builds nothing itself: it returns the step that fills a scene when run. The step holds a share
// of the catalogue, and so does the mSceneOfLevel callback, so the catalogue outlives the caller's
// own pointer.
SceneBuildStep LevelSelectionSceneBuilder::Build(std::shared_ptr<const LevelCatalogue> catalogue) {
    return [catalogue](Scene& scene) {
        scene.CreateObject("SoundManager").AddComponent<SoundController>();
        scene.CreateObject("KeyboardControls").AddComponent<KeyboardControls>(); // keys work the panels
        // The handler's references are set before it wakes: its object starts inactive.
        GameObject& handlerObject = scene.CreateObject("LevelSelectionHandler");
        handlerObject.SetActive(false);
        LevelSelectionHandler& page = handlerObject.AddComponent<LevelSelectionHandler>();
        BuildStrip(scene, catalogue, page);
        // Gives the page the scene name for a level. When the level cannot be played the reason is
        // logged and an empty name is returned, so the caller must treat empty as no scene.
        page.mSceneOfLevel = [catalogue](std::int32_t level) {
            std::string why;
            const std::optional<std::string> scene = GameplayScenes::SceneForLevel(*catalogue, level, why);
            if (!scene) {
                Log::Error("LevelSelection", why);
            }
            return scene.value_or("");
        };
        BuildPage(scene, page);
        BuildDetails(scene, page);
        BuildGroupPanel(scene, page);
        ButtonAnims& fade = BuildFade(scene);
        BuildCamera(scene, page, fade);
        // Has to stay last: the handler wakes here, and the builders above have by now set its
        // lists, texts, panels and camera.
        handlerObject.SetActive(true);
    };
}

// Only enters the scene's name, build index and build step in the registry; the objects are made
// when the step is run.
void LevelSelectionSceneBuilder::Register(std::shared_ptr<const LevelCatalogue> catalogue) {
    SceneRegistry::Register(kSceneName, kBuildIndex, Build(std::move(catalogue)));
}

} // namespace cr
