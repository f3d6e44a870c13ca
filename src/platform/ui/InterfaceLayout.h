#pragma once
#include "platform/core/Math.h"
#include "platform/ui/Rect.h"

#include <cstdint>
#include <vector>

namespace cr {

class Canvas;
class GameObject;
class Graphic;
class RectTransform;
class Transform;

// One pass over the shown canvases of the current world: keeps every element where its anchors
// say (Canvas, RectTransform), and lists the elements fingers can hit, bottom first, with what
// is needed to test a point against each. Build it, then use it within the same frame: the
// list holds plain pointers, valid until the frame ends.
class InterfaceLayout {
public:
    struct Target {
        GameObject* object = nullptr;
        Graphic* graphic = nullptr;
        Canvas* canvas = nullptr;
        glm::mat2 worldToLocal{1.0f}; // inverse of the element's world axes on the screen plane
        Vector2 worldOrigin{0, 0};    // the element's pivot in world space
        Rect localRect;               // the element's rectangle in its own space
    };

    // With `listTargets` false only the elements are kept in place (the walk the layout needs
    // every frame) and targets() stays empty: for frames without fingers to route. Such a build
    // walks the elements only when something that places them changed since the last build:
    // an object tree's shape or activity, an element's anchors, pivot or size, the screen, or
    // the shown canvases (otherwise every element is already where its anchors say).
    void Build(bool listTargets = true);
    // The topmost listed element under `worldPoint` (reference pixels) that still takes fingers
    // now (handlers that ran since Build may have hidden some), or null.
    const Target* Raycast(Vector2 worldPoint) const;
    const std::vector<Target>& targets() const { return targets_; }

private:
    // World axes (columns) and origin of an object, as the layout walks down the tree.
    struct Frame {
        glm::mat3 axes{1.0f};
        Vector3 origin{0, 0, 0};
    };
    void LayOutCanvas(Canvas& canvas);
    void LayOutChildren(GameObject& parent, const Rect& parentRect, const Frame& parentFrame, Canvas& canvas);
    void Consider(GameObject& object, RectTransform& element, const Rect& localRect, const Frame& frame,
                  Canvas& canvas);

    // What the last build placed the elements against.
    struct Placing {
        std::uint64_t hierarchy = 0;
        std::uint64_t shapes = 0;
        Rect screen;
        std::vector<Canvas*> canvases;
    };
    // Keeps a canvas without a RectTransform centred on the screen (Canvas::ScreenRect()).
    static void Centre(Canvas& canvas, const Rect& screen);

    bool listTargets_ = true;
    Rect screen_;         // Canvas::ScreenRect() during this build
    bool placed_ = false; // `placing_` holds what the last build placed against
    Placing placing_;
    std::vector<Canvas*> canvases_;
    std::vector<Target> targets_;
};

} // namespace cr
