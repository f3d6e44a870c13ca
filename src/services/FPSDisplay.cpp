/*
 * Measures and draws the frame rate in two separate steps. Update folds each frame's real duration
 * into one running average, and OnGUI turns that average into a text, sizes a label from the
 * current screen and hands it to the overlay.
 */
#include "services/FPSDisplay.h"

#include "platform/core/Time.h"
#include "platform/input/Screen.h"
#include "platform/ui/OverlayText.h"

#include <cmath>
#include <cstdio>
#include <utility>

void FPSDisplay::Update() {
    // The average starts at 0, so steady 0.02 s frames give 0.002, then 0.0038, and the rate reads
    // too high until it settles.
    deltaTime += (cr::Time::unscaledDeltaTime() - deltaTime) * 0.1f;
}

std::string FPSDisplay::ReadoutText() const {
    const double milliseconds = deltaTime * 1000.0;
    const double fps = deltaTime > 0 ? std::round(1.0 / deltaTime) : 0.0;
    char text[64];
    std::snprintf(text, sizeof text, "%.1f ms (%.0f fps)", milliseconds, fps);
    return text;
}

FPSDisplay::Label FPSDisplay::OverlayLabel(int screenWidth, int screenHeight) const {
    Label label;
    label.width = screenWidth;
    label.height = screenHeight * 2 / 100;
    // Multiplying before the whole-number division keeps precision: height 1080 gives 2160 / 80 =
    // 27.
    label.fontSize = screenHeight * 2 / 80;
    label.text = ReadoutText();
    return label;
}

void FPSDisplay::OnGUI() {
    const int screenWidth = cr::Screen::width();
    const int screenHeight = cr::Screen::height();
    Label label = OverlayLabel(screenWidth, screenHeight);
    // The label's place is measured from the top edge; the overlay's from the bottom.
    const float bottom = static_cast<float>(screenHeight - label.y - label.height);
    cr::Rect rect{{static_cast<float>(label.x), bottom},
                  {static_cast<float>(label.x + label.width), bottom + static_cast<float>(label.height)}};
    cr::OverlayText::Draw(rect, label.fontSize, label.color, std::move(label.text));
}
