#include "content/scenes/MenuSceneBuilder.h"

#include "cameras/SmoothFollowCs.h"
#include "content/input/KeyboardControls.h"
#include "content/level/LevelDefinition.h"
#include "content/look/SceneLook.h"
#include "content/look/Scenery.h"
#include "content/scenes/GameplayInterfaceBuilder.h"
#include "content/scenes/InterfaceElements.h"
#include "content/scenes/LevelBuild.h"
#include "content/scenes/LevelMeasures.h"
#include "content/scenes/MenuTrainSpawner.h"
#include "content/scenes/SettingsPanelBuilder.h"
#include "content/scenes/TrackDressing.h"
#include "frontend/MenuPageCamera.h"
#include "frontend/MenuPageHandler.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneRegistry.h"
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
#include "services/SettingsPanelHandler.h"
#include "services/SoundController.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace cr {
namespace {

const Vector2 kCentre{0.5f, 0.5f};
const Vector2 kTop{0.5f, 1};
const Vector2 kBottomLeft{0, 0};
const Vector2 kBottomRight{1, 0};
const Color kOnDark{1, 1, 1, 1};
const Color kInk{0.12f, 0.16f, 0.28f, 1};

// The pages sit with the gameplay panels, so the keyboard focus takes them; the exit question
// comes over the menu page, and the fade over everything (no panel: it takes no focus).
constexpr int kPageOrder = GameplayInterfaceBuilder::kPanelLayerOrder;
constexpr int kExitOrder = GameplayInterfaceBuilder::kPanelLayerOrder + 2;
constexpr int kFadeOrder = 30;
constexpr float kFadeSeconds = 0.6f; // longer than the 0.5 s before the menu leaves: it leaves dark

// The loop behind the menu: two straights joined by half circles, turning right.
constexpr float kLoopStraight = 120;            // metres
constexpr float kLoopRadius = 45;               // metres
const Vector3 kLoopStart{-kLoopRadius, 0, -60}; // heading +Z
constexpr float kTrainAlong = 40;               // metres from the loop's start to the engine
// The long view of the train once the flight ends: framing 5 (30 m up, 37.5 m behind).
constexpr std::int32_t kFollowFraming = 5;
constexpr float kFollowDistance = 37.5f;
constexpr float kFollowHeight = 30;
const Vector3 kFlightStart{80, 70, -160};

SpriteRef Picture(const char* name) {
    return std::make_shared<const Sprite>(Sprite{name});
}

// An element of `size` whose centre lies `offset` reference pixels from `anchor` of its parent.
RectTransform& Element(GameObject& parent, std::string name, Vector2 anchor, Vector2 offset, Vector2 size) {
    return InterfaceElements::Element(parent, std::move(name), anchor, offset, size);
}

Text& Words(GameObject& parent, std::string name, Vector2 anchor, Vector2 offset, Vector2 size, int fontSize,
            const std::string& words, const Color& color) {
    Text& text = Element(parent, std::move(name), anchor, offset, size).gameObject().AddComponent<Text>();
    text.SetFontSize(fontSize);
    text.SetAlignment(TextAlignment::MiddleCenter);
    text.SetColor(color);
    text.SetRaycastTarget(false);
    text.SetTraced(false);
    text.SetText(words);
    return text;
}

// A full-screen picture of one colour that takes no presses.
Image& Cover(GameObject& parent, std::string name, const Color& color) {
    RectTransform& rect = Element(parent, std::move(name), kCentre, {0, 0}, {0, 0});
    rect.SetAnchors({0, 0}, {1, 1});
    Image& image = rect.gameObject().AddComponent<Image>();
    image.SetColor(color);
    image.SetRaycastTarget(false);
    return image;
}

// A button whose picture takes the press, with its caption (when it has one) over it.
GameObject& ButtonOf(GameObject& parent, std::string name, Vector2 anchor, Vector2 offset, Vector2 size,
                     const char* sprite, const std::string& caption) {
    RectTransform& rect = Element(parent, std::move(name), anchor, offset, size);
    rect.gameObject().AddComponent<Image>().SetSprite(Picture(sprite));
    rect.gameObject().AddComponent<Button>();
    if (!caption.empty()) {
        Words(rect.gameObject(), "Label", kCentre, {0, 3}, size, 28, caption, kOnDark);
    }
    return rect.gameObject();
}

// "MoreGames" never passes the click router, so its button calls the menu itself.
void CallsMenuDirectly(GameObject& button) {
    const std::string name = button.name();
    button.GetComponent<Button>()->onClick.AddListener([name] {
        if (MenuPageHandler* menu = MenuPageHandler::Instance.Get()) {
            menu->OnButtonClick(name);
        }
    });
}

// An element's entry: it grows in from `from` of its size over `seconds` after `delay`.
void GrowsIn(GameObject& element, float from, float seconds, float delay) {
    MoveUIBase& entry = element.AddComponent<MoveUIBase>();
    entry.popup = true;
    entry._val = from;
    entry.time = seconds;
    entry.delay = delay;
    entry.effectType = EaseType::EaseOutBack;
}

// An element's entry: it waits `distance` reference pixels off its place (below it, above it when
// `fromAbove`) and slides home over `seconds` after `delay`.
void SlidesIn(GameObject& element, bool fromAbove, float distance, float seconds, float delay) {
    MoveUIBase& entry = element.AddComponent<MoveUIBase>();
    entry.yDir = true;
    entry.up = fromAbove;
    entry.addValue = static_cast<std::int32_t>(distance);
    entry.time = seconds;
    entry.delay = delay;
    entry.effectType = EaseType::EaseOutBack;
}

// A page: a hidden layer with its animator.
GameObject& Page(Scene& scene, std::string name, int order) {
    GameObject& layer = scene.CreateObject(std::move(name));
    Canvas& canvas = layer.AddComponent<Canvas>();
    canvas.SetSortOrder(order);
    canvas.SetEnabled(false);
    layer.AddComponent<ButtonAnims>();
    return layer;
}

GameObject& Card(GameObject& layer, std::string name, const std::string& title, Vector2 size) {
    GameObject& card = Element(layer, std::move(name), kCentre, {0, 0}, size).gameObject();
    card.AddComponent<Image>().SetSprite(Picture("PanelFrame"));
    GrowsIn(card, 0.5f, 0.3f, 0);
    Words(card, "Heading", kTop, {0, -54}, {size.x - 80, 60}, 40, title, kOnDark);
    return card;
}

void BuildMenuPage(Scene& scene, MenuPageHandler& menu) {
    GameObject& page = Page(scene, "MenuPage", kPageOrder);
    menu._MenuPage = page.GetComponent<ButtonAnims>()->SelfRefAs<ButtonAnims>();
    // "Play" first: the focus starts there.
    // Everything waits off the screen until the flight ends, then slides in.
    SlidesIn(ButtonOf(page, "Play", kCentre, {0, -170}, {300, 96}, "ButtonGreen", "Play"), false, 600, 0.5f, 0.2f);
    Text& title = Words(page, "GameTitle", kTop, {0, -110}, {900, 120}, 84, "Cab Ride", kOnDark);
    SlidesIn(title.gameObject(), true, 300, 0.5f, 0);
    SlidesIn(ButtonOf(page, "Settings", kBottomLeft, {70, 70}, {90, 90}, "SettingsButton", ""), false, 200, 0.4f, 0.3f);
    const char* const row[][2] = {{"SignIn", "Sign in"},
                                  {"Leaderboard", "Scores"},
                                  {"Achievement", "Awards"},
                                  {"share_btn", "Share"},
                                  {"MoreGames", "More"}};
    float x = -70 - 4 * 150;
    for (const auto& entry : row) {
        GameObject& button = ButtonOf(page, entry[0], kBottomRight, {x, 60}, {140, 64}, "ButtonBlue", entry[1]);
        SlidesIn(button, false, 200, 0.4f, 0.35f);
        if (std::string(entry[0]) == "SignIn") {
            menu._GPGSSignInBtn = button.GetComponent<Image>()->SelfRefAs<Image>();
        }
        if (std::string(entry[0]) == "MoreGames") {
            CallsMenuDirectly(button);
        }
        x += 150;
    }
    menu._GPGSSpr = {Picture("ButtonBlue")};
}

void BuildSettingsPage(Scene& scene, MenuPageHandler& menu) {
    GameObject& page = Page(scene, "SettingsPage", kPageOrder);
    menu._SettingsPage = page.GetComponent<ButtonAnims>()->SelfRefAs<ButtonAnims>();
    Image& background = Cover(page, "SettingsBG", {0, 0, 0, 0});
    menu._SettingsBG = background.SelfRefAs<Image>();
    // The credits lie on the scene itself, clear once the background has faded away.
    // Above the card, which stays up to hide them again.
    GameObject& credits = Element(page, "CreditsText", kTop, {0, -75}, {800, 150}).gameObject();
    Words(credits, "CreditsTitle", kTop, {0, -45}, {800, 60}, 48, "Cab Ride", kOnDark);
    Words(credits, "CreditsBy", kTop, {0, -105}, {800, 40}, 28, "made by the Cab Ride team", kOnDark);
    credits.SetActive(false);
    menu._Credits = credits.SelfRef();

    GameObject& card = Card(page, "SettingsFrame", "Settings", {560, 420});
    GameObject& sounds = ButtonOf(card, "Sounds", kCentre, {-160, 40}, {96, 96}, "SoundOn", "");
    menu._SoundBtn = sounds.GetComponent<Image>()->SelfRefAs<Image>();
    menu._SoundSpr = {Picture("SoundOn"), Picture("SoundOff")};
    ButtonOf(card, "Credits", kCentre, {60, 70}, {240, 64}, "ButtonBlue", "Credits");
    CallsMenuDirectly(ButtonOf(card, "MoreGames", kCentre, {60, -6}, {240, 64}, "ButtonBlue", "More games"));
    ButtonOf(card, "GameSettings", kCentre, {0, -90}, {300, 64}, "ButtonOrange", "Options");
    ButtonOf(card, "Menu", kCentre, {0, -166}, {300, 64}, "ButtonGreen", "Back");
}

void BuildExitPopUp(Scene& scene, MenuPageHandler& menu) {
    GameObject& popUp = Page(scene, "ExitPopUp", kExitOrder);
    menu._ExitPopUp = popUp.GetComponent<ButtonAnims>()->SelfRefAs<ButtonAnims>();
    Cover(popUp, "ExitVeil", {0, 0, 0, 0.45f}).SetRaycastTarget(true); // nothing under it is touched
    GameObject& card = Card(popUp, "ExitFrame", "Leave the game?", {620, 280});
    ButtonOf(card, "PlayOn", kCentre, {-130, -50}, {220, 64}, "ButtonGreen", "Play on");
    ButtonOf(card, "Exit", kCentre, {130, -50}, {220, 64}, "ButtonRed", "Exit");
}

// The fade: black at first, cleared by the camera's fade-in and darkened again as the menu leaves.
ButtonAnims& BuildFade(Scene& scene) {
    GameObject& layer = scene.CreateObject("Fade");
    layer.AddComponent<Canvas>().SetSortOrder(kFadeOrder);
    ButtonAnims& animator = layer.AddComponent<ButtonAnims>();
    Image& black = Cover(layer, "FadeImage", {0, 0, 0, 1});
    MoveUIBase& fade = black.gameObject().AddComponent<MoveUIBase>();
    fade.alphaFade = true;
    fade.alphaVal = 0.001f; // as good as clear (0 would mean opaque)
    fade.time = kFadeSeconds;
    return animator;
}

// A closed loop of track dressed as in play, on the desert's ground with its scenery.
LevelDefinition LoopDefinition() {
    LevelDefinition loop;
    loop.sourceFile = "the menu's loop";
    loop.theme = LevelTheme::Desert;
    loop.scenery.density = 5;
    loop.scenery.seed = 2024;
    TrackRun run;
    run.name = "MenuLoop";
    run.start.position = kLoopStart;
    run.start.heading = 0;
    TrackSegment straight;
    straight.kind = SegmentKind::Straight;
    straight.length = kLoopStraight;
    TrackSegment bend;
    bend.kind = SegmentKind::Arc;
    bend.radius = kLoopRadius;
    bend.angle = 180;
    bend.turn = TurnDirection::Right;
    run.segments = {straight, bend, straight, bend};
    loop.track.runs.push_back(run);
    loop.trainPos = {"MenuLoop", kTrainAlong};
    return loop;
}

// What the interface step made that the world step hands to the camera.
struct Contents {
    Ref<MenuPageHandler> menu;
    Ref<ButtonAnims> fade;
};

void BuildWorld(Scene& scene, const LevelDefinition& loop, const Contents& contents) {
    GameObject& root = scene.CreateObject("MenuWorld");
    const SceneLook::Kit* sceneLook = SceneLook::Find(scene);
    LevelBuild build{loop, root, TrackPlacer{}, sceneLook ? *sceneLook : SceneLook::Fresh(loop.theme)};
    build.placer.Build(LevelBuild::Child(root, "Track"), loop.track);
    build.groundY = build.GroundHeight(measures::kGroundBelowRails);
    TrackDressing::DressTrack(build);
    TrackDressing::DressGround(build);
    std::vector<Scenery::KeepOut> lines;
    for (const TrackChords::Chord& chord : build.AllTrackChords()) {
        lines.push_back({chord.start, chord.end, 0.0f});
    }
    Scenery::Build(root, loop, build.look, lines, {}, build.groundY);

    const TrackPlacer::Pose spot = build.PoseOrWarn(loop.trainPos, "MenuTrainPos");
    GameObject& trainPos = scene.CreateObject("MenuTrainPos");
    LevelBuild::PlaceAt(trainPos, spot.position, spot.rotation);
    MenuTrainSpawner& spawner = trainPos.AddComponent<MenuTrainSpawner>();

    // Where the flight ends: where the long view will first put the camera, looking at the train.
    const float heading = glm::radians(SmoothFollowCs::angle);
    const Vector3 behind{std::sin(heading) * kFollowDistance, 0, std::cos(heading) * kFollowDistance};
    const Vector3 viewpoint = spot.position - behind + Vector3(0, kFollowHeight, 0);
    GameObject& menuPos = scene.CreateObject("MenuCameraPos");
    LevelBuild::PlaceAt(menuPos, viewpoint, LookRotation(spot.position - viewpoint));

    GameObject& camera = scene.CreateObject("MainCamera");
    camera.transform().SetPosition(kFlightStart);
    camera.transform().SetRotation(LookRotation(Vector3(0.0f) - kFlightStart));
    camera.AddComponent<Camera>();
    MenuPageCamera& flight = camera.AddComponent<MenuPageCamera>();
    flight._MenuposTransform = menuPos.SelfRef();
    SmoothFollowCs& follow = camera.AddComponent<SmoothFollowCs>();
    follow.TakepLayer = false;
    follow.Islongview = kFollowFraming;
    follow.distance = kFollowDistance;
    follow.height = kFollowHeight;
    follow.SetEnabled(false); // until the flight ends
    spawner.camera = flight.SelfRefAs<MenuPageCamera>();
    spawner.follow = follow.SelfRefAs<SmoothFollowCs>();

    // The interface was built in the first step: the menu fades out through this camera.
    if (MenuPageHandler* menu = contents.menu.Get()) {
        menu->_cameraScr = flight.SelfRefAs<MenuPageCamera>();
    }
    flight._FadeAnimation = contents.fade;
}

} // namespace

