#pragma once
#include "platform/core/Color.h"
#include "platform/core/Component.h"

#include <string>

// A frame-rate readout. Every frame the smoothed frame time follows the real one by a tenth of
// the difference. The label sits at the top-left corner of the screen.
class FPSDisplay : public cr::Component {
public:
    float deltaTime = 0; // smoothed real seconds per frame

    // Where and how the label is drawn on a screen of the given size in pixels.
    struct Label {
        int x = 0;
        int y = 0; // from the top edge
        int width = 0;
        int height = 0;   // 2 × screen height / 100, whole pixels
        int fontSize = 0; // 2 × screen height / 80, whole pixels
        cr::Color color{0, 0, 0.5f, 1};
        std::string text;
    };

    void Update() override;
    // Asks for the label on the screen's overlay this frame.
    void OnGUI() override;

    // "12.3 ms (81 fps)": the smoothed frame time in milliseconds and its rate; "(0 fps)"
    // before the first frame.
    std::string ReadoutText() const;
    Label OverlayLabel(int screenWidth, int screenHeight) const;
};
