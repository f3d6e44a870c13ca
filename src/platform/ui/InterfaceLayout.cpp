#include "platform/ui/InterfaceLayout.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

#include <cmath>

namespace cr {
namespace {

// The frame of `t` within a parent frame: the parent's axes times the local rotation and scale.
void Descend(const glm::mat3& parentAxes, const Vector3& parentOrigin, const Transform& t, glm::mat3& axes,
             Vector3& origin) {
    Vector3 scale = t.localScale();
    Quaternion rotation = t.localRotation();
    glm::mat3 local = rotation == Quaternion(1, 0, 0, 0) ? glm::mat3(1.0f) : glm::mat3_cast(rotation);
    local[0] *= scale.x;
    local[1] *= scale.y;
    local[2] *= scale.z;
    axes = parentAxes * local;
    origin = parentOrigin + parentAxes * t.localPosition();
}

bool TakesFingers(const InterfaceLayout::Target& target) {
    return target.graphic->isActiveAndEnabled() && target.graphic->raycastTarget() && target.canvas->isShown();
}

} // namespace

void InterfaceLayout::Build(bool listTargets) {
    listTargets_ = listTargets;
    targets_.clear();
    Canvas::CollectShown(canvases_);
    screen_ = Canvas::ScreenRect(); // read once: it goes through the settings
    const bool unchanged = placed_ && placing_.hierarchy == World::hierarchyRevision() &&
                           placing_.shapes == RectTransform::shapeRevision() && placing_.screen == screen_ &&
                           placing_.canvases == canvases_;
    if (unchanged && !listTargets) {
        // Every element already stands where its anchors say; only a canvas moved by hand
        // would need putting back.
        for (Canvas* canvas : canvases_) {
            if (!canvas->gameObject().GetComponent<RectTransform>()) {
                Centre(*canvas, screen_);
            }
        }
        return;
    }
    for (Canvas* canvas : canvases_) {
        LayOutCanvas(*canvas);
    }
    // Read after the walk: conforming moves elements but changes no shape.
    placing_.hierarchy = World::hierarchyRevision();
    placing_.shapes = RectTransform::shapeRevision();
    placing_.screen = screen_;
    placing_.canvases = canvases_;
    placed_ = true;
}

void InterfaceLayout::Centre(Canvas& canvas, const Rect& screen) {
    Transform& t = canvas.gameObject().transform();
    const Vector2 centre = screen.max; // the screen rectangle is centred on the canvas's origin
    Vector3 position = t.position();
    if (position.x != centre.x || position.y != centre.y) {
        t.SetPosition({centre.x, centre.y, position.z});
    }
}

void InterfaceLayout::LayOutCanvas(Canvas& canvas) {
    GameObject& object = canvas.gameObject();
    Transform& t = object.transform();
    Rect rect;
    if (RectTransform* element = object.GetComponent<RectTransform>()) {
        // A layer inside another element: placed by its own anchors.
        if (Transform* parent = t.parent()) {
            if (std::optional<Rect> parentRect = element->ParentRect()) {
                element->Conform(*parentRect, parent->gameObject());
            }
        }
        rect = element->rect();
    } else {
        Centre(canvas, screen_);
        rect = screen_;
    }
    // The frames only serve the target list; conforming needs the rectangles alone.
    Frame frame;
    if (listTargets_) {
        Matrix4 world = t.localToWorldMatrix();
        frame = {glm::mat3(world), Vector3(world[3])};
        if (RectTransform* element = object.GetComponent<RectTransform>()) {
            Consider(object, *element, rect, frame, canvas);
        }
    }
    LayOutChildren(object, rect, frame, canvas);
}

void InterfaceLayout::LayOutChildren(GameObject& parent, const Rect& parentRect, const Frame& parentFrame,
                                     Canvas& canvas) {
    for (Transform* child : parent.transform().children()) {
        GameObject& object = child->gameObject();
        if (!object.activeSelf()) {
            continue;
        }
        RectTransform* element = object.GetComponent<RectTransform>();
        if (!element || element->canvas_) {
            continue; // not interface, or a layer of its own
        }
        element->Conform(parentRect, parent);
        Vector2 size = element->SizeIn(parentRect);
        Vector2 min = -element->pivot() * size;
        Rect rect{min, min + size};
        Frame frame;
        if (listTargets_) {
            Descend(parentFrame.axes, parentFrame.origin, *child, frame.axes, frame.origin);
            Consider(object, *element, rect, frame, canvas);
        }
        LayOutChildren(object, rect, frame, canvas);
    }
}

void InterfaceLayout::Consider(GameObject& object, RectTransform& element, const Rect& localRect, const Frame& frame,
                               Canvas& canvas) {
    Graphic* graphic = element.graphic_.Get();
    if (!graphic || !graphic->enabled() || !graphic->raycastTarget()) {
        return;
    }
    glm::mat2 onScreen(Vector2(frame.axes[0]), Vector2(frame.axes[1]));
    float determinant = glm::determinant(onScreen);
    if (!(std::fabs(determinant) > 1e-9f)) {
        return; // scaled to nothing, or seen edge-on: nothing to press
    }
    targets_.push_back({&object, graphic, &canvas, glm::inverse(onScreen), Vector2(frame.origin), localRect});
}

const InterfaceLayout::Target* InterfaceLayout::Raycast(Vector2 worldPoint) const {
    for (std::size_t i = targets_.size(); i-- > 0;) {
        const Target& target = targets_[i];
        Vector2 local = target.worldToLocal * (worldPoint - target.worldOrigin);
        if (target.localRect.Contains(local) && TakesFingers(target)) {
            return &target;
        }
    }
    return nullptr;
}

} // namespace cr
