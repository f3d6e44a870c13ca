#include "services/FPSDisplay.h"

#include "platform/core/Time.h"

#include <cmath>
#include <cstdio>

void FPSDisplay::Update() {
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
    label.fontSize = screenHeight * 2 / 80;
    label.text = ReadoutText();
    return label;
}
