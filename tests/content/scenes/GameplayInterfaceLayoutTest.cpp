#include "content/scenes/GameplayInterfaceBuilder.h"

#include "content/level/LevelCatalogue.h"
#include "content/scenes/GameplayScenes.h"
#include "content/scenes/SceneRoots.h"
#include "platform/core/GameObject.h"
#include "platform/core/Settings.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Screen.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/prefs/Preferences.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InterfaceSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/draw/FontFace.h"
#include "platform/ui/draw/GlyphAtlas.h"
#include "platform/ui/draw/TextLayout.h"
#include "play/GamePlayManager.h"
#include "services/ButtonAnims.h"
#include "state/GlobalVariables.h"
#include "support/EngineFixture.h"
#include "support/RunCabRide.h"
#include "world/InstructionHandler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace cr::test {
namespace {

// What the layout check sees of one layer. Every element with a graphic counts, shown now or
// switched on later by the game (a lit star, the reverse marker), so that elements added to the
// layout later are checked without naming them here:
// - a control is a Button or a Slider with everything drawn inside it (its label, a slider's
//   track, fill and handle over the handle's whole travel);
// - a read-out is any other text;
// - a backdrop is any other picture (a pill behind a read-out, a star's slot, a panel's card).
// Controls and read-outs never overlap anything else. A backdrop lies under what it holds: an
// element wholly inside it (or it wholly inside a bigger backdrop) is its own, and any element
// that lies partly on it is an overlap.
struct Item {
    enum class Kind { Control, ReadOut, Backdrop };
    std::string name;
    Kind kind;
    Rect rect;
    const Image* card = nullptr; // the backdrop a panel's control lies on (its parent picture), or null
};

Rect Union(const Rect& a, const Rect& b) {
    return {glm::min(a.min, b.min), glm::max(a.max, b.max)};
}

bool Overlap(const Rect& a, const Rect& b) {
    const float slack = 0.01f; // touching edges are not an overlap
    return a.min.x < b.max.x - slack && b.min.x < a.max.x - slack && a.min.y < b.max.y - slack &&
           b.min.y < a.max.y - slack;
}

bool Inside(const Rect& inner, const Rect& outer) {
    const float slack = 0.01f;
    return inner.min.x >= outer.min.x - slack && inner.min.y >= outer.min.y - slack &&
           inner.max.x <= outer.max.x + slack && inner.max.y <= outer.max.y + slack;
}

std::string Show(const Rect& r) {
    std::ostringstream out;
    out << "(" << r.min.x << ", " << r.min.y << " – " << r.max.x << ", " << r.max.y << ")";
    return out.str();
}

// The items of the layer `layer` (not of layers nested in it), and of a control everything below it.
void Collect(Transform& node, std::vector<Item>& items, const Image* card) {
    GameObject& object = node.gameObject();
    const RectTransform* element = object.GetComponent<RectTransform>();
    if (!element) {
        return;
    }
    Slider* slider = object.GetComponent<Slider>();
    if (slider || object.GetComponent<Button>()) {
        // Everything drawn inside the control; a slider's at both ends of its range, where its
        // handle and fill reach furthest.
        Rect whole = element->worldRect();
        std::function<void(const Transform&)> parts = [&](const Transform& at) {
            for (const Transform* child : at.children()) {
                if (const RectTransform* part = child->gameObject().GetComponent<RectTransform>();
                    part && part->graphic()) {
                    whole = Union(whole, part->worldRect());
                }
                parts(*child);
            }
        };
        parts(node);
        if (slider) {
            const float value = slider->value();
            for (float end : {slider->minValue(), slider->maxValue()}) {
                slider->SetValueWithoutNotify(end);
                parts(node);
            }
            slider->SetValueWithoutNotify(value);
        }
        items.push_back({object.name(), Item::Kind::Control, whole, card});
        return;
    }
    const Image* picture = object.GetComponent<Image>();
    if (const Graphic* graphic = element->graphic(); graphic && graphic->color().a > 0) {
        const bool text = object.GetComponent<Text>() != nullptr;
        items.push_back({object.name(), text ? Item::Kind::ReadOut : Item::Kind::Backdrop, element->worldRect(), card});
    }
    for (Transform* child : node.children()) {
        if (child->gameObject().GetComponent<Canvas>()) {
            continue;
        }
        // The prompt's hand is placed by each prompt, over the control it points at; the finger
        // tip test checks where it lands.
        if (child->gameObject().name() == "InsHand") {
            continue;
        }
        Collect(*child, items, picture && picture->color().a > 0 ? picture : card);
    }
}

std::vector<Item> ItemsOf(GameObject& layer) {
    std::vector<Item> items;
    for (Transform* child : layer.transform().children()) {
        if (child->gameObject().name() != "InsHand") {
            Collect(*child, items, nullptr);
        }
    }
    return items;
}

const Item* Find(const std::vector<Item>& items, const std::string& name) {
    auto it = std::find_if(items.begin(), items.end(), [&](const Item& item) { return item.name == name; });
    return it == items.end() ? nullptr : &*it;
}

// Every pair that breaks the rules above, and every element outside the screen (controls and
// read-outs also keep the safe margin); a control on a card lies inside the card.
void ExpectLaidOut(const std::vector<Item>& items, const std::string& layer) {
    const Vector2 screen = Canvas::referenceSize();
    const Rect whole{{0, 0}, screen};
    const Vector2 margin{Canvas::kSafeMargin, Canvas::kSafeMargin};
    const Rect safe{margin, screen - margin};
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Item& a = items[i];
        const Rect& bounds = a.kind == Item::Kind::Backdrop ? whole : safe;
        EXPECT_TRUE(Inside(a.rect, bounds))
            << layer << ": " << a.name << " " << Show(a.rect) << " leaves the screen " << Show(bounds);
        if (a.card) {
            const Rect card = a.card->gameObject().GetComponent<RectTransform>()->worldRect();
            EXPECT_TRUE(Inside(a.rect, card)) << layer << ": " << a.name << " " << Show(a.rect) << " leaves its card "
                                              << a.card->gameObject().name() << " " << Show(card);
        }
        for (std::size_t j = i + 1; j < items.size(); ++j) {
            const Item& b = items[j];
            if (!Overlap(a.rect, b.rect)) {
                continue;
            }
            const bool aHolds = a.kind == Item::Kind::Backdrop && Inside(b.rect, a.rect);
            const bool bHolds = b.kind == Item::Kind::Backdrop && Inside(a.rect, b.rect);
            EXPECT_TRUE(aHolds || bHolds)
                << layer << ": " << a.name << " " << Show(a.rect) << " overlaps " << b.name << " " << Show(b.rect);
        }
    }
}

class GameplayInterfaceLayoutTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        kept = Settings::Current();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        Settings::Current() = kept;
        Preferences::Uninstall();
        Input::Reset();
        Time::SetTimeScale(1);
        GlobalVariables::iCurrentLevel = 1;
        GlobalVariables::mGameState = eGAME_STATE::InitialDelay;
        Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
    }

    // The settings of the run with the interface scale `scale`, as a settings file sets it.
    void UseInterfaceScale(float scale) {
        TempDir dir;
        std::string overlay = dir.Write("settings.toml", "[interface]\nscale = " + std::to_string(scale) + "\n");
        std::vector<std::string> errors;
        ASSERT_TRUE(
            Settings::Current().Load(std::string(CAB_RIDE_DATA_DIR) + "/settings/defaults.toml", overlay, errors))
            << (errors.empty() ? "" : errors.front());
    }

    // The first level's gameplay scene on a screen of `width` × `height`.
    void StartLevel(int width, int height) {
        engine.reset();
        Time::Reset();
        SceneRegistry::Clear();
        Screen::SetSize(width, height);
        Preferences::Install(std::make_unique<MemoryPreferenceStore>());
        engine = std::make_unique<Engine>();
        engine->AddSystem(MakePhysicsSystem());
        engine->AddSystem(MakeTweenSystem());
        engine->AddSystem(MakeInputSystem());
        engine->AddSystem(MakeInterfaceSystem());
        static const auto catalogue = std::make_shared<const LevelCatalogue>(LevelCatalogue::LoadShipped());
        GameplayScenes::Register(catalogue);
        GlobalVariables::iCurrentLevel = 1;
        ASSERT_TRUE(engine->Start("DesertTheme2_New"));
        RunFrames(1);
    }
    void RunSeconds(double seconds) { RunFrames(static_cast<int>(seconds * 60 + 0.5)); }

    GameObject& Layer(const char* name) {
        GameObject* layer = world().Find(name);
        EXPECT_NE(layer, nullptr) << name;
        return *layer;
    }

    Settings kept;
};

