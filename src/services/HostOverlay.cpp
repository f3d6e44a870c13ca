/*
 * Builds two hidden canvases once, in Awake, and afterwards just changes their texts and switches
 * them on or off. The panel stays until ClosePanel, while a toast schedules its own hiding.
 * Presses arrive by name through TakeClick, which also tells the caller whether to stop there. The
 * parts are held as references that are tested at each use, so a part that has gone is skipped.
 */
#include "services/HostOverlay.h"

#include "content/scenes/InterfaceElements.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/Trace.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/PersistentService.h"
#include "services/SoundController.h"

namespace {

using cr::InterfaceElements;

const cr::Color kOnDark{1, 1, 1, 1};
const cr::Color kOnLight{0.15f, 0.18f, 0.22f, 1};
constexpr cr::Vector2 kCentre{0.5f, 0.5f};
constexpr cr::Vector2 kTop{0.5f, 1.0f};
constexpr cr::Vector2 kBottom{0.5f, 0.0f};

// Makes a canvas object in the persistent scene, as a child of `owner`, so it does not belong to
// the scene being played. It starts disabled, so that nothing shows before the first ShowPanel or
// ShowToast.
cr::GameObject& Layer(cr::GameObject& owner, const char* name, int order) {
    cr::World& world = owner.world();
    cr::GameObject& layer = world.CreateObject(name, world.scenes().persistentScene());
    layer.transform().SetParent(&owner.transform());
    cr::Canvas& canvas = layer.AddComponent<cr::Canvas>();
    canvas.SetSortOrder(order);
    canvas.SetEnabled(false);
    return layer;
}

} // namespace

HostOverlay& HostOverlay::Instance() {
    return PersistentService(mInstance, kObjectName);
}

void HostOverlay::Awake() {
    cr::GameObject& panel = Layer(gameObject(), "HostOverlayPanel", kLayerOrder);
    _panel = panel.GetComponent<cr::Canvas>()->SelfRefAs<cr::Canvas>();
    // A dimmed screen that takes the presses meant for the screen below, and the card on it.
    cr::Image& shade =
        InterfaceElements::PictureElement(panel, "HostOverlayShade", kCentre, {0, 0}, {4000, 4000}, "PanelFrame");
    // Black at 0.55 opacity leaves the screen below visible but dark. At 4000 units square around
    // the centre, the shade reaches 2000 units each way.
    shade.SetColor({0, 0, 0, 0.55f});
    cr::GameObject& frame =
        InterfaceElements::PictureElement(panel, "HostOverlayFrame", kCentre, {0, 0}, {640, 520}, "PanelFrame")
            .gameObject();
    cr::Text& title = InterfaceElements::Label(frame, "HostOverlayTitle", kTop, {0, -54}, {600, 60}, 40, kOnDark,
                                               cr::TextAlignment::MiddleCenter);
    _title = title.SelfRefAs<cr::Text>();
    cr::Text& body = InterfaceElements::Label(frame, "HostOverlayBody", kCentre, {0, 0}, {560, 320}, 24, kOnLight,
                                              cr::TextAlignment::UpperLeft);
    _body = body.SelfRefAs<cr::Text>();
    cr::GameObject& close =
        InterfaceElements::PictureElement(frame, kCloseButton, kBottom, {0, 60}, {240, 72}, "ButtonGrey").gameObject();
    // No handler is attached here: the press is recognised in TakeClick by this object's name, so
    // the object must keep the name kCloseButton.
    close.AddComponent<cr::Button>();
    InterfaceElements::Label(close, "Label", kCentre, {0, 3}, {240, 72}, 28, kOnDark, cr::TextAlignment::MiddleCenter,
                             "Close");

    // The toast has a canvas of its own, so it can come and go whether or not the panel is up.
    cr::GameObject& toast = Layer(gameObject(), "HostToast", kToastLayerOrder);
    _toast = toast.GetComponent<cr::Canvas>()->SelfRefAs<cr::Canvas>();
    cr::GameObject& strip =
        InterfaceElements::PictureElement(toast, "HostToastStrip", kTop, {0, -60}, {720, 64}, "PanelFrame")
            .gameObject();
    // As a raycast target the strip's picture would catch presses meant for whatever lies under
    // it.
    strip.GetComponent<cr::Image>()->SetRaycastTarget(false);
    cr::Text& toastText = InterfaceElements::Label(strip, "HostToastText", kCentre, {0, 0}, {700, 56}, 26, kOnDark,
                                                   cr::TextAlignment::MiddleCenter);
    _toastText = toastText.SelfRefAs<cr::Text>();
}

// Calling this while the panel is up replaces both texts and emits another trace line. The texts
// are set before the canvas is enabled, so the panel does not appear with the previous ones.
void HostOverlay::ShowPanel(const std::string& title, const std::string& body) {
    if (cr::Text* t = _title.Get()) {
        t->SetText(title);
    }
    if (cr::Text* b = _body.Get()) {
        b->SetText(body);
    }
    if (cr::Canvas* canvas = _panel.Get()) {
        canvas->SetEnabled(true);
    }
    cr::Trace::Emit("overlay", {{"shown", true}, {"title", title}});
}

void HostOverlay::ClosePanel() {
    cr::Canvas* canvas = _panel.Get();
    // Closing a panel that is already closed does nothing and leaves no trace line.
    if (!canvas || !canvas->enabled()) {
        return;
    }
    canvas->SetEnabled(false);
    cr::Trace::Emit("overlay", {{"shown", false}, {"title", _title ? _title->text() : std::string()}});
}

bool HostOverlay::panelShown() const {
    const cr::Canvas* canvas = _panel.Get();
    return canvas && canvas->enabled();
}

void HostOverlay::ShowToast(const std::string& text) {
    if (cr::Text* t = _toastText.Get()) {
        t->SetText(text);
    }
    if (cr::Canvas* canvas = _toast.Get()) {
        canvas->SetEnabled(true);
    }
    cr::Trace::Emit("toast", {{"text", text}});
    // Each toast takes the next number, and its hide acts just while that number is still the
    // latest. With toasts at 0 s and 2 s, the first hide at 3 s finds 1 against 2 and returns; the
    // second hides the strip at 5 s.
    const std::uint64_t mine = ++mToastCount;
    InvokeUnscaled(
        [this, mine] {
            if (mine != mToastCount) {
                return; // a newer toast took its place
            }
            if (cr::Canvas* canvas = _toast.Get()) {
                canvas->SetEnabled(false);
            }
        },
        kToastSeconds);
}

// Reads mInstance rather than calling Instance(), so that a press does not build the overlay when
// nothing has used it yet.
bool HostOverlay::TakeClick(const std::string& name) {
    HostOverlay* overlay = mInstance.Get();
    if (!overlay || !overlay->panelShown()) {
        return false;
    }
    if (name == kCloseButton || name == "SystemBackButton") {
        if (SoundController* sound = SoundController::Instance.Get()) {
            sound->OnButtonClick();
        }
        overlay->ClosePanel();
    }
    // Reached for every name while the panel is up, including those that closed nothing, so the
    // press goes no further.
    return true;
}
