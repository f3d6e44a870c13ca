#pragma once
#include "platform/core/Component.h"
#include "state/GameEnums.h"

#include <functional>
#include <string>

// The button-press router: every press released on a named interface element, and the back key
// as "SystemBackButton", arrives here and goes to the dispatcher of the current screen, chosen by
// GlobalVariables::mCurrentScene. Each screen registers its dispatcher (its OnButtonClick) when
// it is set up and clears it when it goes; a press for a screen without one goes nowhere. While a
// rewarded advert or the XP offer covers the screen, presses go to it instead.
// Static operations only; main thread.
class ClickEventManager : public cr::Component {
public:
    using ScreenHandler = std::function<void(const std::string& name)>;

    // Ignores an empty name and any name containing "MoreGames"; otherwise hands the name to the
    // current screen's dispatcher. `obj` is the pressed element's object (may be null).
    static void CheckGUIClick(const std::string& clickedGUI, cr::GameObject* obj);
    // Older entry points kept for the scenes that still name them; they do nothing.
    static void CheckGUIClick(const std::string& clickedGUI);
    static void MoreGamesClick();
    static void OnShopButtonClick();

    // The dispatcher for `screen`, replacing any earlier one; an empty function clears it.
    static void SetScreenHandler(eCURRENT_SCENE screen, ScreenHandler handler);
    static void ClearScreenHandler(eCURRENT_SCENE screen) { SetScreenHandler(screen, {}); }

    // Makes this router the engine's click handler (once at start-up).
    static void InstallAsClickRouter();
};
