#pragma once
#include "content/scenes/GameplayInterfaceBuilder.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <string>

namespace cr {
class Canvas;
class Text;
} // namespace cr

// The desktop host's own interface, on a layer above every screen: a panel with a title, a
// list and a "Close" button (the leaderboard, the achievements), and a toast, a short line at
// the top of the screen that goes by itself after a few seconds (an achievement unlocked, a
// share text copied). Lives on the persistent object "HostOverlay", made on first use.
//
// While the panel is up it takes every press before the screen below does: "HostOverlayClose"
// and the back key ("SystemBackButton") close it with the click sound, anything else is
// ignored. Traced as `overlay` (shown, title) and `toast` (text).
class HostOverlay : public cr::Component {
public:
    static constexpr const char* kObjectName = "HostOverlay";
    static constexpr const char* kCloseButton = "HostOverlayClose";
    // Above every screen's panels and the settings screen, and still a panel for the keyboard
    // and controller focus (only the tutorial prompt lies higher, and it never meets the panel).
    static constexpr int kLayerOrder = cr::GameplayInterfaceBuilder::kPromptLayerOrder - 1;
    static constexpr int kToastLayerOrder = 100; // over everything; takes no presses
    static constexpr double kToastSeconds = 3.0;

    static HostOverlay& Instance();

    // Shows the panel with `title` and `body` (one entry a line).
    void ShowPanel(const std::string& title, const std::string& body);
    void ClosePanel();
    bool panelShown() const;

    // Shows `text` as a toast for kToastSeconds of real time, replacing any toast still up.
    void ShowToast(const std::string& text);

    // The click router's first stop: true when the panel is up and the press was its own.
    static bool TakeClick(const std::string& name);

    void Awake() override;

private:
    cr::Ref<cr::Canvas> _panel;
    cr::Ref<cr::Text> _title;
    cr::Ref<cr::Text> _body;
    cr::Ref<cr::Canvas> _toast;
    cr::Ref<cr::Text> _toastText;
    std::uint64_t mToastCount = 0; // which toast a pending hide belongs to

    static inline cr::Ref<HostOverlay> mInstance;
};
