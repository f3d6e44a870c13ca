#include "platform/app/InterfaceProbes.h"

#include "platform/app/AutomationProbes.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/PanelFocus.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <string>

namespace cr {
namespace {

bool Drawn(const GameObject& object) {
    if (!object.GetComponent<RectTransform>() && !object.GetComponent<Canvas>()) {
        return true;
    }
    const Canvas* canvas = Canvas::Of(object);
    if (!canvas || !canvas->isShown()) {
        return false;
    }
    const Graphic* graphic = object.GetComponent<Graphic>();
    return !graphic || graphic->enabled();
}

// Whether an object of that name is active and drawn. Panels share element names ("Retry",
// "Home" …): any one of them on screen counts.
bool Visible(std::string_view name) {
    if (!World::HasCurrent()) {
        return false;
    }
    for (const GameObject* object : World::Current().FindAll(name)) {
        if (Drawn(*object)) {
            return true;
        }
    }
    return false;
}

// The image on the first active object of that name, or null.
const Image* NamedImage(std::string_view name) {
    if (!World::HasCurrent()) {
        return nullptr;
    }
    const GameObject* object = World::Current().Find(name);
    return object ? object->GetComponent<Image>() : nullptr;
}

} // namespace

void RegisterInterfaceProbes() {
    AutomationProbes::RegisterKeyed("text", [](std::string_view name) -> std::optional<std::string> {
        if (!World::HasCurrent()) {
            return std::nullopt;
        }
        const GameObject* object = World::Current().Find(name);
        const Text* text = object ? object->GetComponent<Text>() : nullptr;
        if (!text) {
            return std::nullopt;
        }
        return text->text();
    });
    // The name of the picture a named image shows; "" for an image without one.
    AutomationProbes::RegisterKeyed("sprite", [](std::string_view name) -> std::optional<std::string> {
        const Image* image = NamedImage(name);
        if (!image) {
            return std::nullopt;
        }
        return image->sprite() ? image->sprite()->name : std::string();
    });
    // How much of a named filled image shows, 0 … 1 (a progress bar's fill).
    AutomationProbes::RegisterKeyed("fill", [](std::string_view name) -> std::optional<std::string> {
        const Image* image = NamedImage(name);
        if (!image) {
            return std::nullopt;
        }
        return std::to_string(image->fillAmount());
    });
    AutomationProbes::RegisterNamed("focus", {{}, [] { return PanelFocus::current(); }, true});
    AutomationProbes::RegisterPredicate("visible", {nullptr, [](std::string_view name) { return Visible(name); }});
    AutomationProbes::RegisterPredicate("hidden", {nullptr, [](std::string_view name) { return !Visible(name); }});
}

} // namespace cr
