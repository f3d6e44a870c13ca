#include "platform/ui/Canvas.h"

#include "platform/core/GameObject.h"
#include "platform/core/Settings.h"
#include "platform/core/World.h"
#include "platform/input/Screen.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <string>

namespace cr {
namespace {

struct Registry {
    std::vector<Ref<Canvas>> canvases; // every canvas not yet destroyed, in creation order
    std::uint64_t created = 0;
};

Registry& Canvases() {
    static Registry registry;
    return registry;
}

} // namespace

Canvas::Canvas() : creation_(++Canvases().created) {
    Canvases().canvases.push_back(SelfRefAs<Canvas>());
}

Canvas::~Canvas() {
    std::vector<Ref<Canvas>>& all = Canvases().canvases;
    all.erase(std::remove_if(all.begin(), all.end(), [this](const Ref<Canvas>& c) { return !c || c.Get() == this; }),
              all.end());
}

void Canvas::Awake() {
    if (RectTransform* element = gameObject().GetComponent<RectTransform>()) {
        element->canvas_ = SelfRefAs<Canvas>();
        return;
    }
    // On the screen from the start, so elements built under it have their world places at once.
    Vector2 centre = referenceSize() * 0.5f;
    transform().SetPosition({centre.x, centre.y, transform().position().z});
}

bool Canvas::isShown() const {
    const GameObject& object = gameObject();
    if (!enabled() || !object.activeInHierarchy() || !object.world().scenes().IsLive(object.scene())) {
        return false;
    }
    for (Transform* above = object.transform().parent(); above; above = above->parent()) {
        if (const Canvas* canvas = above->gameObject().GetComponent<Canvas>(); canvas && !canvas->enabled()) {
            return false;
        }
    }
    return true;
}

Canvas* Canvas::Of(const GameObject& object) {
    for (const Transform* at = &object.transform(); at; at = at->parent()) {
        if (Canvas* canvas = at->gameObject().GetComponent<Canvas>()) {
            return canvas;
        }
    }
    return nullptr;
}

void Canvas::CollectShown(std::vector<Canvas*>& out) {
    out.clear();
    if (!World::HasCurrent()) {
        return;
    }
    const World* world = &World::Current();
    for (const Ref<Canvas>& ref : Canvases().canvases) {
        Canvas* canvas = ref.Get();
        if (canvas && &canvas->gameObject().world() == world && canvas->isShown()) {
            out.push_back(canvas);
        }
    }
    // Creation numbers are unique, so the order is total and a plain sort (no buffer) will do.
    std::sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortOrder_ != b->sortOrder_ ? a->sortOrder_ < b->sortOrder_ : a->creation_ < b->creation_;
    });
}

float Canvas::interfaceScale() {
    // A whole number ("scale = 2") is stored as a number by the settings, from a file or set.
    const double wanted = Settings::Current().GetDouble(kInterfaceScaleSetting, 1.0);
    // The settings refuse a value outside the range, from a file or from the settings screen;
    // the clamp only keeps a scale set by code from breaking the layout.
    return static_cast<float>(std::clamp<double>(wanted, kMinimumInterfaceScale, kMaximumInterfaceScale));
}

float Canvas::scaleFactor() {
    const float width = static_cast<float>(Screen::width());
    const float height = static_cast<float>(Screen::height());
    const float fit = std::min(width / kReferenceWidth, height / kReferenceHeight);
    const float most = std::min(width / kMinimumReferenceWidth, height / kMinimumReferenceHeight);
    return std::min(fit * interfaceScale(), most);
}

Vector2 Canvas::referenceSize() {
    return Vector2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())) / scaleFactor();
}

Rect Canvas::ScreenRect() {
    Vector2 half = referenceSize() * 0.5f;
    return {-half, half};
}

} // namespace cr
