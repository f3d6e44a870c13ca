#include "services/ClickEventManager.h"

#include "platform/ui/ClickRouter.h"
#include "services/HostOverlay.h"
#include "services/HouseAdvertPanel.h"
#include "services/WatchVideoXpHandler.h"
#include "state/GlobalVariables.h"

#include <array>
#include <utility>

namespace {

// One dispatcher per screen, indexed by the eCURRENT_SCENE value (Menu 0 … GamePlay 3).
constexpr std::size_t kScreenCount = 4;
std::array<ClickEventManager::ScreenHandler, kScreenCount> screenHandlers;

ClickEventManager::ScreenHandler* HandlerFor(eCURRENT_SCENE screen) {
    const auto index = static_cast<std::size_t>(screen);
    return index < kScreenCount ? &screenHandlers[index] : nullptr;
}

} // namespace

void ClickEventManager::CheckGUIClick(const std::string& clickedGUI, cr::GameObject* /*obj*/) {
    if (clickedGUI.empty() || clickedGUI.find("MoreGames") != std::string::npos) {
        return;
    }
    if (HostOverlay::TakeClick(clickedGUI)) {
        return; // the host's panel lies over the screen and takes its presses
    }
    // An advert, and then the XP offer, cover the screen while they are up: presses are theirs.
    if (HouseAdvertPanel* advert = HouseAdvertPanel::Showing.Get()) {
        advert->OnPress(clickedGUI);
        return;
    }
    if (WatchVideoXpHandler* offer = WatchVideoXpHandler::mee.Get(); offer && offer->OnPress(clickedGUI)) {
        return;
    }
    ScreenHandler* handler = HandlerFor(GlobalVariables::mCurrentScene);
    if (handler && *handler) {
        // A copy: the dispatcher may replace itself (a screen that leaves clears its entry).
        ScreenHandler dispatch = *handler;
        dispatch(clickedGUI);
    }
}

void ClickEventManager::CheckGUIClick(const std::string& /*clickedGUI*/) {
}

void ClickEventManager::MoreGamesClick() {
}

void ClickEventManager::OnShopButtonClick() {
}

void ClickEventManager::SetScreenHandler(eCURRENT_SCENE screen, ScreenHandler handler) {
    if (ScreenHandler* slot = HandlerFor(screen)) {
        *slot = std::move(handler);
    }
}

void ClickEventManager::InstallAsClickRouter() {
    cr::ClickRouter::SetHandler([](const std::string& name) { CheckGUIClick(name, nullptr); });
}
