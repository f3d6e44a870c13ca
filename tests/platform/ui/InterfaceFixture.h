/*
 * Test support that turns simulated touches on interface elements into a list of strings a test
 * can compare. SetUp starts an empty scene, adds the systems and routes click names into the
 * shared log, to which the buttons' pointer recorders also append. Tests then build canvases and
 * elements with the Add helpers and drive them with touches, each of which is queued and followed
 * by one frame. The screen size, click handler and input queue are reached through static calls,
 * so TearDown resets them for the next test.
 */
#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ClickRouter.h"
#include "platform/ui/Image.h"
#include "platform/ui/InterfaceSystem.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"

#include <string>
#include <vector>

namespace cr::test {

// Writes every pointer event its element receives into a shared log ("down Name", "drag Name",
// "up Name", "tap Name" for a click).
class PointerLog : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IDragHandler,
                   public IPointerClickHandler {
public:
    explicit PointerLog(std::vector<std::string>& log) : log_(&log) {}
    void OnPointerDown(const PointerEvent&) override { Write("down"); }
    void OnPointerUp(const PointerEvent&) override { Write("up"); }
    void OnDrag(const PointerEvent&) override { Write("drag"); }
    void OnPointerClick(const PointerEvent&) override { Write("tap"); }

private:
    void Write(const char* what) { log_->push_back(std::string(what) + " " + gameObject().name()); }
    // Borrowed, not owned: the vector must outlive the component. AddButton passes the fixture's
    // own log.
    std::vector<std::string>* log_;
};

// An empty scene with the input and interface systems, a 1280 × 720 screen, and the click
// router writing "click NAME" into `log`.
class InterfaceFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Screen::SetSize(1280, 720);
        SceneRegistry::Register("Interface", 0, [](Scene&) {});
        // A failed start returns from SetUp here, so neither the systems nor the click handler are
        // installed.
        ASSERT_TRUE(engine->Start("Interface"));
        AddSystems();
        // The handler captures this fixture, so TearDown must clear it before the fixture is
        // destroyed.
        ClickRouter::SetHandler([this](const std::string& name) { log.push_back("click " + name); });
    }
    void TearDown() override {
        ClickRouter::SetHandler({});
        EngineFixture::TearDown();
        Input::Reset();
        Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
    }
    // Called by SetUp once the engine has started. An override that calls this version first gets
    // its own systems added after input and interface.
    virtual void AddSystems() {
        engine->AddSystem(MakeInputSystem());
        engine->AddSystem(MakeInterfaceSystem());
    }

    GameObject& AddCanvas(const std::string& name, int sortOrder = 0) {
        GameObject& object = world().CreateObject(name);
        object.AddComponent<Canvas>().SetSortOrder(sortOrder);
        return object;
    }
    // An element of `size` centred on `centre`, anchored at the parent's bottom-left corner.
    RectTransform& AddElement(GameObject& parent, const std::string& name, Vector2 centre, Vector2 size) {
        GameObject& object = world().CreateObject(name);
        RectTransform& element = object.AddComponent<RectTransform>();
        element.SetParent(&parent.transform());
        // With both anchors on one point, the size delta is the element's full size: centre (200,
        // 200) with size (200, 100) covers x 100…300, y 150…250.
        element.SetAnchors({0, 0}, {0, 0});
        element.SetSizeDelta(size);
        element.SetAnchoredPosition(centre);
        return element;
    }
    Image& AddImage(GameObject& parent, const std::string& name, Vector2 centre, Vector2 size) {
        return AddElement(parent, name, centre, size).gameObject().AddComponent<Image>();
    }
    Button& AddButton(GameObject& parent, const std::string& name, Vector2 centre, Vector2 size) {
        GameObject& object = AddImage(parent, name, centre, size).gameObject();
        object.AddComponent<PointerLog>(log);
        return object.AddComponent<Button>();
    }

    // One finger (touch key `key`) at a point in reference pixels, each change taking one frame.
    void Down(Vector2 point, std::int64_t key = 1) {
        Send(InputEvent::TouchDown(key, Canvas::ReferenceToScreen(point)));
    }
    void Move(Vector2 point, std::int64_t key = 1) {
        Send(InputEvent::TouchMove(key, Canvas::ReferenceToScreen(point)));
    }
    void Up(Vector2 point, std::int64_t key = 1) { Send(InputEvent::TouchUp(key, Canvas::ReferenceToScreen(point))); }
    // Takes two frames, so the press and the release are never handled in the same one.
    void Tap(Vector2 point) {
        Down(point);
        Up(point);
    }
    void Send(InputEvent event) {
        Input::Queue(std::move(event));
        // Without this frame the event would only wait in the queue and nothing would reach the
        // log.
        RunFrames(1);
    }

    std::vector<std::string> log;
};

} // namespace cr::test