void MenuSceneBuilder::Register() {
    auto loop = std::make_shared<const LevelDefinition>(LoopDefinition());
    // One menu scene is built at a time, its first step before the second.
    auto contents = std::make_shared<Contents>();
    std::vector<SceneBuildStep> steps;
    steps.push_back([contents](Scene& scene) {
        SceneLook::MakeSun(scene, LevelTheme::Desert);
        contents->fade = BuildFade(scene).SelfRefAs<ButtonAnims>();
        MenuPageHandler& menu = scene.CreateObject("MenuPageHandler").AddComponent<MenuPageHandler>();
        contents->menu = menu.SelfRefAs<MenuPageHandler>();
        BuildMenuPage(scene, menu);
        BuildSettingsPage(scene, menu);
        BuildExitPopUp(scene, menu);
        menu._SettingsScreen = SettingsPanelBuilder::Build(scene, nullptr)
                                   .GetComponent<SettingsPanelHandler>()
                                   ->SelfRefAs<SettingsPanelHandler>();
        scene.CreateObject("SoundManager").AddComponent<SoundController>();
        scene.CreateObject("KeyboardControls").AddComponent<KeyboardControls>(); // keys work the pages
    });
    steps.push_back([loop, contents](Scene& scene) { BuildWorld(scene, *loop, *contents); });
    SceneRegistry::Register(kSceneName, kBuildIndex, std::move(steps));
}

} // namespace cr
