#pragma once
#include "platform/core/Color.h"
#include "platform/ui/Rect.h"

#include <string>
#include <vector>

namespace cr {

// Labels drawn straight onto the screen over the interface, without an interface element: a
// component's OnGUI asks for them every frame it wants them shown (a frame-rate readout), and
// the interface renderer draws and forgets them at the end of that frame. Runs that draw
// nothing (headless ones) have no renderer collecting, and Draw does nothing there.
class OverlayText {
public:
    struct Label {
        Rect rect;          // screen pixels, origin at the bottom-left corner, y up
        int fontPixels = 0; // em size in screen pixels
        Color color;
        std::string text; // UTF-8, laid out from the rectangle's top-left corner, wrapped at its width
    };

    static void Draw(const Rect& rect, int fontPixels, const Color& color, std::string text);

    // The renderer's side: whether labels are kept, and the labels asked for since the last Take.
    static void SetCollecting(bool collecting);
    static bool collecting();
    static std::vector<Label> Take();
};

} // namespace cr