TEST_F(GameplayInterfaceLayoutTest, EveryControlAndPanelFitsUntouchedOnEveryScreenShape) {
    struct Shape {
        int width, height;
        float interfaceScale;
    };
    const Shape shapes[] = {{1280, 720, 1}, {2340, 1080, 1}, {1080, 2340, 1},     {1024, 768, 1},
                            {1280, 720, 2}, {1080, 2340, 2}, {2560, 1080, 1.25f}, {2340, 1080, 0.75f}};
    const char* panels[] = {"LevelComplete", "LevelFailed", "PausePopUp",        "ExitCanvas",
                            "RateCanvas",    "ShareCanvas", "oneTimeShareCanvas"};
    for (const Shape& shape : shapes) {
        const std::string what = std::to_string(shape.width) + "x" + std::to_string(shape.height) + " at " +
                                 std::to_string(shape.interfaceScale);
        SCOPED_TRACE(what);
        UseInterfaceScale(shape.interfaceScale);
        StartLevel(shape.width, shape.height);
        const Vector2 reference = Canvas::referenceSize();
        EXPECT_GE(reference.x, Canvas::kMinimumReferenceWidth - 0.01f);
        EXPECT_GE(reference.y, Canvas::kMinimumReferenceHeight - 0.01f);

        // The in-play layer at rest, and with a message at the top of its rise: the whole way
        // it rises is free.
        GameObject& play = Layer("GamePlayUICanvas");
        const std::vector<Item> atRest = ItemsOf(play);
        ASSERT_NE(Find(atRest, "WarningText"), nullptr);
        ExpectLaidOut(atRest, "GamePlayUICanvas");
        GamePlayManager* manager = GamePlayManager::Instance.Get();
        ASSERT_NE(manager, nullptr);
        manager->SetWarningText("Station Reached", {0, 1, 0, 1}, 0);
        RunFrames(1);
        const Rect start = Find(ItemsOf(play), "WarningText")->rect;
        RunSeconds(1.45);
        std::vector<Item> risen = ItemsOf(play);
        Item& message =
            *std::find_if(risen.begin(), risen.end(), [](const Item& i) { return i.name == "WarningText"; });
        EXPECT_GT(message.rect.min.y, start.min.y + 300) << "the message rose";
        message.rect = Union(start, message.rect);
        ExpectLaidOut(risen, "GamePlayUICanvas, the message's rise");

        // Each panel in turn, after its entry: every layer of the scene's interface besides the
        // in-play and prompt layers (a panel added later is checked too).
        std::vector<std::string> shown;
        for (const Ref<GameObject>& root : world().Find("GameplayScene")->GetComponent<SceneRoots>()->interfaceRoots) {
            GameObject& panel = *root;
            Canvas* layer = panel.GetComponent<Canvas>();
            if (!layer || panel.name() == "GamePlayUICanvas" || panel.name() == "InstructionCanvas") {
                continue;
            }
            SCOPED_TRACE(panel.name());
            shown.push_back(panel.name());
            layer->SetEnabled(true);
            if (ButtonAnims* entry = panel.GetComponent<ButtonAnims>()) {
                entry->CallAllAnims();
            }
            RunSeconds(1);
            const std::vector<Item> items = ItemsOf(panel);
            EXPECT_GE(std::count_if(items.begin(), items.end(),
                                    [](const Item& i) { return i.kind == Item::Kind::Control && i.card; }),
                      1)
                << "buttons on a card";
            ExpectLaidOut(items, panel.name());
            layer->SetEnabled(false);
        }
        for (const char* name : panels) {
            EXPECT_NE(std::find(shown.begin(), shown.end(), name), shown.end()) << name;
        }

        // The prompt layer: its buttons on its card, and the card clear of every control and
        // read-out of the in-play layer, so the hand can point at each of them past it.
        GameObject& prompts = Layer("InstructionCanvas");
        prompts.GetComponent<Canvas>()->SetEnabled(true);
        RunFrames(1);
        const std::vector<Item> promptItems = ItemsOf(prompts);
        ExpectLaidOut(promptItems, "InstructionCanvas");
        const Item* card = Find(promptItems, "InsBG");
        ASSERT_NE(card, nullptr);
        EXPECT_NE(Find(promptItems, "InsOkButton"), nullptr);
        EXPECT_EQ(Find(promptItems, "InsOkButton")->card, world().Find("InsBG")->GetComponent<Image>());
        for (const Item& item : atRest) {
            if (item.kind != Item::Kind::Backdrop && item.name != "WarningText") {
                EXPECT_FALSE(Overlap(card->rect, item.rect))
                    << "the prompt's card " << Show(card->rect) << " covers " << item.name << " " << Show(item.rect);
            }
        }
    }
}

