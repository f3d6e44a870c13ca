#pragma once

namespace cr {

class Button;
class GameObject;
class Scene;

// Builds the settings screen's layer "SettingsPanel" (hidden at first) on the 1280 × 720
// reference screen, with its SettingsPanelHandler: a veil over everything under it, and on a card
// titled "Settings" the volume sliders, the interface scale, the switches, a row for each action
// of the key bindings (its key and its controller button), the message line "SettingsMessage"
// and "Back". Element names: SettingsPanelHandler.
class SettingsPanelBuilder {
public:
    // Over the panels (10) and under the tutorial prompt (20).
    static constexpr int kLayerOrder = 15;

    // Builds the layer in `scene` and returns its root. `opener` (may be null) opens it when
    // clicked.
    static GameObject& Build(Scene& scene, Button* opener);
};

} // namespace cr