// A player who changes the interface scale while driving (a settings screen writes it through
// the settings), or a window resized while driving, gets the new layout at the next frame: the
// in-play layer and a panel shown afterwards are laid out again and still fit.
TEST_F(GameplayInterfaceLayoutTest, AChangedInterfaceScaleOrWindowAppliesAtTheNextLayout) {
    UseInterfaceScale(1);
    StartLevel(1280, 720);
    EXPECT_EQ(Canvas::referenceSize(), Vector2(1280, 720));
    UseInterfaceScale(1.2f);
    RunFrames(1);
    EXPECT_NEAR(Canvas::referenceSize().x, 1280 / 1.2f, 0.01f);
    const Rect pause = Find(ItemsOf(Layer("GamePlayUICanvas")), "PauseButton")->rect;
    EXPECT_NEAR(pause.max.x, 1280 / 1.2f - Canvas::kSafeMargin, 0.01f) << "the corner button followed its corner";
    ExpectLaidOut(ItemsOf(Layer("GamePlayUICanvas")), "GamePlayUICanvas at 1.2");

    Screen::SetSize(1080, 2340);
    RunFrames(1);
    ExpectLaidOut(ItemsOf(Layer("GamePlayUICanvas")), "GamePlayUICanvas in portrait");
    GameObject& complete = Layer("LevelComplete");
    complete.GetComponent<Canvas>()->SetEnabled(true);
    complete.GetComponent<ButtonAnims>()->CallAllAnims();
    RunSeconds(1);
    ExpectLaidOut(ItemsOf(complete), "LevelComplete in portrait");
    const Rect card = Find(ItemsOf(complete), "Frame")->rect;
    EXPECT_NEAR(card.center().y, Canvas::referenceSize().y / 2, 0.01f)
        << "the panel is in the middle of the new screen";
}

// The words fit the boxes the layout gives them on the narrowest reference screen: every message
// of the message line on one line of its band, every prompt in the prompt card's text box.
TEST_F(GameplayInterfaceLayoutTest, MessagesAndPromptsFitTheirBoxesOnTheNarrowestScreen) {
    UseInterfaceScale(2);
    StartLevel(1080, 2340);
    ASSERT_NEAR(Canvas::referenceSize().x, Canvas::kMinimumReferenceWidth, 0.01f);
    InterfaceFontFiles files;
    std::string error;
    ASSERT_TRUE(LocateInterfaceFont("", files, error)) << error;
    std::unique_ptr<FontFace> face = FontFace::Load(files.regular, error);
    ASSERT_TRUE(face) << error;
    // Laid out in reference pixels: a face at the text's font size.
    auto block = [&](const char* element, const std::string& words) {
        const Text* text = world().Find(element)->GetComponent<Text>();
        GlyphAtlas atlas(*face, text->fontSize());
        const Vector2 box = text->gameObject().GetComponent<RectTransform>()->size();
        return std::make_pair(LayoutText(atlas, words, box, text->alignment()), box);
    };
    for (const char* message :
         {"Station Reached", "Go Ahead for Next Station", "250XP", "- 100XP", "Signal broke -100xp"}) {
        auto [laid, box] = block("WarningText", message);
        EXPECT_EQ(laid.lineCount, 1) << message;
        EXPECT_LE(laid.size.x, box.x) << message;
        EXPECT_LE(laid.size.y, box.y) << message;
    }
    const InstructionHandler* prompt = InstructionHandler::Instance.Get();
    ASSERT_NE(prompt, nullptr);
    for (const std::string* words :
         {&prompt->AccelrationText, &prompt->BreakText, &prompt->CameraText_freeHandView,
          &prompt->CameraText_DriverView, &prompt->HornText, &prompt->SpeedLimiterText,
          &prompt->SpeedLimiterTriggerText, &prompt->SpeedText, &prompt->XPText, &prompt->TimerText,
          &prompt->DirectionLeftText, &prompt->DirectionRightText, &prompt->SignalBreakText}) {
        auto [laid, box] = block("InstructionText", *words);
        EXPECT_LE(laid.size.x, box.x) << *words;
        EXPECT_LE(laid.size.y, box.y) << *words << " takes " << laid.lineCount << " lines";
    }
}

} // namespace
} // namespace cr::test
